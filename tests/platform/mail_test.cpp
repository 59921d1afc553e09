// Mail through the desktop's mail program: the arguments xdg-email gets.

#include "platform/desktop/mail.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

TEST(Mail, ArgumentsCarryAddressesSubjectBodyAndExistingAttachments) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("stats.txt"));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();

    MailMessage message;
    message.To = {QStringLiteral("info@vantero.example"), QStringLiteral("--evil@x"),
                  QStringLiteral("a b@x")};
    message.Cc = {QStringLiteral("support@vantero.example"), QStringLiteral("no-at-sign")};
    message.Subject = QStringLiteral("Stats for Vantero database");
    message.Body = QStringLiteral("Hello.");
    message.Attachments = {file, dir.filePath(QStringLiteral("missing.txt"))};

    const QStringList expected = {QStringLiteral("--utf8"),
                                  QStringLiteral("--cc"),
                                  QStringLiteral("support@vantero.example"),
                                  QStringLiteral("--subject"),
                                  QStringLiteral("Stats for Vantero database"),
                                  QStringLiteral("--body"),
                                  QStringLiteral("Hello."),
                                  QStringLiteral("--attach"),
                                  file,
                                  QStringLiteral("info@vantero.example")};
    EXPECT_EQ(MailArguments(message), expected);
}

TEST(Mail, SenderGetsTheMessageOnlyWithARecipient) {
    QList<MailMessage> sent;
    SetMailSender([&](const MailMessage& m) {
        sent << m;
        return true;
    });
    MailMessage message;
    message.Subject = QStringLiteral("x");
    EXPECT_FALSE(SendMailWithDialog(message));
    message.To = {QStringLiteral("info@vantero.example")};
    EXPECT_TRUE(SendMailWithDialog(message));
    SetMailSender(nullptr);
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent.first().Subject, "x");
}

} // namespace
