// The secret store on the desktop's secret service: what a run writes it reads
// back, with or without a secret service on the machine.

#include "platform/settings/keychain_secret_store.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QLibrary>
#include <QTemporaryDir>
#include <QUuid>

namespace {

TEST(KeychainSecretStore, WrittenSecretsReadBackAndAnEmptyValueRemovesThem) {
    TestApplication();
    // As the machine has it, and as on a desktop where no session bus can be reached.
    for (const bool reachable :
         {KeychainSecretStore::SessionBusReachable(QProcessEnvironment::systemEnvironment()),
          false}) {
        SCOPED_TRACE(reachable ? "session bus" : "no session bus");
        // A service name of its own, so no secret of a real installation is touched.
        KeychainSecretStore store(QStringLiteral("VanteroTest-") +
                                      QUuid::createUuid().toString(QUuid::WithoutBraces),
                                  reachable);
        EXPECT_TRUE(store.ReadSecret(QStringLiteral("Vantero/NotifyAccount")).isEmpty());
        store.WriteSecret(QStringLiteral("Vantero/NotifyAccount"), QStringLiteral("Ab3-é"));
        EXPECT_EQ(store.ReadSecret(QStringLiteral("Vantero/NotifyAccount")).toStdString(), "Ab3-é");
        store.WriteSecret(QStringLiteral("Vantero/NotifyAccount"), QString());
        EXPECT_TRUE(store.ReadSecret(QStringLiteral("Vantero/NotifyAccount")).isEmpty());
    }
}

// The secret service is reached through a library loaded on first use. The
// build's library has both entries; a program whose library cannot be loaded
// keeps its secrets for the run, as on a desktop without a secret service.
TEST(KeychainSecretStore, TheLibraryHasItsEntriesAndWithoutItSecretsAreKeptForTheRun) {
    TestApplication();
    QLibrary library(KeychainSecretStore::Library());
    EXPECT_NE(library.resolve(KeychainSecretStore::ReadEntry), nullptr)
        << library.errorString().toStdString();
    EXPECT_NE(library.resolve(KeychainSecretStore::WriteEntry), nullptr)
        << library.errorString().toStdString();

    const QString file = KeychainSecretStore::Library();
    KeychainSecretStore::SetLibrary(QStringLiteral("/nonexistent/libvantero_keychain.so"));
    KeychainSecretStore store(
        QStringLiteral("VanteroTest-") + QUuid::createUuid().toString(QUuid::WithoutBraces), true);
    EXPECT_TRUE(store.ReadSecret(QStringLiteral("Vantero/ProxyPassword")).isEmpty());
    store.WriteSecret(QStringLiteral("Vantero/ProxyPassword"), QStringLiteral("pa:ss"));
    EXPECT_EQ(store.ReadSecret(QStringLiteral("Vantero/ProxyPassword")).toStdString(), "pa:ss");
    KeychainSecretStore::SetLibrary(file);
}

TEST(KeychainSecretStore, ASessionBusIsReachableThroughItsAddressItsSocketOrAnXDisplay) {
    QTemporaryDir withBus;
    QTemporaryDir withoutBus;
    ASSERT_TRUE(withBus.isValid() && withoutBus.isValid());
    QFile socket(withBus.filePath(QStringLiteral("bus")));
    ASSERT_TRUE(socket.open(QIODevice::WriteOnly));
    socket.close();
    const struct {
        const char* name;
        QString value;
        bool reachable;
    } cases[] = {
        {nullptr, QString(), false},
        {"DBUS_SESSION_BUS_ADDRESS", QStringLiteral("unix:path=/run/user/1000/bus"), true},
        {"DBUS_SESSION_BUS_ADDRESS", QString(), false},
        {"XDG_RUNTIME_DIR", withBus.path(), true},
        {"XDG_RUNTIME_DIR", withoutBus.path(), false},
        {"DISPLAY", QStringLiteral(":0"), true},
        {"WAYLAND_DISPLAY", QStringLiteral("wayland-0"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name ? c.name : "empty environment");
        QProcessEnvironment environment;
        if (c.name)
            environment.insert(QString::fromLatin1(c.name), c.value);
        EXPECT_EQ(KeychainSecretStore::SessionBusReachable(environment), c.reachable);
    }
}

} // namespace
