#pragma once
// Opens the two-player and one-player statistics windows from the statistics
// panels and the tournament details window, and gives the statistics windows
// what they read of the main window (the chosen event, the user categories,
// the interval dialog).
void WireStatisticsWindows();
