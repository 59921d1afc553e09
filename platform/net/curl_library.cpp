/*
 * Opens libcurl at run time on the first call to Curl() and hands out a table of its function
 * pointers. That first call runs load(), which opens the library, looks up each function by name
 * through resolve() and then does libcurl's global set-up. The outcome stays in a static, so later
 * calls get the same table, or the same error text without another attempt to load.
 */
#include "platform/net/curl_library.h"

#include <QLibrary>
#include <QString>

#include <mutex>

namespace {

struct Loaded {
    CurlLibrary functions{};
    bool ok = false;
    QString error;
};

template <typename Function>
bool resolve(QLibrary& library, const char* name, Function& out, QString& error) {
    out = reinterpret_cast<Function>(library.resolve(name));
    // Keeps the text of the first lookup that fails; later failures do not overwrite it.
    if (!out && error.isEmpty())
        error = library.errorString();
    return out != nullptr;
}

Loaded load() {
    Loaded loaded;
    // Kept loaded for the program's life: the worker threads' requests use it.
    QLibrary library(QStringLiteral("curl"), 4);
    library.setLoadHints(QLibrary::PreventUnloadHint);
    if (!library.load()) {
        loaded.error = library.errorString();
        return loaded;
    }
    CurlLibrary& f = loaded.functions;
    QString& e = loaded.error;
    // The single & has no short circuit, so every lookup runs even after one has failed, and ok is
    // true only when all of them succeed.
    loaded.ok = resolve(library, "curl_global_init", f.global_init, e) &
                resolve(library, "curl_easy_init", f.easy_init, e) &
                resolve(library, "curl_easy_setopt", f.easy_setopt, e) &
                resolve(library, "curl_easy_getinfo", f.easy_getinfo, e) &
                resolve(library, "curl_easy_cleanup", f.easy_cleanup, e) &
                resolve(library, "curl_easy_strerror", f.easy_strerror, e) &
                resolve(library, "curl_slist_append", f.slist_append, e) &
                resolve(library, "curl_slist_free_all", f.slist_free_all, e) &
                resolve(library, "curl_multi_init", f.multi_init, e) &
                resolve(library, "curl_multi_add_handle", f.multi_add_handle, e) &
                resolve(library, "curl_multi_remove_handle", f.multi_remove_handle, e) &
                resolve(library, "curl_multi_perform", f.multi_perform, e) &
                resolve(library, "curl_multi_poll", f.multi_poll, e) &
                resolve(library, "curl_multi_info_read", f.multi_info_read, e) &
                resolve(library, "curl_multi_cleanup", f.multi_cleanup, e);
    // Global set-up has to come before any other libcurl call, and it runs only with a complete
    // table.
    if (loaded.ok)
        f.global_init(CURL_GLOBAL_DEFAULT);
    return loaded;
}

} // namespace

const CurlLibrary* Curl(QString* error) {
    static std::once_flag once;
    static Loaded loaded;
    // Threads that arrive during the first call wait here until load() has finished, so none sees
    // a half-filled table.
    std::call_once(once, [] { loaded = load(); });
    if (!loaded.ok && error)
        *error = loaded.error;
    return loaded.ok ? &loaded.functions : nullptr;
}
