/*
 * Builds the SQL for one season of tournaments, turns the result into rows of text, finds the row
 * to select, looks up the winners of a final and works out how a cell is painted. The functions
 * keep no state between calls; connection, colours and settings key come in as arguments. What
 * ties them together is the row layout written by LoadTourRows: PreselectedTourRow reads the date
 * in column 2 and the id in column 5, and TourCellLook strips the category character from column
 * 0.
 */
#include "pickers/tour_list.h"

#include "core/code_tables.h"
#include "core/player_names.h"
#include "core/program_context.h"
#include "platform/db/ado.h"
#include "platform/format/date_format.h"
#include "platform/format/number_format.h"
#include "platform/settings/registry.h"
#include "platform/ui/canvas.h"
#include "platform/ui/color.h"

namespace {

constexpr int kWhite = 0xFFFFFF;
constexpr int kBlack = 0x000000;
constexpr int kHeaderColor = 0xD1CE00; // red 0, green 206, blue 209
constexpr int kBtnFace = int(0x8000000F);
constexpr int kFinalRound = 12;

// Surface code 1 to 6 of a text, 0 for none.
int surfaceCodeOf(const QString& text) {
    // The whole text must equal a surface name, so a tournament name that merely contains one does
    // not count.
    for (int code = 1; code <= 6; ++code)
        if (text == SurfaceName(code))
            return code;
    return 0;
}

} // namespace

// ---- Seasons ----------------------------------------------------------------------

QDate TourSeasonStart(int year) {
    return QDate(year - 1, 12, 30);
}

QDate TourSeasonEnd(int year) {
    return QDate(year, 12, 30);
}

// 29 December 2023 lies before TourSeasonEnd(2023) and gives 2023; 30 December 2023 reaches it and
// gives 2024.
int TourSeasonOf(const QDate& day) {
    return day >= TourSeasonEnd(day.year()) ? day.year() + 1 : day.year();
}

QList<int> TourSeasonYears(const QDate& today) {
    QList<int> years;
    // The bound is a season, not a calendar year: on 30 December 2024 the list already ends with
    // 2025.
    for (int year = kFirstTourSeason; year <= TourSeasonOf(today); ++year)
        years.append(year);
    return years;
}

// ---- The list ---------------------------------------------------------------------

int PickedTourIdFor(int periodIndex, int selectedTourId) {
    return periodIndex > 0 ? kTourPeriodBase + periodIndex : selectedTourId;
}

// The id is written into the text instead of being bound, so the parameters of TourListQuery stay
// :1 to :3 whichever filters are on.
QString TourCourtClause(int court) {
    return court > 0 ? QStringLiteral(" and id_c_t=") + QString::number(court) : QString();
}

QString TourCategoryClause(int choice) {
    // Choices 1 to 7 in the order the picker offers the categories.
    static const int kCategories[] = {4, 3, 2, 5, 1, 0, 6};
    // Choices count from 1 and the array from 0: choice 1 gives rank_t=4, choice 6 gives rank_t=0.
    if (choice >= 1 && choice <= 7)
        return QStringLiteral(" and rank_t=") + QString::number(kCategories[choice - 1]);
    // The parentheses are needed because "and" binds tighter than "or"; without them categories 3
    // and 4 would come in from any season and under any name.
    if (choice == 8)
        return QStringLiteral(" and (rank_t=2 or rank_t=3 or rank_t=4)");
    return {};
}

QStringList TourCategoryCaptions(const QString& tourSuffix) {
    QStringList captions{QStringLiteral("All tournaments")};
    // A caption's position is the choice number that TourCategoryClause receives, so this order
    // and kCategories must change together.
    for (int code : {4, 3, 2, 5, 1, 0})
        captions.append(CategoryName(code, tourSuffix));
    // "Non ATP Events + Juniors" is too long for the group: it keeps the text up
    // to and including the blank in front of " +".
    const QString other = CategoryName(6, tourSuffix);
    const qsizetype plus = other.indexOf(QStringLiteral(" +"));
    // An entry is appended even when it is empty, which keeps "Main Tour" at position 8.
    captions.append(plus < 0 ? QString() : other.left(plus + 1));
    captions.append(QStringLiteral("Main Tour"));
    return captions;
}

// A table name cannot be a bound parameter, so the suffix is joined into the text. The doubled
// backslash reaches the database as a single one and has to match the escape character LikeLiteral
// uses.
QString TourListQuery(const QString& tourSuffix, int court, int category) {
    return QStringLiteral("select * from tours_") + tourSuffix +
           QStringLiteral(" where (name_t like :1 escape '\\' and date_t>=:2 and date_t<:3") +
           TourCourtClause(court) + u')' + TourCategoryClause(category) +
           QStringLiteral(" order by date_t, rank_t desc, name_t");
}

