#pragma once
// Saving values under the program's settings key from a window.

#include <functional>

class TRegistry;

// Writes through the settings key, opened with creation. A write that the
// settings file refuses (over its bound) or cannot make (the disk, the lock)
// has been told to the person by the file's one notice (TSettingsFile's
// listener), so it goes no further: the caller goes on with the values it
// holds for this run. False when a write was not made.
bool SaveSettings(const std::function<void(TRegistry&)>& write);
