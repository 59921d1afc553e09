/*
 * Converts stored odds, downloaded odds files and live score lines into the texts and numbers that
 * grids, clipboard, replay board and graph use. The functions keep no state; whatever they need is
 * passed in. A file or record may name the two players in the other order, so several functions
 * take or work out a swapped flag and exchange the columns of the two sides. Lines that cannot be
 * read are counted as skipped instead of ending the reading, and OddsGraphSeries later takes time
 * and odds from cells 1 to 3 of the rows that ReadMovementFile makes.
 */
#include "today/odds_data.h"

#include "core/score_reversal.h"
#include "core/score_text.h"
#include "platform/format/number_format.h"

#include <algorithm>

namespace {

QString matchKey(int first, int second, const OddsMatch& match) {
    return QStringLiteral("%1-%2-%3-%4-%5")
        .arg(first)
        .arg(second)
        .arg(match.TourId)
        .arg(match.Round)
        .arg(match.Tour);
}

// A column the record lacks reads as 0, the same as a stored zero.
double valueOf(const StoredOddsRecord& record, const char* column) {
    const auto found = record.Values.find(QLatin1String(column));
    return found == record.Values.end() ? 0 : found->second;
}

// The movement files write numbers with a point.
bool readDotNumber(const QString& text, double& value) {
    return TryStrToFloat(text, value, u'.');
}

// "1.5" becomes "+1.5", while "-1.5", "0" and an empty text stay as they are.
QString signedHandicap(const QString& text) {
    if (!text.isEmpty() && text != u"0" && !text.contains(u'-'))
        return u'+' + text;
    return text;
}

} // namespace

// Each of the three files gets two addresses, one for either order of the players. Data found
// under the second of a pair has its sides turned.
OddsAddresses OddsFileAddresses(const OddsMatch& match, const QString& oddsBase,
                                const QString& liveScoreBase) {
    const QString key = matchKey(match.Id1, match.Id2, match);
    const QString swapped = matchKey(match.Id2, match.Id1, match);
    return {liveScoreBase + key + QStringLiteral(".txt"),
            liveScoreBase + swapped + QStringLiteral(".txt"),
            oddsBase + key + QStringLiteral("-pin.txt"),
            oddsBase + swapped + QStringLiteral("-pin.txt"),
            oddsBase + key + QStringLiteral("-mf.txt"),
            oddsBase + swapped + QStringLiteral("-mf.txt")};
}

QString OddsValueText(double value, QChar decimalSeparator) {
    return FormatFloat(QStringLiteral("###.####"), value, decimalSeparator);
}

// Gives nine odds cells followed by the set scores: 13 cells for best of three, 15 for best of
// five. The record counts as swapped when its first player is not matchId1; the total and its two
// odds belong to neither side and keep their places.
QStringList StoredOddsCells(const StoredOddsRecord& record, int matchId1, QChar decimalSeparator) {
    const bool swapped = record.Id1 != matchId1;
    static const char* const inOrder[] = {"k1",  "k2",    "f1",  "kf1", "f2",
                                          "kf2", "total", "ktm", "ktb"};
    static const char* const turned[] = {"k2",  "k1",    "f2",  "kf2", "f1",
                                         "kf1", "total", "ktm", "ktb"};
    static const char* const three[] = {"k20", "k21", "k12", "k02"};
    static const char* const five[] = {"k30", "k31", "k32", "k23", "k13", "k03"};
    QStringList cells;
    for (const char* column : swapped ? turned : inOrder)
        cells.append(OddsValueText(valueOf(record, column), decimalSeparator));
    const auto setScores = [&](const char* const* columns, int count) {
        // The set scores are listed from one player's clearest win to the other's, so reading them
        // backwards turns the sides: swapped, the first cell of three takes "k02" instead of
        // "k20".
        for (int i = 0; i < count; ++i)
            cells.append(OddsValueText(valueOf(record, columns[swapped ? count - 1 - i : i]),
                                       decimalSeparator));
    };
    if (record.BestOfFive)
        setScores(five, 6);
    else
        setScores(three, 4);
    // Handicaps (cells 3 and 5, index 2 and 4) with their sign; a handicap of 0
    // with odds shows "0".
    for (int h : {2, 4}) {
        if (valueOf(record, swapped ? (h == 2 ? "f2" : "f1") : (h == 2 ? "f1" : "f2")) > 0)
            cells[h] = u'+' + cells[h];
        // The handicap's odds stand in the next cell. If they are present, an empty handicap means
        // zero and not a missing value.
        if (cells[h].isEmpty() && !cells[h + 1].isEmpty())
            cells[h] = QStringLiteral("0");
    }
    return cells;
}

