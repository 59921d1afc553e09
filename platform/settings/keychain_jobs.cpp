// The secret service's library entries (built into "libvantero_keychain.so",
// with QtKeychain): one job run to its end for each secret read or written.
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

extern "C" Q_DECL_EXPORT bool VanteroReadKeychainSecret(const QString& service, const QString& key,
                                                        QString& value) {
    QKeychain::ReadPasswordJob job(service);
    job.setKey(key);
    if (!runJob(job))
        return false;
    value = job.textData();
    return true;
}

extern "C" Q_DECL_EXPORT bool VanteroWriteKeychainSecret(const QString& service, const QString& key,
                                                         const QString& value) {
    if (value.isEmpty()) {
        QKeychain::DeletePasswordJob job(service);
        job.setKey(key);
        return runJob(job);
    }
    QKeychain::WritePasswordJob job(service);
    job.setKey(key);
    job.setTextData(value);
    return runJob(job);
}
