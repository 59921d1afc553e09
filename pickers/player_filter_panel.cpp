/*
 * Builds the player picker's filter panel and turns its controls into a match filter.
 * BuildFilterPanel creates the groups at fixed places and ArrangeFilterGroups then finds them by
 * object name and widens them to their texts. On OK, Button1Click collects the controls with
 * FilterInput and passes them to WritePlayerFilter, which checks them, writes the filter and
 * answers with a message number if it refuses. The drop-downs and the code lists are tied by
 * position: item i of a box stands for code i, and the text functions give the caption of that
 * same i.
 */
#include "pickers/player_filter_panel.h"

#include "pickers/onscreen_keyboard.h"
#include "pickers/picker_services.h"
#include "pickers/player_form.h"
#include "platform/db/ado.h"
#include "platform/format/date_format.h"
#include "platform/format/number_format.h"
#include "platform/ui/color.h"
#include "platform/ui/fixed_colors.h"
#include "platform/ui/message_box.h"
#include "platform/ui/screen_picture.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>

#include <algorithm>
#include <functional>

namespace {

// The order is fixed: opponentEntry and OpponentItemText work with index ranges, so a code
// inserted in the middle would shift the captions of those after it. The list runs from "ALL" at 0
// through countries at 1 to 32, "ASI" at 33 and brackets at 34 to 46, and ends at index 86.
QStringList buildOpponentCodes() {
    QStringList codes = {"ALL", "USA", "AUS", "ESP", "RUS", "FRA", "GER", "ITA", "GBR", "BRA",
                         "SWE", "ARG", "CAN", "BLR", "UKR", "JPN", "CZE", "SVK", "SUI", "AUT",
                         "CRO", "CHI", "POL", "BEL", "DEN", "NED", "FIN", "ROU", "CHN", "KOR",
                         "THA", "IND", "SRB", "ASI", "TP1", "TP2", "TP3", "TP4", "TPS", "TPT",
                         "TP5", "TP6", "TP7", "TPC", "TPD", "TP8", "TP9"};
    // These thirty codes take the indexes 47 to 76, ten for each prefix: "CT0" is 47, "CB0" is 57
    // and "CC9" is 76. OpponentItemText subtracts 47 to find the category name.
    for (const char* prefix : {"CT", "CB", "CC"})
        for (int n = 0; n < 10; ++n)
            codes.append(QString::fromLatin1(prefix) + QString::number(n));
    codes << "TPA"
          << "TPB"
          << "TPK"
          << "TPL"
          << "TPM"
          << "TPN"
          << "TPO"
          << "TPP"
          << "TPQ"
          << "TPR";
    return codes;
}

// The order matters here too, since PlaceItemText picks the caption by index range: "ALL" at 0,
// countries at 1 to 31, "MT0" to "MT9" at 32 to 41 and "MTA" at 42. The countries stand at the
// same indexes as in the opponent list, which has "SRB" in addition.
QStringList buildPlaceCodes() {
    QStringList codes = {"ALL", "USA", "AUS", "ESP", "RUS", "FRA", "GER", "ITA",
                         "GBR", "BRA", "SWE", "ARG", "CAN", "BLR", "UKR", "JPN",
                         "CZE", "SVK", "SUI", "AUT", "CRO", "CHI", "POL", "BEL",
                         "DEN", "NED", "FIN", "ROU", "CHN", "KOR", "THA", "IND"};
    for (int n = 0; n < 10; ++n)
        codes.append(QStringLiteral("MT") + QString::number(n));
    codes.append(QStringLiteral("MTA"));
    return codes;
}

// The language entry of each opponent item that is not a category name.
int opponentEntry(int index) {
    if (index == 0)
        return 409;
    if (index <= 32)
        return 524 + index; // countries, 525 to 556
    if (index == 33)
        return 557; // Asia
    if (index <= 46)
        return 505 + index - 34; // ranking brackets, 505 to 517
    // "TPA" at 77 gives entry 627 and "TPB" at 78 gives 628. The numbering then jumps, so the next
    // six codes, 79 to 84, have a range of their own.
    if (index == 77 || index == 78)
        return 627 + index - 77;
    if (index >= 79 && index <= 84)
        return 635 + index - 79;
    return 790 + index - 85; // which side the odds favour
}

// Only the exact text "0" counts as zero. A longer zero is parsed by OddsStepUp, which reaches the
// same "1" because the value is below 1.
bool isZeroOrEmpty(const QString& text) {
    return text.isEmpty() || text == QLatin1String("0");
}

} // namespace

// The list is built on the first call and lives as long as the program, so the returned reference
// may be kept.
const QStringList& OpponentCodes() {
    static const QStringList codes = buildOpponentCodes();
    return codes;
}

const QStringList& PlaceCodes() {
    static const QStringList codes = buildPlaceCodes();
    return codes;
}

// Gives the caption of opponent item i, or an empty text if i is outside the code list. The
// caption comes from the category names or from the language table, depending on the index.
QString OpponentItemText(int index, const TLangTable& langTable,
                         std::span<const QString> categoryNames) {
    if (index < 0 || index >= OpponentCodes().size())
        return {};
    // The category items have to be taken out before opponentEntry is asked. Index 47 would
    // otherwise fall through to its last line and give entry 752 instead of the first category
    // name.
    if (index >= 47 && index <= 76) {
        const size_t n = size_t(index - 47);
        // A list with fewer than thirty names gives empty captions for the rest instead of being
        // read past its end.
        return n < categoryNames.size() ? categoryNames[n] : QString();
    }
    return langTable[opponentEntry(index)];
}

// Works like OpponentItemText for the tournament places, but every caption comes from the language
// table. An index outside the list gives an empty text.
QString PlaceItemText(int index, const TLangTable& langTable) {
    if (index < 0 || index >= PlaceCodes().size())
        return {};
    if (index == 0)
        return langTable[371];
    // The countries are split over two ranges of entries: "FIN" at 26 is entry 397, and "ROU" at
    // 27 starts the second range with entry 792.
    if (index <= 26)
        return langTable[371 + index]; // 372 to 397
    if (index <= 31)
        return langTable[792 + index - 27];
    if (index <= 41)
        return langTable[659 + index - 32];
    return langTable[789];
}

// The position of an item is what the filter stores as FirstSet: 0 for all, 1 and 2 for a won or
// lost set, and 3 ("6-0") to 16 ("0-6") for the exact scores. Reordering the list would change
// what a stored number means.
QStringList FirstSetItems() {
    return {"All", "W",   "L",   "6-0", "6-1", "6-2", "6-3", "6-4", "7-5",
            "7-6", "6-7", "5-7", "4-6", "3-6", "2-6", "1-6", "0-6"};
}

// The number is taken from the match filter's own count, because FilterInput copies the boxes into
// Years one by one and the two must line up.
int YearBoxCount(int lastSeason) {
    return MatchFilterYearCount(lastSeason);
}

