#pragma once
// The settings file's text, read and written by the program itself in the ini
// layout the file has always had: "[Section]" lines, the section being a key's
// first group ("[General]" for keys outside any group); keys with "\" between
// their further groups and "%XX" or "%UXXXX" for characters other than letters,
// digits, "_", "-" and "."; values with backslash escapes for control
// characters, quotes around a value holding ",", ";" or "=" or a blank at an
// end, a doubled "@" at the start of a value that starts with "@", and
// "@String(...)" around a value holding a NUL character.
//
// Every value is a text and nothing in it is ever decoded as anything else: a
// value of another settings reader's own types ("@Variant(...)", "@Size(...)")
// reads as its plain text, whatever bytes come before it, and a hand-written
// list of unquoted, comma-separated items reads as its items joined by ", ".

#include <QByteArray>
#include <QMap>
#include <QString>

// Values by key: the "/"-separated path of the key's groups and the value's
// name ("Software/Pelmarex/Vantero/Lang_ID").
using SettingsValues = QMap<QString, QString>;

struct SettingsText {
    SettingsValues Values;
    // False when a line is neither a section, a "key=value" line nor a comment,
    // or a section line lacks its "]"; the values of the other lines are read.
    bool WellFormed = true;
};

SettingsText ParseSettingsText(const QByteArray& bytes);

// The file's bytes for `values`: sections in the order of their names, keys in
// the order of theirs, each line ended by "\n".
QByteArray SettingsFileBytes(const SettingsValues& values);

// True when the bytes are UTF-8 text without NUL bytes.
bool IsSettingsText(const QByteArray& bytes);

// True when the bytes cannot be a settings file: NUL bytes, text that is not
// UTF-8, or lines that are not of the file's layout.
bool UnreadableSettingsText(const QByteArray& bytes);
