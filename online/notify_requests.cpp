/*
 * Builds the addresses of the notification service's requests and turns its plain-text answers
 * into status entry numbers; nothing here sends a request. The account code, made once and kept in
 * the secret store, goes into each address. A fetched answer passes through AnswerLines first, and
 * its lines then go to ReadAccountAnswer or the first one to SubscribeAnswerEntry.
 */
#include "online/notify_requests.h"

#include "platform/settings/secret_store.h"

#include <QRandomGenerator>
#include <QUrl>

namespace {

// Encoding keeps a "&" or "=" inside a value from ending its parameter early. The result is pure
// ASCII, so the Latin-1 conversion loses nothing.
QString enc(const QString& value) {
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

QString userId(const QString& code) {
    return enc(code + QStringLiteral("-VDB"));
}

// Ends with "&" so that the channel flags can follow directly. Subscribing and cancelling share it
// and so name the event in the same way.
QString eventPart(const QString& code, const QString& matchKey, int kind) {
    return QStringLiteral("cgi-bin/tl_events.cgi?u=") + userId(code) + QStringLiteral("&i=") +
           enc(matchKey) + QStringLiteral("&e=") + QString::number(kind + 1) +
           QStringLiteral("&t=0&q=0&");
}

} // namespace

QString NotifyAccountSecretKey() {
    return QStringLiteral("Vantero/NotifyAccount");
}

QString NotifyAccountCode() {
    QString code = Secrets().ReadSecret(NotifyAccountSecretKey());
    if (code.isEmpty()) {
        static const char alphabet[] =
            "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
        // sizeof counts the terminating zero, 63 in all; the bound of 62 is exclusive, so the
        // index runs from 0 to 61.
        for (int i = 0; i < 17; ++i)
            code += QChar::fromLatin1(
                alphabet[QRandomGenerator::system()->bounded(int(sizeof alphabet) - 1)]);
        // Stored before it is returned: otherwise the next call would make a different code.
        Secrets().WriteSecret(NotifyAccountSecretKey(), code);
    }
    return code;
}

// The padding gives each character a fixed width, so no separator is needed: "A7" becomes
// "065055". Only the low byte of a character counts.
QString AccountDigits(const QString& code) {
    QString digits;
    for (const QChar c : code)
        digits += QStringLiteral("%1").arg(int(c.unicode() & 0xFF), 3, 10, QChar(u'0'));
    return digits;
}

QString ChannelFlags(int channel) {
    switch (channel) {
    case 1:
        return QStringLiteral("m=0&s=0&g=1&v=0");
    case 2:
        return QStringLiteral("m=0&s=0&g=0&v=1");
    case 3:
        return QStringLiteral("m=1&s=0&g=0&v=0");
    case 4:
        return QStringLiteral("m=0&s=1&g=0&v=0");
    // Channel 0 ends here with all flags off, which is what CancelUrl sends.
    default:
        return QStringLiteral("m=0&s=0&g=0&v=0");
    }
}

QString AccountQueryUrl(const QString& base, const QString& code) {
    return base + QStringLiteral("cgi-bin/tl_vantero.cgi?user=") + AccountDigits(code);
}

QString ContactChangeUrl(const QString& base, const QString& code, int target,
                         const QString& contact) {
    QString value = contact;
    // Replaced before encoding, so the markers' own brackets are encoded too: "a+b" is sent as
    // "a%3Cplus%3Eb".
    if (target == 5) {
        value.replace(u'=', QStringLiteral("<ravno>"));
        value.replace(u'+', QStringLiteral("<plus>"));
    }
    return base + QStringLiteral("cgi-bin/tl_change.cgi?force=1&userid=") + userId(code) +
           QStringLiteral("&target=") + QString::number(target) + QStringLiteral("&email=") +
           enc(value);
}

QString SubscribeUrl(const QString& base, const QString& code, const QString& matchKey, int kind,
                     int channel, const QString& parameter) {
    QString k = parameter;
    k.replace(u',', u'.');
    return base + eventPart(code, matchKey, kind) + ChannelFlags(channel) + QStringLiteral("&k=") +
           enc(k);
}

QString CancelUrl(const QString& base, const QString& code, const QString& matchKey, int kind) {
    return base + eventPart(code, matchKey, kind) + ChannelFlags(0);
}

// Blank lines inside the answer stay, since ReadAccountAnswer finds its fields by position. Only
// one empty piece after the final line end is dropped; an empty answer gives an empty list.
QStringList AnswerLines(const QByteArray& answer) {
    QStringList lines = QString::fromUtf8(answer).split(u'\n');
    for (QString& line : lines)
        if (line.endsWith(u'\r'))
            line.chop(1);
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

TAccountAnswer ReadAccountAnswer(const QStringList& lines) {
    TAccountAnswer a;
    // value(0) yields an empty string for an empty list, so such an answer matches no word and
    // keeps the entry -1.
    const QString first = lines.value(0);
    if (first == QStringLiteral("unknown"))
        a.StatusEntry = 954;
    else if (first == QStringLiteral("expired"))
        a.StatusEntry = 955;
    else if (first == QStringLiteral("error"))
        a.StatusEntry = 957;
    else if (first == QStringLiteral("OK")) {
        // Guards the indexes 1 to 5 below; a short answer leaves all contacts empty.
        if (lines.size() < 6) {
            a.StatusEntry = 957;
            return a;
        }
        a.StatusEntry = 0;
        a.Mail = lines[1];
        a.Sms = lines[2];
        a.Telegram = lines[3];
        a.Viber = lines[4];
        a.Balance = lines[5];
    }
    return a;
}

int SubscribeAnswerEntry(const QString& firstLine) {
    if (firstLine == QStringLiteral("nomail"))
        return 983;
    if (firstLine == QStringLiteral("nosms"))
        return 984;
    if (firstLine == QStringLiteral("notelegram"))
        return 985;
    if (firstLine == QStringLiteral("noviber"))
        return 986;
    // Only the beginning is compared here, so text may follow "OK" or "ER"; the words above must
    // match exactly.
    if (firstLine.startsWith(QStringLiteral("OK")))
        return 963;
    if (firstLine.startsWith(QStringLiteral("ER")))
        return 987;
    return 0;
}