// Box 0 gathers all seasons before FirstSeparateSeason. Box 1 is that season itself, and each
// further box is one year later.
QString YearBoxCaption(int index) {
    return index == 0 ? QStringLiteral("<%1").arg(FirstSeparateSeason)
                      : QString::number(FirstSeparateSeason - 1 + index);
}

// The number in the name counts from 1996 by index and does not follow the caption: box 0 is
// "CheckBox1996" and box 4 is "CheckBox2000".
QString YearBoxName(int index) {
    return QStringLiteral("CheckBox") + QString::number(1996 + index);
}

// Draws the picture for a group by the same name that makeGroup uses for its object names. The
// coordinates below are those of a 16 by 16 square, and a name that matches no branch leaves the
// picture transparent.
QPixmap FilterGroupPicture(const QString& name) {
    QPixmap picture = RatioPixmap(QSize(16, 16), PictureRatio());
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor navy(0x00, 0x00, 0x80);
    p.setPen(QPen(navy, 1.2));
    if (name == QLatin1String("courts")) {
        p.setBrush(QColor(0x3c, 0x9a, 0x4a));
        p.drawRect(QRectF(2.5, 1.5, 11, 13));
        p.setPen(QPen(Qt::white, 1));
        p.drawLine(QPointF(2.5, 8), QPointF(13.5, 8));
        p.drawLine(QPointF(8, 4), QPointF(8, 12));
    } else if (name == QLatin1String("results")) {
        p.setPen(QPen(QColor(0x00, 0x80, 0x00), 2));
        p.drawPolyline(QPolygonF({QPointF(3, 8), QPointF(6.5, 12), QPointF(13, 3)}));
    } else if (name == QLatin1String("years")) {
        p.setBrush(Qt::white);
        p.drawRect(QRectF(2.5, 3.5, 11, 10));
        p.fillRect(QRectF(3, 4, 10, 3), QColor(0xc0, 0x20, 0x20));
        p.drawLine(QPointF(5.5, 9.5), QPointF(10.5, 9.5));
        p.drawLine(QPointF(5.5, 11.5), QPointF(8.5, 11.5));
    } else if (name == QLatin1String("tours")) {
        p.setBrush(QColor(0xe8, 0xb8, 0x20));
        QPainterPath cup;
        cup.moveTo(4, 2.5);
        cup.lineTo(12, 2.5);
        cup.quadTo(12, 9.5, 8, 9.5);
        cup.quadTo(4, 9.5, 4, 2.5);
        p.drawPath(cup);
        p.drawLine(QPointF(8, 9.5), QPointF(8, 12.5));
        p.drawRect(QRectF(5, 12.5, 6, 1.5));
    } else if (name == QLatin1String("sindoub") || name == QLatin1String("opponents")) {
        // Both groups use the same figure, a head over a rounded body. Two players stand at x =
        // 4.5 and 11.5, a single opponent in the middle at 8.
        const bool two = name == QLatin1String("sindoub");
        p.setBrush(QColor(0x40, 0x70, 0xc0));
        for (int k = 0; k < (two ? 2 : 1); ++k) {
            const qreal x = two ? 4.5 + 7 * k : 8;
            p.drawEllipse(QPointF(x, 4.5), 2.2, 2.2);
            p.drawRoundedRect(QRectF(x - 3, 7.5, 6, 7), 2, 2);
        }
    } else if (name == QLatin1String("countries")) {
        p.setBrush(QColor(0x60, 0xa0, 0xe0));
        p.drawEllipse(QPointF(8, 8), 6, 6);
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(8, 8), 2.5, 6);
        p.drawLine(QPointF(2, 8), QPointF(14, 8));
    } else if (name == QLatin1String("odds")) {
        QFont font(QStringLiteral("Liberation Sans"));
        font.setPixelSize(11);
        font.setBold(true);
        p.setFont(font);
        p.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, QStringLiteral("%"));
    } else if (name == QLatin1String("rounds")) {
        p.drawPolyline(QPolygonF({QPointF(2, 3), QPointF(6, 3), QPointF(6, 13), QPointF(2, 13)}));
        p.drawLine(QPointF(6, 8), QPointF(10, 8));
        p.drawPolyline(
            QPolygonF({QPointF(10, 5), QPointF(14, 5), QPointF(14, 11), QPointF(10, 11)}));
    } else if (name == QLatin1String("first")) {
        QFont font(QStringLiteral("Liberation Sans"));
        font.setPixelSize(12);
        font.setBold(true);
        p.setFont(font);
        p.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, QStringLiteral("1"));
    } else if (name == QLatin1String("presets")) {
        // A bookmark: choices kept under a name. Not the floppy of saving,
        // which this group does not do (its "+" adds a preset).
        p.setBrush(QColor(0xd0, 0x40, 0x40));
        p.drawPolygon(QPolygonF({QPointF(4.5, 1.5), QPointF(11.5, 1.5), QPointF(11.5, 14.5),
                                 QPointF(8, 11), QPointF(4.5, 14.5)}));
    }
    return picture;
}

// Turns the text of an odds box into a bound and returns false only if the text is no number. An
// empty box and any value outside 1 to 100 give 0: "0" and "150" both end as 0, while 1, 2 and 100
// are kept.
bool ReadOddsBound(const QString& text, QChar decimalSeparator, float& bound) {
    double value = 0;
    if (text.isEmpty())
        value = 0;
    else if (!TryStrToFloat(text, value, decimalSeparator))
        return false; // the bound keeps what it held
    const float single = float(value);
    bound = single < 1 || single > 100 ? 0.0f : single;
    return true;
}

// One press of the up arrow: an empty box, "0" or a value below 1 becomes "1", and from there each
// press adds 0.1. A text that is no number comes back unchanged, so a typing slip is not wiped
// out.
QString OddsStepUp(const QString& text, QChar decimalSeparator) {
    if (isZeroOrEmpty(text))
        return QStringLiteral("1");
    double value = 0;
    if (!TryStrToFloat(text, value, decimalSeparator))
        return text;
    const float x = float(value);
    // The value went through a float, so 1.1 is held as about 1.10000002. Three decimals in the
    // format drop that remainder and the box shows 1.2.
    return x >= 1 ? FormatFloat(QStringLiteral("###.###"), double(x) + 0.1, decimalSeparator)
                  : QStringLiteral("1");
}

// The reverse of OddsStepUp: it takes 0.1 off until "1" is reached, and the next press empties the
// box. Unreadable text is returned as it is.
QString OddsStepDown(const QString& text, QChar decimalSeparator) {
    if (text.isEmpty() || text == QLatin1String("1"))
        return {};
    double value = 0;
    if (!TryStrToFloat(text, value, decimalSeparator))
        return text;
    const float x = float(value);
    // As a float, 1.1 lies slightly above the double 1.1, so it passes this test and steps to "1".
    // A value between 1 and 1.1, such as 1.05, would fall below 1 and gives an empty box instead.
    return double(x) >= 1.1
               ? FormatFloat(QStringLiteral("###.###"), double(x) - 0.1, decimalSeparator)
               : QString();
}

