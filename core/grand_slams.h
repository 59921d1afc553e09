#pragma once
// The four Grand Slam events as tournament names give them. Sources spell two
// of them differently ("French Open" or "Roland Garros", "U.S. Open" or "US
// Open", "Us Open") and write them with other separators ("Roland-Garros",
// "Roland Garros – Paris", "French Open (Paris)", "Australian Open 2024"):
// every spelling counts, in any letter case, as the database compares names,
// with any run of separators where the spelling has a blank or a hyphen. A
// spelling counts only as whole words: at the start of the name or after a
// non-letter, and at the end of the name or before a non-letter, so that
// "Cyprus Open - Nicosia" is no US Open and "Wimbledonian Cup" no Wimbledon.
// A qualifying tournament counts for the Australian Open only ("Australian
// Open Qualifying"); "Wimbledon Qualifying" is another tournament, while a
// qualifying round listed under the event's own name ("Wimbledon - London")
// counts as the event does.

#include <QString>

// 0 Australian Open, 1 French Open, 2 Wimbledon, 3 US Open (the Grand Slam
// grids' column order less one); -1 for any other tournament. One rule for
// every grid and panel, singles and doubles.
int GrandSlamEvent(const QString& tourName);