QString OddsScoreLine(const QString& result, const QString& setsLabel, const QString& handicapLabel,
                      const QString& totalLabel) {
    QString sets;
    int first = 0, second = 0, total = 0;
    try {
        sets = SetScore(result);
        CountGames(result, first, second);
        total = TotalGames(result);
    } catch (const EConvertError&) {
        // A result that cannot be counted is shown alone, without the figures.
        return result;
    }
    if (sets == u"0")
        sets = QStringLiteral("-");
    // Seen from the first player, a lead is negative: 12 games against 7 give "-5", a total of 19
    // and "[12-7]".
    const int diff = second - first;
    const QString diffText = diff > 0 ? u'+' + QString::number(diff) : QString::number(diff);
    const QString totalText = total == 0 ? QStringLiteral("-") : QString::number(total);
    return result + QStringLiteral("     ") + setsLabel + QStringLiteral(": ") + sets +
           QStringLiteral(", ") + handicapLabel + QStringLiteral(": ") + diffText +
           QStringLiteral(", ") + totalLabel + QStringLiteral(": ") + totalText +
           QStringLiteral(" [") + QString::number(first) + u'-' + QString::number(second) + u']';
}

// Each line passes through the same steps: pad the fields, check them, convert the time, then
// place the values in grid cells. Reversing comes first, because the best-odds marks go to the
// earliest row in the final order.
MovementTable ReadMovementFile(const QStringList& lines, bool pinnacle, bool swapped, bool reverse,
                               const OddsTextServices& services) {
    MovementTable table;
    QStringList ordered;
    for (const QString& line : lines)
        if (!line.trimmed().isEmpty())
            ordered.append(line);
    if (reverse)
        std::reverse(ordered.begin(), ordered.end());

    double bestK1 = 0, bestK2 = 0;
    for (const QString& line : ordered) {
        QStringList fields = QString(line).replace(QStringLiteral("NULL"), QString()).split(u'\t');
        // A Pinnacle line may hold only date, time and the two odds; it is filled up to 11 fields
        // so that it passes the length test below.
        if (pinnacle && fields.size() == 4)
            fields.append(QStringList(7, QString()));
        if (fields.size() < 11) {
            ++table.Skipped;
            continue;
        }
        // The code below reads fields up to index 20, so shorter lines are padded with empty ones.
        while (fields.size() < 21)
            fields.append(QString());

        // Every value is a number or empty; the stamp is a time.
        bool readable = true;
        for (int f = 2; f < 21 && readable; ++f) {
            double unused = 0;
            if (!fields[f].trimmed().isEmpty() && !readDotNumber(fields[f].trimmed(), unused))
                readable = pinnacle && f >= 11; // a Pinnacle line has no fields past 10
        }
        QString local;
        try {
            local = services.ServerTimeToLocal(fields[0] + u' ' + fields[1]);
        } catch (const EConvertError&) {
            readable = false;
        }
        // The cuts below need 16 characters in the order year, month, day, hour and minute:
        // characters 8 and 5 start day and month, 11 starts the time.
        if (!readable || local.size() < 16) {
            ++table.Skipped;
            continue;
        }

        QStringList row(pinnacle ? 11 : 17, QString());
        row[0] = local.mid(8, 2) + u'.' + local.mid(5, 2);
        row[1] = local.mid(11, 5);
        const auto value = [&](int f) { return services.DotToDecimal(fields[f].trimmed()); };
        row[8] = value(4);
        row[9] = value(5);
        row[10] = value(6);
        const int fromField[] = {2, 3, 7, 9, 8, 10};
        // Swapping exchanges fields 2 and 3, and the pair 7 and 9 with the pair 8 and 10. The
        // values in cells 8 to 10 belong to no side and were copied above.
        const int fromFieldSwapped[] = {3, 2, 8, 10, 7, 9};
        for (int c = 0; c < 6; ++c)
            row[2 + c] = value(swapped ? fromFieldSwapped[c] : fromField[c]);
        if (pinnacle) {
            row[4] = signedHandicap(row[4]);
            row[6] = signedHandicap(row[6]);
        } else if (fields[15].trimmed().isEmpty()) {
            // An empty field 15 means four set scores in fields 11 to 14, otherwise six stand in
            // 15 to 20. Swapped, they are read from the end: cell 11 takes field 14 or field 20.
            for (int c = 0; c < 4; ++c)
                row[11 + c] = value(swapped ? 14 - c : 11 + c);
        } else {
            for (int c = 0; c < 6; ++c)
                row[11 + c] = value(swapped ? 20 - c : 15 + c);
        }
        table.Rows.append(row);

        // The first row with the highest K1 (K2) keeps the mark.
        const int gridRow = int(table.Rows.size());
        double k1 = 0, k2 = 0;
        const QString k1Text = fields[swapped ? 3 : 2].trimmed();
        const QString k2Text = fields[swapped ? 2 : 3].trimmed();
        // A row with only one of the two odds stays in the table but cannot take a mark.
        if (k1Text.isEmpty() || k2Text.isEmpty())
            continue;
        readDotNumber(k1Text, k1);
        readDotNumber(k2Text, k2);
        if (k1 > bestK1) {
            bestK1 = k1;
            table.BestK1Row = gridRow;
        }
        if (k2 > bestK2) {
            bestK2 = k2;
            table.BestK2Row = gridRow;
        }
    }
    return table;
}