// Looks up the ids of the pairs an entry stands for: the pair itself if the entry holds "/",
// otherwise every pair in which the player is one of the two. The data set is closed first because
// it may still hold an earlier query, and it is left open on the last row's end.
QList<int> PairIdsOf(TCustomADODataSet& dataSet, const QString& tourSuffix, const QString& entry) {
    dataSet.Close();
    const QString select = QStringLiteral("select id_p, name_p from players_") + tourSuffix;
    const QString literal = LikeLiteral(entry);
    if (entry.contains(u'/')) {
        // The whole pair name, not every name that holds it ("B/C" is no part of "AB/CD").
        dataSet.SetCommandText(select + QStringLiteral(" where name_p = :1"));
        // The comparison is by "=", which knows no wildcards, so the name is bound as it is and
        // not as a pattern.
        dataSet.Parameters()[0].Value = entry;
    } else {
        dataSet.SetCommandText(select + QStringLiteral(" where name_p like :1 escape '\\' or "
                                                       "name_p like :2 escape '\\'"));
        // The slash next to the name ties the pattern to a whole partner. "AB" finds "EF/AB" and
        // "AB/CD" but not "XAB/CD" or "EF/ABC".
        dataSet.Parameters()[0].Value = QStringLiteral("%/") + literal;
        dataSet.Parameters()[1].Value = literal + QStringLiteral("/%");
    }
    dataSet.Open();
    QList<int> ids;
    for (dataSet.First(); !dataSet.Eof(); dataSet.Next())
        ids.append(dataSet.FieldByName(QStringLiteral("id_p"))->AsInteger());
    return ids;
}

// Builds the condition that a game has one of the pairs on either side. The ids 5 and 9 give
// "game.id1_g in (5,9) or game.id2_g in (5,9)". The "or" stands without outer brackets, so the
// text needs them when it is joined to other conditions with "and". Without ids the text is empty,
// as an empty "in ()" would not be valid SQL.
QString DoublesIdsText(const QList<int>& ids) {
    if (ids.isEmpty())
        return {};
    QStringList numbers;
    for (int id : ids)
        numbers.append(QString::number(id));
    const QString list = numbers.join(u',');
    return QStringLiteral("game.id1_g in (") + list + QStringLiteral(") or game.id2_g in (") +
           list + u')';
}

// Checks the input and writes it into the filter in turns, returning an empty outcome on success
// or a message number on refusal. Only the first check comes before any writing. After a later
// refusal the fields handled so far already hold new values and those further down keep their old
// ones, so the filter counts as complete only if the outcome is accepted.
TPlayerFilterOutcome WritePlayerFilter(const TPlayerFilterInput& input, TCustomADODataSet& dataSet,
                                       const QString& tourSuffix, TMatchFilter& block,
                                       double& intervalFrom, double& intervalTo) {
    // Item 0 is "ALL", and a NOT on it would leave no opponent at all.
    if ((input.NotOpponent1 && input.Opponent1 == 0) ||
        (input.NotOpponent2 && input.Opponent2 == 0))
        return {882};

    // The pairs the chosen entry stands for.
    if (input.Singles) {
        // In singles mode the ids of an earlier doubles choice must go, otherwise they would stay
        // in the filter.
        block.DoublesIds.clear();
        block.Doubles = false;
    } else {
        const bool pair = input.Entry.contains(u'/');
        QList<int> ids;
        if (!input.Entry.isEmpty()) {
            // A single player's mixed partners are looked up in the mixed table. A pair picked
            // from the list is looked up in the table of the current tour.
            const QString tour = !pair && input.MixedDoubles ? QStringLiteral("mxt") : tourSuffix;
            ids = PairIdsOf(dataSet, tour, input.Entry);
        }
        block.DoublesIds = DoublesIdsText(ids);
        block.Doubles = input.Doubles;
        // A player without any pair is refused when only doubles or only mixed doubles are wanted.
        // With singles and doubles together the filter goes on with empty ids, and so does a pair
        // name that was not found.
        if (!input.Entry.isEmpty() && ids.isEmpty() && !pair) {
            if (input.Doubles)
                return {166};
            if (input.MixedDoubles)
                return {182};
        }
    }

    block.Mixed = input.MixedDoubles;
    block.Surfaces = input.Surfaces;

    if (input.DateMode) {
        if (!input.DateFrom.isValid() || !input.DateTo.isValid())
            return {162};
        // The interval is written before its order is checked, so a refused range is in
        // intervalFrom and intervalTo all the same. Equal dates are accepted as a single day.
        intervalFrom = DateToDayNumber(input.DateFrom);
        intervalTo = DateToDayNumber(input.DateTo);
        block.EveryYear = input.EveryYear;
        if (intervalFrom > intervalTo)
            return {164};
    } else {
        // Each mode writes only its own fields: Years keeps its old ticks in date mode, and
        // EveryYear keeps its value here. The two zeros mark years mode.
        block.Years = input.Years;
        intervalFrom = 0;
        intervalTo = 0;
    }
    block.DateFrom = intervalFrom;
    block.DateTo = intervalTo;

    // The outcome names the box as well as the message, so that Button1Click can put the cursor
    // into the one to correct. The upper box is checked first and is the one reported if both are
    // unreadable.
    if (!ReadOddsBound(input.OddsAbove, input.DecimalSeparator, block.OddsAbove))
        return {797, TOddsBox::Above};
    if (!ReadOddsBound(input.OddsBelow, input.DecimalSeparator, block.OddsBelow))
        return {797, TOddsBox::Below};

    block.Categories = input.Categories;
    block.ResultWin = input.ResultWin;
    block.ResultLoss = input.ResultLoss;
    block.ResultRetired = input.ResultRetired;
    block.ResultAll = input.ResultAll;
    block.OrOpponents = input.OrOpponents;

    const QStringList& opponents = OpponentCodes();
    const QStringList& places = PlaceCodes();
    // value() falls back to "ALL" for an index outside the list, which covers the -1 of a
    // drop-down without a selection.
    block.Opponent1Code = opponents.value(input.Opponent1, opponents[0]);
    block.Opponent2Code = opponents.value(input.Opponent2, opponents[0]);
    block.PlaceCode = places.value(input.Place, places[0]);
    block.NotOpponent1 = input.NotOpponent1;
    block.NotOpponent2 = input.NotOpponent2;
    block.Round = input.Round;
    block.FirstSet = input.FirstSet;
    return {};
}

// ---- The panel's controls -------------------------------------------------

