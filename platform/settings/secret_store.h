#pragma once
// Secrets the program keeps outside its settings file (a proxy password, an
// account code). The desktop's secret service stands behind this interface
// through QtKeychain (keychain_secret_store.h, which the program installs at
// start); in the tests the process keeps the secrets in memory.

#include <QHash>
#include <QString>

#include <memory>

class SecretStore {
public:
    virtual ~SecretStore() = default;
    // The stored secret, or the empty text when there is none.
    virtual QString ReadSecret(const QString& key) const = 0;
    // Stores the secret; an empty value removes it.
    virtual void WriteSecret(const QString& key, const QString& value) = 0;
};

class InMemorySecretStore : public SecretStore {
public:
    QString ReadSecret(const QString& key) const override { return m_secrets.value(key); }
    void WriteSecret(const QString& key, const QString& value) override {
        if (value.isEmpty())
            m_secrets.remove(key);
        else
            m_secrets.insert(key, value);
    }

private:
    QHash<QString, QString> m_secrets;
};

// The process's secret store (an in-memory one until another is installed).
SecretStore& Secrets();
// Replaces the process's secret store; null restores a fresh in-memory store.
void SetSecrets(std::unique_ptr<SecretStore> store);
