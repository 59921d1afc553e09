#pragma once
// Hands addresses and files to the desktop: the user's browser and mail
// program for web and mail addresses, the associated program for local files.
// Only http, https and mailto addresses leave the program; the opener gets the
// address as one argument, never through a shell. With VANTERO_NO_OPEN=1 (tests,
// CI) nothing is launched.

#include <QString>
#include <QUrl>

#include <functional>

// What actually opens an address: by default the desktop's opener
// (xdg-open), whose verdict is awaited for a moment, so that an address no
// program opens is told as such; false when nothing opened it.
using DesktopOpener = std::function<bool(const QUrl&)>;
// Replaces the opener (tests record instead of launching); empty restores the default.
void SetDesktopOpener(DesktopOpener opener);

// True for the schemes the program may hand to the desktop: http, https, mailto.
bool IsOpenableWebScheme(const QUrl& url);

// True for an address the program may hand to the desktop: a valid http or
// https address with a host, or a mail address.
bool IsOpenableWebAddress(const QString& address);

// Opens a web or mail address; false, without opening, for any other scheme
// or an invalid address, or when the desktop refuses it. A mail address loses
// every parameter that would attach a file.
bool OpenWebAddress(const QString& address);

// Whether the desktop has a system tray to hold the program's icon; asks Qt
// unless a test has said otherwise.
bool SystemTrayAvailable();
// Replaces the question (tests answer it); empty restores asking Qt.
void SetSystemTrayProbe(std::function<bool()> probe);

// Opens an existing local file (a help page, a written workbook) with its
// associated program; false when the file is missing.
bool OpenLocalFile(const QString& path);
