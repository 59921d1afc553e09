#pragma once
// The desktop's secret service (through QtKeychain) behind the secret-store
// interface. A secret read or written is also kept for the rest of the run,
// so a desktop without a secret service still works, for one run at a time.

#include "platform/settings/secret_store.h"

class KeychainSecretStore : public SecretStore {
public:
    explicit KeychainSecretStore(const QString& service = QStringLiteral("Vantero"));
    QString ReadSecret(const QString& key) const override;
    void WriteSecret(const QString& key, const QString& value) override;

private:
    QString m_service;
    mutable QHash<QString, QString> m_known;
};