// Lines in the wanted order are copied untouched, empty ones included. Only turned lines can fail,
// and those are left out and counted.
PointLines ReadPointFile(const QStringList& lines, bool swapped) {
    PointLines result;
    for (const QString& line : lines) {
        if (!swapped) {
            result.Lines.append(line);
            continue;
        }
        try {
            result.Lines.append(ReverseScore(line));
        } catch (const EConvertError&) {
            ++result.Skipped;
        }
    }
    return result;
}

QStringList ShownPointLines(const QStringList& lines, bool showPointLines) {
    QStringList shown;
    for (int i = 0; i < lines.size(); ++i) {
        const QString& line = lines[i];
        // A line is compared with the one before it in the input, not with the last one shown.
        // With point lines hidden, "6-4", "[15-0]", "6-4" therefore shows "6-4" twice.
        if (line.isEmpty() || (!showPointLines && line.contains(u'[')) ||
            (i > 0 && line == lines[i - 1]))
            continue;
        shown.append(line);
    }
    return shown;
}

QStringList BodyLines(const QByteArray& body) {
    QString text = QString::fromUtf8(body);
    // The two-character ending is replaced first, or it would count as two line ends.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    if (text.isEmpty())
        return {};
    // Only the final line end is dropped, so "a\n\nb\n" gives "a", an empty line and "b".
    if (text.endsWith(u'\n'))
        text.chop(1);
    return text.split(u'\n');
}

QString MovementCopyText(const QList<QStringList>& rows) {
    QString text;
    for (const QStringList& row : rows) {
        // Rows without a first cell are left out. Every cell is followed by a tab, the last one
        // too.
        if (row.isEmpty() || row[0].isEmpty())
            continue;
        for (const QString& cell : row)
            text += cell + u'\t';
        text += QStringLiteral("\r\n");
    }
    return text;
}

