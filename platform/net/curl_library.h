#pragma once
// libcurl, loaded when the first request starts rather than with the program:
// the library and the dozens it needs (TLS, Kerberos, LDAP, SSH) cost a large
// share of the program's start, and most runs make no request at all.

#include <QString>

#include <curl/curl.h>

// The libcurl functions the HTTP client calls.
struct CurlLibrary {
    CURLcode (*global_init)(long flags);
    CURL* (*easy_init)();
    CURLcode (*easy_setopt)(CURL* curl, CURLoption option, ...);
    CURLcode (*easy_getinfo)(CURL* curl, CURLINFO info, ...);
    void (*easy_cleanup)(CURL* curl);
    const char* (*easy_strerror)(CURLcode code);
    curl_slist* (*slist_append)(curl_slist* list, const char* text);
    void (*slist_free_all)(curl_slist* list);
    CURLM* (*multi_init)();
    CURLMcode (*multi_add_handle)(CURLM* multi, CURL* curl);
    CURLMcode (*multi_remove_handle)(CURLM* multi, CURL* curl);
    CURLMcode (*multi_perform)(CURLM* multi, int* running);
    CURLMcode (*multi_poll)(CURLM* multi, curl_waitfd extra[], unsigned count, int timeoutMs,
                            int* ready);
    CURLMsg* (*multi_info_read)(CURLM* multi, int* queued);
    CURLMcode (*multi_cleanup)(CURLM* multi);
};

// The loaded library's functions, libcurl's global set-up done once; null when
// the library or one of the functions cannot be found (the reason in `error`).
const CurlLibrary* Curl(QString* error = nullptr);
