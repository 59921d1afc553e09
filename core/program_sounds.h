#pragma once
// The program's own sounds, made by code.

#include <QByteArray>

// The replay's point sound ("SOUND01"): a short ball strike, as a WAVE file.
QByteArray PointSoundWav();
// Plays the point sound asynchronously; silent where there is no audio device.
void PlayPointSound();
