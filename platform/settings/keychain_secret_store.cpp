/*
 * Answers secrets from a map in the store first, then through functions found in a library shared
 * by the whole process. Reads and writes both fill the map, so a store asks the service at most
 * once for a key. Without the library or a reachable bus, the map alone holds the secrets.
 */
#include "platform/settings/keychain_secret_store.h"

#include "platform/desktop/program_library.h"

#include <QFileInfo>

namespace {

TProgramLibrary& keychainLibrary() {
    static TProgramLibrary library(QStringLiteral("libvantero_keychain.so"));
    return library;
}

} // namespace

QString KeychainSecretStore::Library() {
    return keychainLibrary().File();
}

void KeychainSecretStore::SetLibrary(const QString& file) {
    keychainLibrary().SetFile(file);
}

KeychainSecretStore::KeychainSecretStore(const QString& service, bool serviceReachable)
    : m_service(service), m_serviceReachable(serviceReachable) {}

bool KeychainSecretStore::SessionBusReachable(const QProcessEnvironment& environment) {
    if (!environment.value(QStringLiteral("DBUS_SESSION_BUS_ADDRESS")).isEmpty() ||
        !environment.value(QStringLiteral("DISPLAY")).isEmpty())
        return true;
    const QString runtime = environment.value(QStringLiteral("XDG_RUNTIME_DIR"));
    return !runtime.isEmpty() && QFileInfo::exists(runtime + QStringLiteral("/bus"));
}

QString KeychainSecretStore::ReadSecret(const QString& key) const {
    const auto known = m_known.constFind(key);
    if (known != m_known.constEnd())
        return *known;
    QString value;
    const auto read =
        m_serviceReachable ? keychainLibrary().Entry<ReadEntryFunction>(ReadEntry) : nullptr;
    if (read && !read(m_service, key, value))
        value.clear();
    // A failed or skipped read is remembered as the empty text, so this store does not ask for the
    // key again.
    m_known.insert(key, value);
    return value;
}

void KeychainSecretStore::WriteSecret(const QString& key, const QString& value) {
    // The map takes the value first, so later reads return it whatever the service answers.
    m_known.insert(key, value);
    if (!m_serviceReachable)
        return;
    if (const auto write = keychainLibrary().Entry<WriteEntryFunction>(WriteEntry))
        write(m_service, key, value);
}
