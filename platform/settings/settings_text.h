#pragma once
// What the settings file's bytes must be before Qt's settings reader parses
// them. That reader turns a value, or an item of a comma-separated list, that
// starts with a single "@" into a typed value; "@Variant(...)" and
// "@DateTime(...)" are decoded from a binary stream with no bound on the
// nesting of lists and maps, so a hand-made file of a few hundred kilobytes
// exhausts the stack. The program stores only texts, which the settings writer
// saves with the "@" doubled: a file holding a typed value is not one it wrote.

#include <QByteArray>

// True when the text holds a value that the settings reader would read as a
// typed value: the file is found as the reader finds it (lines joined by a
// backslash or held in quotes, ";" comments, "[Section]" lines, the first
// unquoted "=" ending the key), and each item is unescaped as the reader
// unescapes it (quotes, backslash escapes of every kind, blanks after a comma).
bool HoldsTypedSettingsValue(const QByteArray& text);

// True when the bytes cannot be a settings file: NUL bytes, text that is not
// UTF-8, or a typed value.
bool UnreadableSettingsText(const QByteArray& bytes);
