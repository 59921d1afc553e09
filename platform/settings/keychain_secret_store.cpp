#include "platform/settings/keychain_secret_store.h"

#include <qt6keychain/keychain.h>

#include <QEventLoop>
#include <QFileInfo>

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
    if (!m_serviceReachable) {
        m_known.insert(key, QString());
        return QString();
    }
    QKeychain::ReadPasswordJob job(m_service);
    job.setKey(key);
    const QString value = runJob(job) ? job.textData() : QString();
    m_known.insert(key, value);
    return value;
}

void KeychainSecretStore::WriteSecret(const QString& key, const QString& value) {
    m_known.insert(key, value);
    if (!m_serviceReachable)
        return;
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
