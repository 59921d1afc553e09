#pragma once
// The settings file's text, read and written by the program itself in the ini
// layout the file has always had: "[Section]" lines, the section being a key's
// first group ("[General]" for keys outside any group); keys with "\" between
// their further groups and "%XX" or "%UXXXX" for characters other than letters,
// digits, "_", "-" and "."; values with backslash escapes for control
// characters and lone surrogates, quotes around a value holding ",", ";" or
// "=" or a blank at an end, a doubled "@" at the start of a value that starts
// with "@", and "@String(...)" around a value holding a NUL character.
//
// Every value is a text and nothing in it is ever decoded as anything else: a
// value of another settings reader's own types ("@Variant(...)", "@Size(...)")
// reads as its plain text, whatever bytes come before it, and a hand-written
// list of unquoted, comma-separated items reads as its items joined by ", ".
//
// A value ends at its line: the writer never carries one over a line break, so
// a quote left open or a backslash at the end of a line damages that line only.
// A line that cannot be read (no layout, bytes that are not UTF-8, a NUL byte,
// an open quote or escape, a key line starting with "[") is left out and
// counted; so are the lines under a section line that cannot be read (no "]",
// bytes that are not UTF-8), as their section is unknown.
//
// Reader and writer hold to the same bounds, so the writer never writes a
// file its reader refuses and what is read always fits when written back.

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

// Values by key: the "/"-separated path of the key's groups and the value's
// name ("Software/Pelmarex/Vantero/Lang_ID").
using SettingsValues = QMap<QString, QString>;

namespace SettingsBounds {
// The largest settings file, read or written: window places, options and the
// recent players take a few kilobytes, and the longest value the program
// writes (a folder's path) four more; anything near this is no settings file
// of the program's. Every change rewrites the whole file, so the bound also
// bounds what a change costs.
inline constexpr qint64 MostBytes = 256 * 1024;
// The longest value, in characters; no value of the program's comes near it.
inline constexpr qsizetype MostValueChars = 16 * 1024;
// The longest key (its groups and name), in characters; the program's keys
// take a few dozen.
inline constexpr qsizetype MostKeyChars = 1024;
// All keys together, each counted whole, in characters: the values are held by
// their whole keys, so this keeps many keys under one long section name from
// costing more memory than the file's own size would suggest.
inline constexpr qsizetype MostKeysChars = 256 * 1024;
// When values must be left out for the file's or the keys' bound, enough of
// them go to leave this much room below it (bytes, characters) for the
// program's own settings, which it writes after such a start.
inline constexpr qsizetype RoomAfterLeavingOut = 32 * 1024;
} // namespace SettingsBounds

// The settings read from a file's bytes, within the bounds.
struct SettingsText {
    SettingsValues Values;
    // The lines that could not be read, numbered from 1 (a line ends at "\n",
    // "\r\n" or a "\r" alone): all of them counted, the first few by number.
    qsizetype DamagedCount = 0;
    QList<qsizetype> DamagedLines;
    // The values read but left out because they are over a bound: all of them
    // counted, the first few by key (a long key cut short).
    qsizetype LeftOutCount = 0;
    QStringList LeftOut;
};

SettingsText ParseSettingsText(const QByteArray& bytes);

// A key as the reader reads it back: its groups and name joined by "/",
// without empty parts ("a//b/" reads as "a/b"; "/" as the empty key, which no
// value has).
QString NormalizedSettingsKey(const QString& key);

// True when nothing of the text could be kept and some line could not be read:
// binary data or text in another encoding, no settings file at all.
bool UnreadableSettingsText(const SettingsText& parsed);

// The file's bytes for the values within the bounds: sections in the order of
// their names, keys in the order of theirs, each line ended by "\n". The keys
// of the values over a bound, or whose key is empty or not in the reader's form
// (NormalizedSettingsKey), left out of the bytes, are given back.
struct SettingsFileText {
    QByteArray Bytes;
    QStringList LeftOut;
};

SettingsFileText SettingsFileBytes(const SettingsValues& values);
