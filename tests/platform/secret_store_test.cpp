// The secret store on the desktop's secret service: what a run writes it reads
// back, with or without a secret service on the machine.

#include "platform/settings/keychain_secret_store.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <QUuid>

namespace {

TEST(KeychainSecretStore, WrittenSecretsReadBackAndAnEmptyValueRemovesThem) {
    TestApplication();
    // A service name of its own, so no secret of a real installation is touched.
    KeychainSecretStore store(QStringLiteral("VanteroTest-") +
                              QUuid::createUuid().toString(QUuid::WithoutBraces));
    EXPECT_TRUE(store.ReadSecret(QStringLiteral("Vantero/NotifyAccount")).isEmpty());
    store.WriteSecret(QStringLiteral("Vantero/NotifyAccount"), QStringLiteral("Ab3-é"));
    EXPECT_EQ(store.ReadSecret(QStringLiteral("Vantero/NotifyAccount")).toStdString(), "Ab3-é");
    store.WriteSecret(QStringLiteral("Vantero/NotifyAccount"), QString());
    EXPECT_TRUE(store.ReadSecret(QStringLiteral("Vantero/NotifyAccount")).isEmpty());
}

} // namespace