QString StoredOddsCopyText(const QList<QStringList>& rows) {
    QString text;
    for (const QStringList& row : rows) {
        QString line;
        for (const QString& cell : row)
            line += cell + u' ';
        // Each cell adds a blank even when it is empty, so only a row without cells is dropped.
        if (!line.isEmpty())
            text += line + QStringLiteral("\r\n");
    }
    return text;
}

namespace {

QString padLeft(QString text, int width) {
    while (text.size() < width)
        text.prepend(u' ');
    return text;
}

// A game board side: "A" is shown as "AD", one character gets a leading "0",
// an empty side stays blank, a longer side shows its first two characters.
QString pointSide(QString side) {
    side.remove(u'*');
    side = side.trimmed();
    if (side == u"A")
        return QStringLiteral("AD");
    if (side.size() == 1)
        return u'0' + side;
    if (side.isEmpty())
        return QStringLiteral("  ");
    return side.left(2);
}

} // namespace

// A line of up to two characters gives the default step. A "[" marks a point line, anything else
// is a score whose set games are joined into one text for each side.
ReplayStep ReplayLine(const QString& line) {
    ReplayStep step;
    if (line.size() <= 2)
        return step;
    if (!line.contains(u'[')) {
        step.What = ReplayStep::Kind::Score;
        QString upper, lower;
        for (QString token : line.split(u' ', Qt::SkipEmptyParts)) {
            const qsizetype bracket = token.indexOf(u'(');
            if (bracket >= 0)
                token.truncate(bracket);
            const qsizetype dash = token.indexOf(u'-');
            if (dash < 0)
                continue;
            upper += token.left(dash);
            lower += token.mid(dash + 1);
        }
        // Keeps the sets under each other when one side has a character less: "6-4 3-" gives "63"
        // and "4", and the blank added after the 4 keeps it below the 6.
        if (lower.size() == upper.size() + 1)
            upper += u' ';
        else if (upper.size() == lower.size() + 1)
            lower += u' ';
        step.Upper = padLeft(upper, 6);
        step.Lower = padLeft(lower, 6);
        const QString nothing = QStringLiteral("     0");
        // A score of 0-0 is silent, as is a point score of 0-0 below.
        step.Sound = !(step.Upper == nothing && step.Lower == nothing);
        return step;
    }
    step.What = ReplayStep::Kind::Point;
    const qsizetype dash = line.indexOf(u'-');
    QString left = dash < 0 ? line : line.left(dash);
    QString right = dash < 0 ? QString() : line.mid(dash + 1);
    left.remove(u'[').remove(u']');
    right.remove(u'[').remove(u']');
    // The star has to be looked for before pointSide removes it. "[15-*40]" gives serve to the
    // second side, with "15" above and "40" below.
    step.Serve1 = left.contains(u'*');
    step.Serve2 = right.contains(u'*');
    step.Upper = pointSide(left);
    step.Lower = pointSide(right);
    step.Sound = !(step.Upper == u"00" && step.Lower == u"00");
    return step;
}

bool ReadGridNumber(const QString& text, double& value) {
    // Grid cells may carry a decimal comma, so it is turned into a point before reading.
    return TryStrToFloat(QString(text).replace(u',', u'.'), value, u'.');
}

// Rows with the odds 1.8/2.0, 1.8/2.0 and 1.8/2.1 give two points, the first and the third. Both
// odds are compared even if only one series is asked for.
GraphSeries OddsGraphSeries(const QList<QStringList>& rows, bool showK1, bool showK2) {
    GraphSeries series;
    double previousK1 = 0, previousK2 = 0;
    for (const QStringList& row : rows) {
        const QString time = row.value(1);
        // The first row without a time ends the graph, while a row whose odds cannot be read is
        // only passed over.
        if (time.isEmpty())
            break;
        double k1 = 0, k2 = 0;
        if (!ReadGridNumber(row.value(2), k1) || !ReadGridNumber(row.value(3), k2))
            continue;
        if (k1 == previousK1 && k2 == previousK2)
            continue;
        if (showK1)
            series.K1.append({time, k1});
        if (showK2)
            series.K2.append({time, k2});
        previousK1 = k1;
        previousK2 = k2;
    }
    return series;
}
