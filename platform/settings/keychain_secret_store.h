#pragma once
// The desktop's secret service (through QtKeychain) behind the secret-store
// interface. A secret read or written is also kept for the rest of the run,
// so a desktop without a secret service still works, for one run at a time.
// QtKeychain lives in a library of its own beside the program
// ("libvantero_keychain.so"), loaded when a secret is first read or written;
// a program without it keeps its secrets for the run as on such a desktop.

#include "platform/settings/secret_store.h"

#include <QProcessEnvironment>

class KeychainSecretStore : public SecretStore {
public:
    // Every secret service QtKeychain speaks to answers on the session bus. A
    // desktop where no session bus can be reached has none: its store keeps
    // the secrets for the run without setting up D-Bus to ask.
    explicit KeychainSecretStore(
        const QString& service = QStringLiteral("Vantero"),
        bool serviceReachable = SessionBusReachable(QProcessEnvironment::systemEnvironment()));
    QString ReadSecret(const QString& key) const override;
    void WriteSecret(const QString& key, const QString& value) override;

    // Whether a session bus can be reached in this environment, told without
    // connecting: its address, the bus socket in the runtime folder, or an X
    // display that D-Bus can start a bus for.
    static bool SessionBusReachable(const QProcessEnvironment& environment);

    // The library: the program folder's "libvantero_keychain.so" unless
    // another file was set (tests). An empty file restores the default.
    static QString Library();
    static void SetLibrary(const QString& file);

    // The functions the library exports: each runs one job of the service to
    // its end and tells whether it succeeded.
    static constexpr const char* ReadEntry = "VanteroReadKeychainSecret";
    using ReadEntryFunction = bool (*)(const QString& service, const QString& key, QString& value);
    static constexpr const char* WriteEntry = "VanteroWriteKeychainSecret";
    using WriteEntryFunction = bool (*)(const QString& service, const QString& key,
                                        const QString& value);

private:
    QString m_service;
    bool m_serviceReachable;
    mutable QHash<QString, QString> m_known;
};
