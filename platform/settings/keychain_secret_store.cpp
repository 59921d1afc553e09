#include "platform/settings/keychain_secret_store.h"

#include <qt6keychain/keychain.h>

#include <QEventLoop>

namespace {

// Runs a job to its end; the secret service answers asynchronously.
bool runJob(QKeychain::Job& job) {
    job.setAutoDelete(false);
    QEventLoop loop;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
    job.start();
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    return job.error() == QKeychain::NoError;
}

} // namespace

KeychainSecretStore::KeychainSecretStore(const QString& service) : m_service(service) {}

QString KeychainSecretStore::ReadSecret(const QString& key) const {
    const auto known = m_known.constFind(key);
    if (known != m_known.constEnd())
        return *known;
    QKeychain::ReadPasswordJob job(m_service);
    job.setKey(key);
    const QString value = runJob(job) ? job.textData() : QString();
    m_known.insert(key, value);
    return value;
}

void KeychainSecretStore::WriteSecret(const QString& key, const QString& value) {
    m_known.insert(key, value);
    if (value.isEmpty()) {
        QKeychain::DeletePasswordJob job(m_service);
        job.setKey(key);
        runJob(job);
    } else {
        QKeychain::WritePasswordJob job(m_service);
        job.setKey(key);
        job.setTextData(value);
        runJob(job);
    }
}