namespace {

// The background of a group's picture strip.
constexpr int kStripColour = 16644323;

// A filter group: a raised panel with its picture strip at the left (or, for
// the singles-or-doubles group, above it). Controls go right of the strip.
QFrame* makeGroup(QWidget* parent, const QString& picture, const QRect& place,
                  bool stripAbove = false) {
    auto* group = new QFrame(parent);
    // ArrangeFilterGroups finds the groups by these names, so a changed picture name must be
    // changed there too. The two opponent groups share one name and are told apart by their
    // position.
    group->setObjectName(picture + QStringLiteral("Panel"));
    group->setFrameStyle(QFrame::Panel | QFrame::Raised);
    group->setGeometry(place);
    // A strip above the group lies outside its frame and would be cut off as its child, so it
    // belongs to the parent. It therefore does not move with the group and has to be placed
    // separately.
    auto* strip = new QLabel(stripAbove ? parent : group);
    strip->setTextFormat(Qt::PlainText);
    strip->setObjectName(picture + QStringLiteral("Strip"));
    SetFixedFill(strip, ColorFromTColor(kStripColour));
    strip->setFrameStyle(QFrame::Panel | QFrame::Raised);
    strip->setPixmap(FilterGroupPicture(picture));
    strip->setAlignment(Qt::AlignCenter);
    strip->setGeometry(stripAbove ? QRect(place.x(), place.y() - 16, place.width(), 16)
                                  : QRect(1, 1, 16, place.height() - 2));
    return group;
}

// Returns the widget it names, with its own type, so that creating, naming and storing fit into
// one expression.
template <class W> W* named(W* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// Boxes start ticked, since most of the filter begins with everything included. Those that must
// start empty are cleared by the caller.
QCheckBox* checkBox(QWidget* parent, const char* name, const QString& caption, const QRect& place) {
    auto* box = named(new QCheckBox(caption, parent), name);
    box->setGeometry(place);
    box->setChecked(true);
    return box;
}

QRadioButton* radio(QWidget* parent, const char* name, const QString& caption, const QRect& place) {
    auto* button = named(new QRadioButton(caption, parent), name);
    button->setGeometry(place);
    return button;
}

QComboBox* dropDown(QWidget* parent, const char* name, const QRect& place) {
    auto* box = named(new QComboBox(parent), name);
    box->setGeometry(place);
    box->setMaxVisibleItems(20);
    return box;
}

} // namespace

// Makes a pair of arrow buttons, one above the other, that call click with btNext for up and
// btPrev for down.
QWidget* MakeUpDown(QWidget* parent, const char* name, const QRect& place,
                    const std::function<void(TUDBtnType)>& click) {
    auto* box = named(new QWidget(parent), name);
    box->setGeometry(place);
    // Whole division: a height of 19 gives two arrows of 9 pixels and leaves one row free at the
    // bottom.
    const int half = place.height() / 2;
    for (int k = 0; k < 2; ++k) {
        auto* arrow = new QToolButton(box);
        arrow->setObjectName(QString::fromLatin1(name) +
                             (k == 0 ? QStringLiteral("Up") : QStringLiteral("Down")));
        arrow->setArrowType(k == 0 ? Qt::UpArrow : Qt::DownArrow);
        arrow->setGeometry(0, k * half, place.width(), half);
        // A click on an arrow leaves the keyboard focus where it was, for instance in the odds box
        // beside it.
        arrow->setFocusPolicy(Qt::NoFocus);
        const TUDBtnType type = k == 0 ? TUDBtnType::btNext : TUDBtnType::btPrev;
        // The lambda holds its own copies of click and type, because it runs long after this
        // function has returned.
        QObject::connect(arrow, &QToolButton::clicked, box, [click, type] { click(type); });
    }
    return box;
}

// Creates all groups of the panel at places measured for short captions and connects their
// handlers. It also works without a language table: the opponent and place boxes then list the
// bare codes. Texts and places may change afterwards, but the order of the drop-down items may
// not, because FilterInput reads them by index.
void TPlayerForm::BuildFilterPanel() {
    QWidget* panel = MainPanel;
    const TLangTable* t = pickerServices().Strings();
    auto entry = [t](int n) { return t ? (*t)[n] : QString(); };

    // Surfaces, with the inversion menu.
    QFrame* courts = makeGroup(panel, QStringLiteral("courts"), QRect(20, 45, 181, 48));
    const int cw = 54;
    HardCourt = checkBox(courts, "HardCourt", QStringLiteral("Hard"), QRect(20, 4, cw, 19));
    ClayCourt = checkBox(courts, "ClayCourt", QStringLiteral("Clay"), QRect(20 + cw, 4, cw, 19));
    IhardCourt =
        checkBox(courts, "IhardCourt", QStringLiteral("I.hard"), QRect(20 + 2 * cw, 4, cw + 4, 19));
    CarpetCourt = checkBox(courts, "CarpetCourt", QStringLiteral("Carpet"), QRect(20, 24, cw, 19));
    GrassCourt =
        checkBox(courts, "GrassCourt", QStringLiteral("Grass"), QRect(20 + cw, 24, cw, 19));
    AcrylicCourt = checkBox(courts, "AcrylicCourt", QStringLiteral("Acrylic"),
                            QRect(20 + 2 * cw, 24, cw + 4, 19));
    // The menu has a single entry, which flips all boxes of its group. The seasons and the
    // tournament categories get the same further down.
    SurfaceMenu = named(new QMenu(this), "SurfaceMenu");
    Inv1 = SurfaceMenu->addAction(QString());
    Inv1->setObjectName(QStringLiteral("Inv1"));
    connect(Inv1, &QAction::triggered, this, [this] { Inv1Click(Inv1); });

    // Result.
    QFrame* results = makeGroup(panel, QStringLiteral("results"), QRect(220, 45, 126, 48));
    RadioButton1 = radio(results, "RadioButton1", QStringLiteral("All"), QRect(20, 4, 44, 19));
    RadioButton2 = radio(results, "RadioButton2", QStringLiteral("Win"), QRect(20, 24, 44, 19));
    // The doubled ampersand is shown as one. A single one would turn the next letter into a
    // keyboard shortcut.
    RadioButton3 =
        radio(results, "RadioButton3", QStringLiteral("ret.&&w/o"), QRect(64, 4, 60, 19));
    RadioButton4 = radio(results, "RadioButton4", QStringLiteral("Loss"), QRect(64, 24, 60, 19));
    RadioButton1->setChecked(true);

    // Years, or a date range.
    QFrame* years = makeGroup(panel, QStringLiteral("years"), QRect(20, 96, 326, 48));
    // The seasons in a strip that scrolls sideways: every box shows its whole
    // year, however many seasons there are; it opens on the latest ones.
    auto* strip = named(new QScrollArea(years), "YearStrip");
    // The width comes to 246, so the strip ends at x = 264, just before Button2 at 268.
    strip->setGeometry(18, 3, 326 - 58 - 22, 42);
    strip->setFrameShape(QFrame::NoFrame);
    strip->setFocusPolicy(Qt::NoFocus); // Tab goes to the boxes in it
    strip->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    strip->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    strip->setWidgetResizable(true);
    auto* stripContent = new QWidget;
    auto* stripRow = new QHBoxLayout(stripContent);
    stripRow->setContentsMargins(0, 0, 0, 0);
    stripRow->setSpacing(2);
    const int yearCount = YearBoxCount();
    for (int i = 0; i < yearCount; ++i) {
        QCheckBox* box = checkBox(stripContent, "", YearBoxCaption(i), QRect());
        box->setObjectName(YearBoxName(i));
        // The box for the early seasons starts empty and every separate season starts ticked.
        box->setChecked(i != 0);
        stripRow->addWidget(box);
        // The boxes must be added in index order, as FilterInput turns their positions into the
        // positions in Years.
        YearBoxes.append(box);
    }
    strip->setWidget(stripContent);
    QScrollBar* stripBar = strip->horizontalScrollBar();
    // The length of the strip is known only once it has been laid out. Following the change of
    // range moves it to the right end at that moment, and again whenever the range changes.
    connect(stripBar, &QScrollBar::rangeChanged, strip,
            [stripBar](int, int maximum) { stripBar->setValue(maximum); });
    Button2 = named(new QPushButton(years), "Button2");
    Button2->setGeometry(326 - 58, 12, 54, 23);
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(Button2); });
    BeginLabel = named(new QLabel(years), "BeginLabel");
    BeginLabel->setTextFormat(Qt::PlainText);
    BeginLabel->setGeometry(20, 4, 40, 19);
    DateTimePicker1 = named(new QDateEdit(years), "DateTimePicker1");
    DateTimePicker1->setGeometry(60, 3, 96, 21);
    EndLabel = named(new QLabel(years), "EndLabel");
    EndLabel->setTextFormat(Qt::PlainText);
    EndLabel->setGeometry(20, 25, 40, 19);
    DateTimePicker2 = named(new QDateEdit(years), "DateTimePicker2");
    DateTimePicker2->setGeometry(60, 24, 96, 21);
    for (QDateEdit* picker : {DateTimePicker1, DateTimePicker2}) {
        picker->setCalendarPopup(true);
        picker->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    }
    YearsCheckBox = checkBox(years, "YearsCheckBox", QString(), QRect(162, 14, 100, 19));
    YearsCheckBox->setChecked(false);
    // The date fields lie over the same area as the season strip. They stay hidden until
    // Button2Click swaps the two.
    for (QWidget* w : std::initializer_list<QWidget*>{BeginLabel, EndLabel, DateTimePicker1,
                                                      DateTimePicker2, YearsCheckBox})
        w->hide();
    YearsMenu = named(new QMenu(this), "YearsMenu");
    Inv2 = YearsMenu->addAction(QString());
    Inv2->setObjectName(QStringLiteral("Inv2"));
    connect(Inv2, &QAction::triggered, this, [this] { Inv2Click(Inv2); });

    // Tournament categories.
    QFrame* tours = makeGroup(panel, QStringLiteral("tours"), QRect(20, 147, 445, 48));
    const int tw = 106;
    CheckBoxGS = checkBox(tours, "CheckBoxGS", QString(), QRect(20, 4, tw, 19));
    CheckBoxMS = checkBox(tours, "CheckBoxMS", QString(), QRect(20 + tw, 4, tw, 19));
    CheckBoxWS = checkBox(tours, "CheckBoxWS", QString(), QRect(20 + 2 * tw, 4, tw, 19));
    CheckBoxCS = checkBox(tours, "CheckBoxCS", QString(), QRect(20 + 3 * tw, 4, tw, 19));
    CheckBoxCup = checkBox(tours, "CheckBoxCup", QString(), QRect(20, 24, tw, 19));
    CheckBoxQ =
        checkBox(tours, "CheckBoxQ", QStringLiteral("Qualifications"), QRect(20 + tw, 24, tw, 19));
    CheckBoxNon = checkBox(tours, "CheckBoxNon", QString(), QRect(20 + 2 * tw, 24, tw, 19));
    CheckBoxFS = checkBox(tours, "CheckBoxFS", QString(), QRect(20 + 3 * tw, 24, tw, 19));
    ToursMenu = named(new QMenu(this), "ToursMenu");
    Inv3 = ToursMenu->addAction(QString());
    Inv3->setObjectName(QStringLiteral("Inv3"));
    connect(Inv3, &QAction::triggered, this, [this] { Inv3Click(Inv3); });

    const std::pair<QFrame*, QMenu*> menus[] = {
        {courts, SurfaceMenu}, {years, YearsMenu}, {tours, ToursMenu}};
    for (auto [group, menu] : menus) {
        group->setContextMenuPolicy(Qt::CustomContextMenu);
        // The signal gives the position within the group, while the menu needs it in screen
        // coordinates.
        connect(group, &QWidget::customContextMenuRequested, this,
                [group, menu](const QPoint& at) { menu->popup(group->mapToGlobal(at)); });
    }

    // Singles or doubles; the strip sits above the group.
    QFrame* sindoub = makeGroup(panel, QStringLiteral("sindoub"), QRect(349, 61, 116, 83), true);
    SRadio = radio(sindoub, "SRadio", QStringLiteral("Singles"), QRect(6, 3, 106, 19));
    DRadio = radio(sindoub, "DRadio", QStringLiteral("Doubles"), QRect(6, 22, 106, 19));
    SDRadio = radio(sindoub, "SDRadio", QStringLiteral("Singles+Doubles"), QRect(6, 41, 106, 19));
    MRadio = radio(sindoub, "MRadio", QStringLiteral("Mixed Doubles"), QRect(6, 60, 106, 19));
    SRadio->setChecked(true);
    // clicked comes only from the user. Code that ticks one of these buttons with setChecked has
    // to call SRadioClick itself to bring the opponent controls into line.
    for (QRadioButton* button : {SRadio, DRadio, SDRadio, MRadio})
        connect(button, &QRadioButton::clicked, this, [this, button] { SRadioClick(button); });

    // The two opponent conditions and how they join.
    const std::array<QComboBox**, 2> opponents = {&ComboBox3, &ComboBox4};
    const std::array<QCheckBox**, 2> nots = {&NoCheckBox1, &NoCheckBox2};
    const std::array<QLabel**, 2> notLabels = {&No1Label, &No2Label};
    const char* const comboNames[] = {"ComboBox3", "ComboBox4"};
    const char* const notNames[] = {"NoCheckBox1", "NoCheckBox2"};
    const char* const labelNames[] = {"No1Label", "No2Label"};
    for (int k = 0; k < 2; ++k) {
        QFrame* group =
            makeGroup(panel, QStringLiteral("opponents"), QRect(20 + 254 * k, 198, 191, 48));
        QComboBox* box = dropDown(group, comboNames[k], QRect(20, 4, 166, 21));
        // The items go in by code index, which WritePlayerFilter later uses to look the code up
        // again. With a language table present, CategoryNames has to be set too, since an empty
        // std::function throws when it is called.
        for (int i = 0; i < OpponentCodes().size(); ++i)
            box->addItem(t ? OpponentItemText(i, *t, pickerServices().CategoryNames())
                           : OpponentCodes()[i]);
        *opponents[size_t(k)] = box;
        QCheckBox* no = checkBox(group, notNames[k], QString(), QRect(20, 27, 18, 19));
        no->setChecked(false);
        *nots[size_t(k)] = no;
        QLabel* label = named(new QLabel(group), labelNames[k]);
        label->setTextFormat(Qt::PlainText);
        label->setGeometry(38, 27, 148, 19);
        *notLabels[size_t(k)] = label;
    }
    // Radio buttons with the same parent exclude each other. These two sit on the panel itself, so
    // they form a set of their own apart from the result and singles-or-doubles buttons, whose
    // parents are their groups.
    ANDRadioButton = radio(panel, "ANDRadioButton", QString(), QRect(214, 204, 56, 19));
    ORRadioButton = radio(panel, "ORRadioButton", QString(), QRect(214, 226, 56, 19));
    ANDRadioButton->setChecked(true);

    // Place of the tournament.
    QFrame* countries = makeGroup(panel, QStringLiteral("countries"), QRect(20, 249, 150, 48));
    ComboBox2 = dropDown(countries, "ComboBox2", QRect(20, 13, 125, 21));
    for (int i = 0; i < PlaceCodes().size(); ++i)
        ComboBox2->addItem(t ? PlaceItemText(i, *t) : PlaceCodes()[i]);

    // Odds bounds with their arrows; a double click on a sign empties its box.
    QFrame* odds = makeGroup(panel, QStringLiteral("odds"), QRect(189, 249, 66, 48));
    Label5 = named(new QLabel(QStringLiteral(">"), odds), "Label5");
    Label5->setTextFormat(Qt::PlainText);
    Label5->setGeometry(18, 4, 8, 19);
    Label6 = named(new QLabel(QStringLiteral("<"), odds), "Label6");
    Label6->setTextFormat(Qt::PlainText);
    Label6->setGeometry(18, 25, 8, 19);
    BolEdit = named(new QLineEdit(QStringLiteral("0"), odds), "BolEdit");
    BolEdit->setGeometry(26, 4, 26, 19);
    MenEdit = named(new QLineEdit(QStringLiteral("0"), odds), "MenEdit");
    MenEdit->setGeometry(26, 25, 26, 19);
    UpDown1 = MakeUpDown(odds, "UpDown1", QRect(52, 4, 12, 19),
                         [this](TUDBtnType b) { UpDown1Click(b); });
    UpDown2 = MakeUpDown(odds, "UpDown2", QRect(52, 25, 12, 19),
                         [this](TUDBtnType b) { UpDown2Click(b); });
    // A QLabel has no signal for a double click, so the form watches both labels and handles the
    // event in eventFilter.
    Label5->installEventFilter(this);
    Label6->installEventFilter(this);

    // Presets.
    QFrame* presets = makeGroup(panel, QStringLiteral("presets"), QRect(274, 249, 191, 48));
    PresetComboBox = dropDown(presets, "PresetComboBox", QRect(20, 13, 118, 21));
    // activated is sent for a choice by the user, even of the item already shown, and not when
    // code changes the selection.
    connect(PresetComboBox, &QComboBox::activated, this,
            [this] { PresetComboBoxChange(PresetComboBox); });
    SpeedButton4 = named(new QToolButton(presets), "SpeedButton4");
    SpeedButton4->setText(QStringLiteral("+"));
    SpeedButton4->setGeometry(141, 12, 23, 22);
    SpeedButton5 = named(new QToolButton(presets), "SpeedButton5");
    SpeedButton5->setText(QStringLiteral("\u2212"));
    SpeedButton5->setGeometry(165, 12, 23, 22);
    for (QToolButton* button : {SpeedButton4, SpeedButton5})
        button->setAutoRaise(true);
    connect(SpeedButton4, &QToolButton::clicked, this, [this] { SpeedButton4Click(SpeedButton4); });
    connect(SpeedButton5, &QToolButton::clicked, this, [this] { SpeedButton5Click(SpeedButton5); });

    // Round and first set.
    QFrame* rounds = makeGroup(panel, QStringLiteral("rounds"), QRect(20, 300, 82, 48));
    ComboBox5 = dropDown(rounds, "ComboBox5", QRect(19, 13, 60, 21));
    // This entry takes index 0, so that the index of each following item equals its round code, 1
    // to 12.
    ComboBox5->addItem(entry(861));
    for (int code = 1; code <= 12; ++code)
        ComboBox5->addItem(pickerServices().Main() ? pickerServices().RoundName(code)
                                                   : QString::number(code));
    QFrame* first = makeGroup(panel, QStringLiteral("first"), QRect(121, 300, 48, 48));
    ComboBox6 = dropDown(first, "ComboBox6", QRect(18, 13, 28, 21));
    ComboBox6->addItems(FirstSetItems());
    // Each box as wide as its longest item with the arrow ("Qualifying",
    // "6-0"); the first-set group moves right of the rounds group.
    for (auto [box, group] : {std::pair{ComboBox5, rounds}, std::pair{ComboBox6, first}}) {
        // The box and its group grow by the same amount. If the rounds box needs 85 instead of 60
        // pixels, its group goes from 82 to 107.
        const int grow = qMax(0, box->sizeHint().width() - box->width());
        box->resize(box->width() + grow, box->height());
        group->resize(group->width() + grow, group->height());
    }
    // An unchanged rounds group ends at 101, and 20 more is the 121 the first-set group already
    // has. A group widened to 107 ends at 126 and pushes it to 146.
    first->move(qMax(first->x(), rounds->geometry().right() + 20), first->y());
}