// Database errors are not caught here, unlike in LoadTourWinners, and reach the caller.
QList<TTourRow> LoadTourRows(TADOConnection& db, const QString& tourSuffix,
                             const QString& searchText, int season, int court, int category) {
    TADODataSet query;
    query.Connection = &db;
    query.SetCommandText(TourListQuery(tourSuffix, court, category));
    // Index 0 is :1. The percent signs are added outside LikeLiteral so that they stay wildcards;
    // an empty search text becomes a pattern that matches any name.
    query.Parameters()[0].Value = u'%' + LikeLiteral(searchText) + u'%';
    query.Parameters()[1].SetAsDateTime(DateToDayNumber(TourSeasonStart(season)));
    query.Parameters()[2].SetAsDateTime(DateToDayNumber(TourSeasonEnd(season)));
    query.Open();
    QList<TTourRow> rows;
    for (query.First(); !query.Eof(); query.Next()) {
        auto field = [&](const char* name) { return query.FieldByName(QLatin1String(name)); };
        // The name carries its category digit for the painter, which never draws
        // the last character: a tournament without a category gets a blank there.
        QString category = field("rank_t")->AsString();
        if (category.isEmpty())
            category = QStringLiteral(" ");
        rows.append({field("name_t")->AsString() + category, field("country_t")->AsString(),
                     field("date_t")->AsString(), SurfaceName(field("id_c_t")->AsInteger()),
                     MoneyTextOf(field("prize_t")->AsString(), programContext().Decimal()),
                     field("id_t")->AsString()});
    }
    return rows;
}

// dayOfWeek runs from Monday 1 to Sunday 7, so a Wednesday goes back 2 days and a Sunday 6.
QDate WeekMonday(const QDate& day) {
    return day.addDays(1 - day.dayOfWeek());
}

// List positions start at 0 and the header takes grid row 0, hence the + 1 on a hit. An empty list
// also gives 1, so the result does not prove that such a row exists.
int PreselectedTourRow(const QList<TTourRow>& rows, int lastTourId, const QDate& today) {
    if (lastTourId >= 1) {
        const QString id = QString::number(lastTourId);
        for (qsizetype r = 0; r < rows.size(); ++r)
            if (rows[r].value(5) == id)
                return int(r) + 1;
        // An id that is not listed ends the search here; this week's Monday is not tried.
        return 1;
    }
    // Only the season of this week lists a tournament dated on this week's
    // Monday, so searching every season for it finds it just there.
    const QString monday = DateText(DateToDayNumber(WeekMonday(today)));
    // The first hit wins. As the query sorts equal dates by rank_t descending, that is the
    // tournament with the highest rank_t.
    for (qsizetype r = 0; r < rows.size(); ++r)
        if (rows[r].value(2).contains(monday))
            return int(r) + 1;
    return 1;
}

// ---- Winners ----------------------------------------------------------------------

std::optional<TTourWinners> LoadTourWinners(TADOConnection& db, const QString& tourSuffix,
                                            int tourId) {
    // A database error in either query ends as "no winners", not as an exception.
    try {
        TADODataSet finals;
        finals.Connection = &db;
        finals.SetCommandText(QStringLiteral("select id1_g from games_") + tourSuffix +
                              QStringLiteral(" where id_t_g=:1 and id_r_g=:2"));
        finals.Parameters()[0].Value = tourId;
        finals.Parameters()[1].Value = kFinalRound;
        finals.Open();
        const int count = finals.RecordCount();
        if (count == 0 || count >= 3)
            return std::nullopt;
        // With a single final, First and Last stop on the same record, so both ids are equal and
        // the second query finds one name. That is why one name is accepted below as well as two.
        finals.First();
        const int first = finals.FieldByName(QStringLiteral("id1_g"))->AsInteger();
        finals.Last();
        const int second = finals.FieldByName(QStringLiteral("id1_g"))->AsInteger();

        TADODataSet names;
        names.Connection = &db;
        names.SetCommandText(QStringLiteral("select name_p from players_") + tourSuffix +
                             QStringLiteral(" where id_p=:1 or id_p=:2"));
        names.Parameters()[0].Value = first;
        names.Parameters()[1].Value = second;
        names.Open();
        if (names.RecordCount() != 1 && names.RecordCount() != 2)
            return std::nullopt;
        TTourWinners winners;
        // The query sets no order, so each name itself tells its kind: a slash marks a pair. With
        // one final found, the other field stays empty.
        for (names.First(); !names.Eof(); names.Next()) {
            const QString name = names.FieldByName(QStringLiteral("name_p"))->AsString();
            if (name.contains(u'/'))
                winners.Doubles = ShortPairName(name);
            else
                winners.Singles = name;
        }
        return winners;
    } catch (const EDatabaseError&) {
        return std::nullopt;
    }
}

// ---- Painting ---------------------------------------------------------------------

