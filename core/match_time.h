#pragma once
// Times from the maker's server in the user's clock. Server time stamps are
// UTC; the starting times of today's matches are stored at UTC+3. Both are shown
// at the offset the local time zone really has at that instant (daylight saving
// only while it is in force), then moved by the user's own correction "tz" in
// whole hours.

#include <QString>
#include <QTimeZone>

// "YYYY-MM-DD HH:MM:SS" (UTC) as local "YYYY-MM-DD HH:MM"; "Error" for a text of
// any other length than 19. The separators may be any characters and the
// seconds are ignored; a part that is no integer, or a date or time that does
// not exist, raises EConvertError.
QString ServerTimeToLocal(const QString& stamp, int timeZoneShift,
                          const QTimeZone& zone = QTimeZone::systemTimeZone());

// A starting time (day number at UTC+3) as local "DD.MM HH:MM".
QString MatchTimeText(double start, int timeZoneShift,
                      const QTimeZone& zone = QTimeZone::systemTimeZone());