namespace {

// The width a column of boxes needs: its widest caption, at least `least`.
int columnWidth(std::initializer_list<QWidget*> boxes, int least) {
    // The size hints depend on the captions, so these must be set before the columns are measured.
    for (QWidget* box : boxes)
        least = qMax(least, box->sizeHint().width());
    return least;
}

// Places boxes in columns of the given widths from x = 20, row by row.
void placeColumns(std::initializer_list<std::initializer_list<QWidget*>> rows,
                  std::initializer_list<int> widths) {
    int y = 4;
    for (auto row : rows) {
        int x = 20;
        // Each row starts again at the first width and uses one per box, so a row must not hold
        // more boxes than there are widths.
        auto width = widths.begin();
        for (QWidget* box : row) {
            box->setGeometry(x, y, *width, 19);
            x += *width++;
        }
        y += 20;
    }
}

} // namespace

// Fits the groups to their real captions and aligns the rows to a common right edge. Widths are
// worked out first, from the left: surfaces, result, categories and keyboard. The widest row sets
// the right edge, and the groups that belong there are then placed back from it. If one of the
// groups looked up is missing, nothing is moved.
void TPlayerForm::ArrangeFilterGroups() {
    QFrame* courts = MainPanel->findChild<QFrame*>(QStringLiteral("courtsPanel"));
    QFrame* results = MainPanel->findChild<QFrame*>(QStringLiteral("resultsPanel"));
    QFrame* years = MainPanel->findChild<QFrame*>(QStringLiteral("yearsPanel"));
    QFrame* tours = MainPanel->findChild<QFrame*>(QStringLiteral("toursPanel"));
    QFrame* sindoub = MainPanel->findChild<QFrame*>(QStringLiteral("sindoubPanel"));
    QLabel* sindoubStrip = MainPanel->findChild<QLabel*>(QStringLiteral("sindoubStrip"));
    QFrame* presets = MainPanel->findChild<QFrame*>(QStringLiteral("presetsPanel"));
    const QList<QFrame*> opponentGroups =
        MainPanel->findChildren<QFrame*>(QStringLiteral("opponentsPanel"));
    if (!courts || !results || !years || !tours || !sindoub || !sindoubStrip || !presets ||
        opponentGroups.size() != 2)
        return;

    // First row: surfaces, result, singles or doubles.
    const int c0 = columnWidth({HardCourt, CarpetCourt}, 54);
    const int c1 = columnWidth({ClayCourt, GrassCourt}, 54);
    const int c2 = columnWidth({IhardCourt, AcrylicCourt}, 58);
    placeColumns({{HardCourt, ClayCourt, IhardCourt}, {CarpetCourt, GrassCourt, AcrylicCourt}},
                 {c0, c1, c2});
    // The 20 is the picture strip with its margin. With the least column widths of 54, 54 and 58
    // the group becomes 188 wide.
    courts->resize(20 + c0 + c1 + c2 + 2, courts->height());
    const int r0 = columnWidth({RadioButton1, RadioButton2}, 44);
    const int r1 = columnWidth({RadioButton3, RadioButton4}, 60);
    placeColumns({{RadioButton1, RadioButton3}, {RadioButton2, RadioButton4}}, {r0, r1});
    results->setGeometry(courts->geometry().right() + 4, results->y(), 20 + r0 + r1 + 2,
                         results->height());
    const int s = columnWidth({SRadio, DRadio, SDRadio, MRadio}, 106);
    for (QRadioButton* button : {SRadio, DRadio, SDRadio, MRadio})
        button->resize(s, button->height());
    // With the least width of 106 this gives 116, the width the group was created with.
    const int sindoubWidth = 6 + s + 4;

    // Tournament categories in four columns.
    const int t0 = columnWidth({CheckBoxGS, CheckBoxCup}, 0) + 6;
    // The added 6 keeps a caption clear of the next box. The last column has no neighbour and goes
    // without.
    const int t1 = columnWidth({CheckBoxMS, CheckBoxQ}, 0) + 6;
    const int t2 = columnWidth({CheckBoxWS, CheckBoxNon}, 0) + 6;
    const int t3 = columnWidth({CheckBoxCS, CheckBoxFS}, 0);
    placeColumns({{CheckBoxGS, CheckBoxMS, CheckBoxWS, CheckBoxCS},
                  {CheckBoxCup, CheckBoxQ, CheckBoxNon, CheckBoxFS}},
                 {t0, t1, t2, t3});

    // The keyboard stands right of the first-set group, however wide that group
    // grew with its texts.
    const int L = pickerServices().Main() ? pickerServices().Large() : 0;
    // Without large fonts the first key stands at x = 171. A first-set group ending at 168 asks
    // for 174, so the keys shift by 3, and one ending at 200 shifts them by 35. The shift is never
    // negative, so the keyboard does not move left of its own place.
    const int keyShift =
        qMax(0, ComboBox6->parentWidget()->geometry().right() + 6 - KeyboardKeyRect(0, L).left());
    // Stays 0 if there are no keys, and then has no say in the right edge.
    int keysRight = 0;
    for (int i = 0; i < KeyboardKeyCount; ++i)
        if (QToolButton* key = KeyButtons[size_t(i)]) {
            // Each key is placed from its original rectangle, not from where it stands, so a
            // repeated call does not add up the shifts.
            key->setGeometry(KeyboardKeyRect(i, L).translated(keyShift, 0));
            keysRight = qMax(keysRight, key->geometry().right());
        }

    // The right edge every full-width row reaches.
    const int right = std::max({465, results->geometry().right() + 4 + sindoubWidth,
                                tours->x() + 20 + t0 + t1 + t2 + t3 + 2, keysRight + 2});
    // The group starts at x = 20, so this width takes it to the common edge.
    tours->resize(right - 20, tours->height());
    sindoub->setGeometry(right - sindoubWidth, sindoub->y(), sindoubWidth, sindoub->height());
    // The strip is a sibling of its group and has to follow it by hand.
    sindoubStrip->setGeometry(sindoub->x(), sindoub->y() - 16, sindoubWidth, 16);

    // The seasons fill what is left of their row; the button stays at its end.
    const int yearsWidth = sindoub->x() - 3 - years->x();
    // With the right edge at 470 and a singles-or-doubles group of 116, that group starts at 354
    // and 331 is left for the seasons. The strip then gets 251 and the button moves to x = 273.
    years->resize(yearsWidth, years->height());
    if (auto* strip = years->findChild<QWidget*>(QStringLiteral("YearStrip")))
        strip->resize(yearsWidth - 58 - 22, strip->height());
    Button2->move(yearsWidth - 58, Button2->y());

    // The second opponent and the presets keep to the right edge.
    QFrame* second =
        opponentGroups[0]->x() > opponentGroups[1]->x() ? opponentGroups[0] : opponentGroups[1];
    // The group further right was picked by comparing positions, so the order in which the lookup
    // returned the two does not matter.
    second->move(right - second->width(), second->y());
    presets->move(right - presets->width(), presets->y());
    // The panel only grows here. A panel that is already wide enough keeps its width.
    MainPanel->resize(qMax(MainPanel->width(), right + 1), MainPanel->height());
}

