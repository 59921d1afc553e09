#pragma once
// The settings file kept as it was found, beside it, before the program writes
// over a file of which it could not read everything: the person is told where,
// and nothing of what another hand wrote is lost.

#include <QString>

// A dated name beside the settings file for it as it was found
// ("Vantero.conf.as-found-20260105-093000", `why` being "as-found"), numbered
// on ("...-093000-2") when one of the same second stands there already, so no
// copy is refused or written over.
QString SettingsAsideName(const QString& path, const QString& why);

// Keeps what stands at `path` as it is, under SettingsAsideName: a second name
// of the same file, which keeps its content when a new file takes the first
// name's place, or a copy where the file system has no second names. Returns
// that name. Empty when nothing was kept: `error` then says why, or is empty
// when there is nothing to keep (no file, or a folder, which no write
// replaces).
QString KeepSettingsFileAside(const QString& path, const QString& why, QString& error);
