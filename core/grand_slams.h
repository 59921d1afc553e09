#pragma once
// The four Grand Slam events as tournament names give them. Sources spell two
// of them differently ("French Open" or "Roland Garros", "U.S. Open" or "US
// Open", "Us Open"); every spelling counts, in any letter case, as the
// database compares names. A name marks an event when it holds one of its
// spellings followed by " -" (the edition's city or sponsor follows) as a
// whole word run: at the start of the name or after a separator, so that
// "Cyprus Open - Nicosia" is no US Open. Where whole names count too, a name
// that is exactly a spelling, or that holds "Australian Open Qualifying" as
// whole words, marks its event as well.

#include <QString>

// 0 Australian Open, 1 French Open, 2 Wimbledon, 3 US Open (the Grand Slam
// grids' column order less one); -1 for any other tournament.
int GrandSlamEvent(const QString& tourName, bool wholeNames);