// Picks out the double clicks on the two odds signs. Every event is still passed on, so the labels
// lose none of their usual handling.
bool TPlayerForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonDblClick) {
        if (watched == Label5)
            Label5DblClick(Label5);
        else if (watched == Label6)
            Label6DblClick(Label6);
    }
    return QDialog::eventFilter(watched, event);
}

bool TPlayerForm::YearsMode() const {
    return !m_dateMode;
}

// Copies the state of the controls without judging it, so that WritePlayerFilter can do all checks
// without knowing the form. If no list row is current, Entry stays empty.
TPlayerFilterInput TPlayerForm::FilterInput() const {
    TPlayerFilterInput in;
    if (QListWidgetItem* item = ListBox1->currentItem())
        in.Entry = ListEntryName(item);
    in.Singles = SRadio->isChecked();
    in.Doubles = DRadio->isChecked();
    in.SinglesDoubles = SDRadio->isChecked();
    in.MixedDoubles = MRadio->isChecked();
    // The order is that of the filter's array, not of the panel, where clay comes second. Boxes
    // swapped here would filter by the wrong surface.
    in.Surfaces = {HardCourt->isChecked(),  CarpetCourt->isChecked(), IhardCourt->isChecked(),
                   GrassCourt->isChecked(), ClayCourt->isChecked(),   AcrylicCourt->isChecked()};
    in.DateMode = m_dateMode;
    in.DateFrom = DateTimePicker1->date();
    in.DateTo = DateTimePicker2->date();
    in.EveryYear = YearsCheckBox->isChecked();
    for (QCheckBox* box : YearBoxes)
        in.Years.append(box->isChecked());
    // This order also differs from the screen, where the row starts with CheckBoxGS.
    in.Categories = {CheckBoxCS->isChecked(), CheckBoxGS->isChecked(),  CheckBoxMS->isChecked(),
                     CheckBoxWS->isChecked(), CheckBoxCup->isChecked(), CheckBoxQ->isChecked(),
                     CheckBoxFS->isChecked(), CheckBoxNon->isChecked()};
    in.ResultAll = RadioButton1->isChecked();
    in.ResultWin = RadioButton2->isChecked();
    in.ResultRetired = RadioButton3->isChecked();
    in.ResultLoss = RadioButton4->isChecked();
    in.OrOpponents = ORRadioButton->isChecked();
    // These may be -1 for a box without a selection, which WritePlayerFilter reads as "ALL". Round
    // and FirstSet are stored as plain numbers, so for them the -1 is turned into 0 already here.
    in.Opponent1 = ComboBox3->currentIndex();
    in.Opponent2 = ComboBox4->currentIndex();
    in.NotOpponent1 = NoCheckBox1->isChecked();
    in.NotOpponent2 = NoCheckBox2->isChecked();
    in.Place = ComboBox2->currentIndex();
    in.OddsAbove = BolEdit->text();
    in.OddsBelow = MenEdit->text();
    in.DecimalSeparator = pickerServices().Main() ? pickerServices().Decimal() : QChar(u',');
    in.Round = qMax(ComboBox5->currentIndex(), 0);
    in.FirstSet = qMax(ComboBox6->currentIndex(), 0);
    return in;
}

