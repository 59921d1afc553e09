#pragma once
// Mail with attachments through the desktop's mail program: xdg-email opens a new
// message with the addresses, subject, text and files filled in, and the user
// sends it from there. The program is run with an argument list, never through a
// shell. With VANTERO_NO_OPEN=1 (tests, CI) nothing is launched; tests replace
// the sender to see the message instead.

#include <QString>
#include <QStringList>

#include <functional>

struct MailMessage {
    QStringList To;
    QStringList Cc;
    QString Subject;
    QString Body;
    QStringList Attachments; // paths of local files
};

// What hands a message to the desktop; xdg-email by default.
using MailSender = std::function<bool(const MailMessage&)>;
// Replaces the sender (tests record instead of launching); empty restores the default.
void SetMailSender(MailSender sender);

// The arguments xdg-email gets for a message. Addresses that could be read as
// options (a leading "-") or hold blanks are left out, and so are attachments
// that are not existing files.
QStringList MailArguments(const MailMessage& message);

// Opens the message in the desktop's mail program for the user to send; false
// when there is no recipient or the mail program could not be started.
bool SendMailWithDialog(const MailMessage& message);
