// Mail through the desktop's mail program: the arguments xdg-email gets.

#include "platform/desktop/desktop_services.h"
#include "platform/desktop/mail.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

// The whole argument list is compared, so order counts as well as content: options come first,
// each followed by its value, and the plain recipient stands last.
TEST(Mail, ArgumentsCarryAddressesSubjectBodyAndExistingAttachments) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("stats.txt"));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();

    MailMessage message;
    // Only the first address reaches the expected list. One that starts with a hyphen could be
    // taken for an option, and one with a space is dropped too.
    message.To = {QStringLiteral("info@vantero.example"), QStringLiteral("--evil@x"),
                  QStringLiteral("a b@x")};
    // The entry without an @ is left out, so a single --cc pair remains.
    message.Cc = {QStringLiteral("support@vantero.example"), QStringLiteral("no-at-sign")};
    message.Subject = QStringLiteral("Stats for Vantero database");
    message.Body = QStringLiteral("Hello.");
    // The first file is empty but exists, which is enough for an --attach pair; the missing one
    // yields no argument.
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
    // No recipient means a false result and no call of the sender, which the count of one below
    // confirms.
    EXPECT_FALSE(SendMailWithDialog(message));
    message.To = {QStringLiteral("info@vantero.example")};
    EXPECT_TRUE(SendMailWithDialog(message));
    // The sender holds a reference to the local list, so it is removed before the assertion that
    // could leave the test early.
    SetMailSender(nullptr);
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent.first().Subject, "x");
}

} // namespace

// Mail addresses come from links, notes and downloaded files: whatever way a
// parameter that attaches a file is written, the mail program never sees it,
// and the rest of the address stays.
TEST(MailAddress, AttachmentParametersNeverReachTheMailProgram) {
    // Each %25 decodes to a percent sign, so %2561ttach becomes %61ttach and then attach: one
    // round of decoding is not enough to recognise the name. In the semicolon case the subject
    // goes too, since the whole piece between ampersands is dropped.
    const struct {
        const char* Address;
        const char* Opened;
    } cases[] = {
        {"mailto:x@example.org", "mailto:x@example.org"},
        {"mailto:x@example.org?subject=Hi%20there&body=b",
         "mailto:x@example.org?subject=Hi%20there&body=b"},
        {"mailto:x@example.org?attach=/etc/passwd", "mailto:x@example.org"},
        {"mailto:x@example.org?subject=a&ATTACHMENT=%2Fetc%2Fpasswd&body=b",
         "mailto:x@example.org?subject=a&body=b"},
        {"mailto:x@example.org?%61ttach=/etc/passwd", "mailto:x@example.org"},
        {"mailto:x@example.org?%2561ttach=/etc/passwd&cc=y@example.org",
         "mailto:x@example.org?cc=y@example.org"},
        {"mailto:x@example.org?%2525252561ttach=/etc/passwd", "mailto:x@example.org"},
        {"mailto:x@example.org?%252525252525252525252561%2574tach=/etc/passwd&body=b",
         "mailto:x@example.org?body=b"},
        {"mailto:x@example.org?+Attachments+=/etc/passwd", "mailto:x@example.org"},
        {"mailto:x@example.org?subject=a;attach=/etc/passwd", "mailto:x@example.org"},
        {"mailto:x@example.org%3Fattach=/etc/passwd", "mailto:x@example.org"},
    };
    QStringList opened;
    SetDesktopOpener([&](const QUrl& url) {
        // The fully encoded form keeps escapes such as %20, so the result can be compared with the
        // table as written.
        opened << url.toString(QUrl::FullyEncoded);
        return true;
    });
    for (const auto& c : cases) {
        // Emptied for each case, so the comparison also proves that the address was opened exactly
        // once.
        opened.clear();
        EXPECT_TRUE(OpenWebAddress(QString::fromLatin1(c.Address))) << c.Address;
        EXPECT_EQ(opened, QStringList{QString::fromLatin1(c.Opened)}) << c.Address;
    }
    SetDesktopOpener(nullptr);
}