// Writes the filter straight into the picker state and closes the dialog only if that succeeded. A
// refusal or an error shows a message and leaves the dialog open with its choices. Without a
// picker state the button does nothing.
void TPlayerForm::Button1Click(QObject*) {
    if (!pickerServices().Main())
        return;
    // The table is used without a test: where there is a picker state, a language table must be
    // there too.
    const TLangTable& t = *pickerServices().Strings();
    TPlayerFilterOutcome outcome;
    // Looking up the pairs runs a query, so a database error can surface here and is shown with
    // its own text.
    try {
        outcome = WritePlayerFilter(FilterInput(), ADODataSet1, pickerServices().Tour(),
                                    pickerServices().Main()->PlayerDialogFilter,
                                    pickerServices().Main()->IntervalFrom,
                                    pickerServices().Main()->IntervalTo);
    } catch (const std::exception& error) {
        ShowMessageBox(this, QString::fromUtf8(error.what()), t[1], QMessageBox::Critical);
        return;
    }
    if (!outcome.Accepted()) {
        ShowMessageBox(this, t[outcome.Message], t[1], QMessageBox::Critical);
        // Only the odds messages point to a box. Its text is selected so that typing replaces it
        // at once.
        if (outcome.BadOdds != TOddsBox::None) {
            QLineEdit* edit = outcome.BadOdds == TOddsBox::Above ? BolEdit : MenEdit;
            edit->selectAll();
            edit->setFocus();
        }
        return;
    }
    // Name and id are taken from the same row, since the id tells apart players of the same name.
    // If no row is current, both keep what they held.
    if (QListWidgetItem* item = ListBox1->currentItem()) {
        pickerServices().Main()->PickedPlayerName = ListEntryName(item);
        pickerServices().Main()->PickedPlayerId = item->data(PlayerIdRole).toInt();
    }
    accept();
}