TTourCellLook TourCellLook(const QString& text, int col, int row, bool selected, bool contrCursor,
                           const TColorSettings& colors) {
    TTourCellLook look;
    look.Text = text;
    if (const int surface = surfaceCodeOf(text); surface != 0)
        look.Fill = SurfaceColor(surface, colors);
    else
        look.Fill = row == 0 ? kHeaderColor : kWhite;
    // "Paris4" is filled with the colour of category 4 and drawn as "Paris"; "Paris " stays white
    // and loses only its blank. Empty text is left out because back() and chop need a character to
    // work on.
    if (col == 0 && row >= 1 && !text.isEmpty()) {
        const QChar last = text.back();
        if (last >= u'0' && last <= u'6')
            look.Fill = CategoryColor(last.unicode() - u'0', colors);
        look.Text.chop(1);
    }
    // Column 5 holds the id, which in white on the white fill does not show.
    look.TextColor = col == 5 ? kWhite : kBlack;
    // This step comes last so that the cursor colour overrides surface and category colours; with
    // contrCursor off a selected cell keeps them and gets only the frame.
    if (selected && contrCursor) {
        look.Fill = colors.CursorCol;
        look.TextColor = kWhite;
    }
    look.Frame = selected;
    return look;
}

void DrawTourCell(TStringGrid* Sender, Canvas& canvas, int ACol, int ARow, const QRect& Rect,
                  TGridDrawState State, const TColorSettings& colors, bool contrCursor) {
    const TTourCellLook look = TourCellLook(Sender->Cells(ACol, ARow), ACol, ARow,
                                            State.testFlag(gdSelected), contrCursor, colors);
    // The fill has to come first, as it would cover the text and the frame.
    canvas.fillRect(Rect, ColorFromTColor(look.Fill));
    canvas.drawText(Rect.topLeft() + QPoint(2, 2), look.Text, Sender->font(),
                    ColorFromTColor(look.TextColor));
    if (look.Frame)
        canvas.frameRect(Rect, ColorFromTColor(colors.CursorCol));
    // This is one pixel past QRect::right(), so the separator falls just outside the filled area.
    const int right = Rect.x() + Rect.width();
    canvas.drawLine(QPoint(right, Rect.top()), QPoint(right, Rect.y() + Rect.height()),
                    ColorFromTColor(kBtnFace));
}

int TourColumnWidth(int col, int largeFonts) {
    switch (col) {
    case 1:
        return 42 + 9 * largeFonts;
    case 2:
        return 59 + 8 * largeFonts;
    case 3:
        return 47;
    case 4:
        return 62 + 15 * largeFonts;
    // Column 5 gets no width, and column 0 is sized by TourNameColumnWidth instead.
    default:
        return 0;
    }
}

int TourNameColumnWidth(int gridWidth, int gridHeight, int rowHeight, int rowCount,
                        int largeFonts) {
    // Whole rows are counted: a height of 400 with rows of 18 holds 22, so 23 rows need the scroll
    // bar. The check for a positive row height prevents a division by zero.
    const bool scrolls = rowHeight > 0 && gridHeight / rowHeight < rowCount;
    // Columns 1 to 4 take 210 of the 219 pixels, and 32 of the 35 added per step of largeFonts;
    // change these numbers together with TourColumnWidth. A width of 600 with a scroll bar leaves
    // 364.
    return gridWidth - 219 - (scrolls ? 17 : 0) - 35 * largeFonts;
}

// ---- Stored filters ---------------------------------------------------------------

int ReadTourPickerValues(const TRegistry& reg, TTourPickerValues& values) {
    // Counting after each successful read makes the result show where reading stopped. If
    // "TourDoubles" is missing, 3 is returned, the first three fields are new and the others keep
    // what the caller put there.
    int read = 0;
    try {
        values.Court = reg.ReadInteger(QStringLiteral("TourCourt"));
        ++read;
        values.Category = reg.ReadInteger(QStringLiteral("TourTour"));
        ++read;
        values.Singles = reg.ReadBool(QStringLiteral("TourSingles"));
        ++read;
        values.Doubles = reg.ReadBool(QStringLiteral("TourDoubles"));
        ++read;
        values.Both = reg.ReadBool(QStringLiteral("TourBoth"));
        ++read;
        values.Qualifying = reg.ReadBool(QStringLiteral("TourQ"));
        ++read;
    } catch (const ERegistryException&) {
    }
    return read;
}

// The names must stay the same as in ReadTourPickerValues, where one unknown name would also cut
// off the values after it.
void WriteTourPickerValues(TRegistry& reg, const TTourPickerValues& values) {
    reg.WriteInteger(QStringLiteral("TourCourt"), values.Court);
    reg.WriteInteger(QStringLiteral("TourTour"), values.Category);
    reg.WriteBool(QStringLiteral("TourSingles"), values.Singles);
    reg.WriteBool(QStringLiteral("TourDoubles"), values.Doubles);
    reg.WriteBool(QStringLiteral("TourBoth"), values.Both);
    reg.WriteBool(QStringLiteral("TourQ"), values.Qualifying);
}
