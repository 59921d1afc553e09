#pragma once
// The notification service's requests and answers without the window: the
// account query, the contact change, the subscription and its cancellation.
// Every parameter value is URL-encoded.

#include <QString>
#include <QStringList>

// The secret store's key of the user's account code at the service.
QString NotifyAccountSecretKey();
// The user's account code: 17 characters kept in the secret store, made
// (letters and digits) and stored on first use.
QString NotifyAccountCode();
// The code as the account query sends it: three decimal digits a character.
QString AccountDigits(const QString& code);

// Channel flags of a subscription: 1 Telegram, 2 Viber, 3 e-mail, 4 SMS.
QString ChannelFlags(int channel);

// Addresses under the service's base (ending with "/").
QString AccountQueryUrl(const QString& base, const QString& code);
// target: 1 e-mail, 2 SMS, 4 Telegram, 5 Viber (whose "=" and "+" are written
// "<ravno>" and "<plus>", as the service reads them).
QString ContactChangeUrl(const QString& base, const QString& code, int target,
                         const QString& contact);
// kind: 0 to 11, sent as kind + 1; a decimal comma of the parameter becomes a point.
QString SubscribeUrl(const QString& base, const QString& code, const QString& matchKey, int kind,
                     int channel, const QString& parameter);
QString CancelUrl(const QString& base, const QString& code, const QString& matchKey, int kind);

// The answer's lines without their line ends.
QStringList AnswerLines(const QByteArray& answer);

// What the account answer says: the status entry to show (0 for "OK", -1 for
// an answer word the window ignores) and, for "OK", the four contacts and the
// SMS balance. An "OK" with fewer than six lines is an error (entry 957).
struct TAccountAnswer {
    int StatusEntry = -1;
    QString Mail, Sms, Telegram, Viber, Balance;
};
TAccountAnswer ReadAccountAnswer(const QStringList& lines);

// The status entry of a subscription answer's first line (983 to 987), 0 when
// the answer is not recognised.
int SubscribeAnswerEntry(const QString& firstLine);