// Switches between the season boxes and the date range. Only the visibility changes, so ticks and
// dates survive switching to and fro, and m_dateMode decides at OK which of them counts.
void TPlayerForm::Button2Click(QObject*) {
    m_dateMode = !m_dateMode;
    if (pickerServices().Main())
        Button2->setText(pickerServices().Text(m_dateMode ? 33 : 32));
    for (QCheckBox* box : YearBoxes)
        box->setVisible(!m_dateMode);
    // The strip goes as a whole, with its scroll bar, because the date fields take its place.
    if (auto* strip = findChild<QWidget*>(QStringLiteral("YearStrip")))
        strip->setVisible(!m_dateMode);
    for (QWidget* w : std::initializer_list<QWidget*>{DateTimePicker1, DateTimePicker2,
                                                      YearsCheckBox, BeginLabel, EndLabel})
        w->setVisible(m_dateMode);
}

// Opponent conditions can be set for singles only. The other three modes reset the first opponent
// to "ALL" and lock the controls. Going back to singles unlocks them but does not bring the
// earlier opponent back.
void TPlayerForm::SRadioClick(QObject*) {
    const bool singles = SRadio->isChecked();
    if (!singles) {
        ComboBox3->setCurrentIndex(0);
        // A NOT on "ALL" would be refused at OK while its box can no longer be
        // changed, so it goes with the condition.
        NoCheckBox1->setChecked(false);
    }
    ComboBox3->setEnabled(singles);
    for (QWidget* w : std::initializer_list<QWidget*>{ComboBox4, NoCheckBox1, NoCheckBox2,
                                                      ANDRadioButton, ORRadioButton})
        w->setEnabled(singles);
}

namespace {
void invert(std::initializer_list<QCheckBox*> boxes) {
    for (QCheckBox* box : boxes)
        box->setChecked(!box->isChecked());
}
} // namespace

void TPlayerForm::Inv1Click(QObject*) {
    invert({HardCourt, ClayCourt, IhardCourt, CarpetCourt, GrassCourt, AcrylicCourt});
}

// Flips every season, including the box for the early ones. The number of boxes varies, so they
// are walked here rather than listed for invert.
void TPlayerForm::Inv2Click(QObject*) {
    for (QCheckBox* box : YearBoxes)
        box->setChecked(!box->isChecked());
}

void TPlayerForm::Inv3Click(QObject*) {
    invert({CheckBoxGS, CheckBoxMS, CheckBoxWS, CheckBoxCS, CheckBoxCup, CheckBoxQ, CheckBoxNon,
            CheckBoxFS});
}

// Takes the text through OddsStepUp or OddsStepDown with the program's decimal sign, or a comma
// without a picker state. Starting from "0", two presses up give "1" and "1.1", and two down give
// "1" and an empty box.
void TPlayerForm::UpDown1Click(TUDBtnType Button) {
    const QChar separator = pickerServices().Main() ? pickerServices().Decimal() : QChar(u',');
    BolEdit->setText(Button == TUDBtnType::btNext ? OddsStepUp(BolEdit->text(), separator)
                                                  : OddsStepDown(BolEdit->text(), separator));
}

void TPlayerForm::UpDown2Click(TUDBtnType Button) {
    const QChar separator = pickerServices().Main() ? pickerServices().Decimal() : QChar(u',');
    MenEdit->setText(Button == TUDBtnType::btNext ? OddsStepUp(MenEdit->text(), separator)
                                                  : OddsStepDown(MenEdit->text(), separator));
}

// An empty box is read as 0 by ReadOddsBound, the same as the "0" the box starts with.
void TPlayerForm::Label5DblClick(QObject*) {
    BolEdit->clear();
}

void TPlayerForm::Label6DblClick(QObject*) {
    MenEdit->clear();
}
