/*
 * Turns a mail message into an argument list for xdg-email and starts that program detached.
 * SendMailWithDialog refuses a message without a usable recipient, then passes it to the current
 * sender, which is launchXdgEmail until SetMailSender puts another in its place. With
 * launchXdgEmail, true means that the program started, not that the mail was sent.
 */
#include "platform/desktop/mail.h"

#include <QFileInfo>
#include <QProcess>

namespace {

bool usableAddress(const QString& address) {
    return !address.isEmpty() && !address.startsWith(u'-') && !address.contains(u' ') &&
           address.contains(u'@');
}

bool launchXdgEmail(const MailMessage& message) {
    if (qEnvironmentVariable("VANTERO_NO_OPEN") == QStringLiteral("1"))
        return true;
    return QProcess::startDetached(QStringLiteral("xdg-email"), MailArguments(message));
}

MailSender& sender() {
    static MailSender current = launchXdgEmail;
    return current;
}

} // namespace

void SetMailSender(MailSender replacement) {
    sender() = replacement ? std::move(replacement) : MailSender(launchXdgEmail);
}

QStringList MailArguments(const MailMessage& message) {
    QStringList args{QStringLiteral("--utf8")};
    for (const QString& cc : message.Cc)
        if (usableAddress(cc))
            args << QStringLiteral("--cc") << cc;
    if (!message.Subject.isEmpty())
        args << QStringLiteral("--subject") << message.Subject;
    if (!message.Body.isEmpty())
        args << QStringLiteral("--body") << message.Body;
    for (const QString& file : message.Attachments) {
        const QFileInfo info(file);
        if (info.isFile())
            args << QStringLiteral("--attach") << info.absoluteFilePath();
    }
    // Recipients go last, as bare arguments after all the options; each was checked not to start
    // with "-".
    for (const QString& to : message.To)
        if (usableAddress(to))
            args << to;
    return args;
}

bool SendMailWithDialog(const MailMessage& message) {
    // Only To counts here: a message whose usable addresses are all in Cc is refused.
    bool anyRecipient = false;
    for (const QString& to : message.To)
        anyRecipient = anyRecipient || usableAddress(to);
    if (!anyRecipient)
        return false;
    return sender()(message);
}
