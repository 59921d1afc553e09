#pragma once
// The match filter of the player picker as data: the code tables behind the
// opponent and place lists, the items of the other lists, the odds boxes'
// reading and stepping, the pair lookup and the OK checks that write the
// hand-back block. The widgets of the panel only gather their values into
// TPlayerFilterInput and show what WritePlayerFilter answers.

#include "core/language_table.h"
#include "core/match_filter.h"

#include <QDate>
#include <QList>
#include <QPixmap>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <span>

class QRect;
class QWidget;
class TCustomADODataSet;
enum class TUDBtnType;

// Conditions on the opponent (87 codes): the items of both opponent lists.
const QStringList& OpponentCodes();
// Places of the tournament (43 codes): the items of the place list.
const QStringList& PlaceCodes();

// The item text of an opponent code: a language entry or, for "CT0" to "CC9",
// the user's category name.
QString OpponentItemText(int index, const TLangTable& langTable,
                         std::span<const QString> categoryNames);
QString PlaceItemText(int index, const TLangTable& langTable);
// "All", "W", "L", then the first-set scores "6-0" to "0-6".
QStringList FirstSetItems();

// The year boxes: entry 0 "<2015", entry n the season 2014 + n, up to the
// current season. Box n is named "CheckBox" + (1996 + n).
int YearBoxCount(int lastSeason = QDate::currentDate().year());
QString YearBoxCaption(int index);
QString YearBoxName(int index);

// The 16-pixel strip picture of a filter group: "courts", "results", "years",
// "tours", "sindoub", "opponents", "countries", "odds", "rounds", "first",
// "presets". Drawn by code; an unknown name gives an empty strip.
QPixmap FilterGroupPicture(const QString& name);

// An odds box's bound: an empty text is 0; a text that is no number (with the
// decimal separator in force) is refused (false, the bound unchanged); values
// below 1 or above 100 become 0 (no bound).
bool ReadOddsBound(const QString& text, QChar decimalSeparator, float& bound);
// The up and down arrows of an odds box: steps of 0.1 from 1 on, written with
// the decimal separator in force; a text that is no number stays as it is.
QString OddsStepUp(const QString& text, QChar decimalSeparator);
QString OddsStepDown(const QString& text, QChar decimalSeparator);

// An odds box's arrows: two small buttons, up (btNext) over down (btPrev),
// named name + "Up" and name + "Down".
QWidget* MakeUpDown(QWidget* parent, const char* name, const QRect& place,
                    const std::function<void(TUDBtnType)>& click);

// The `players_` ids of the pairs an entry stands for, in query order: for a
// player, every pair the player belongs to as a whole member name (first or
// second); for a pair, the pair of that name. Names are matched literally.
QList<int> PairIdsOf(TCustomADODataSet& dataSet, const QString& tourSuffix, const QString& entry);
// "game.id1_g in (ids) or game.id2_g in (ids)", or empty when there are none.
QString DoublesIdsText(const QList<int>& ids);

// What the panel's controls hold when OK is pressed.
struct TPlayerFilterInput {
    QString Entry; // the selected list entry; empty when none
    bool Singles = true;
    bool Doubles = false;
    bool SinglesDoubles = false;
    bool MixedDoubles = false;
    std::array<bool, 6>
        Surfaces{}; // in the filter's order: hard, carpet, i.hard, grass, clay, acrylic
    bool DateMode = false;
    QDate DateFrom; // the pickers' days
    QDate DateTo;
    bool EveryYear = false;
    QList<bool> Years;                // the year boxes, "<2015" first
    std::array<bool, 8> Categories{}; // in the filter's order
    bool ResultAll = true;
    bool ResultWin = false;
    bool ResultRetired = false;
    bool ResultLoss = false;
    bool OrOpponents = false;
    int Opponent1 = 0; // indexes into OpponentCodes
    int Opponent2 = 0;
    bool NotOpponent1 = false;
    bool NotOpponent2 = false;
    int Place = 0; // index into PlaceCodes
    QString OddsAbove;
    QString OddsBelow;
    QChar DecimalSeparator = u',';
    int Round = 0;
    int FirstSet = 0;
};

// Which odds box a refused text came from.
enum class TOddsBox { None, Above, Below };

struct TPlayerFilterOutcome {
    int Message = 0; // language entry of the refusal; 0 when accepted
    TOddsBox BadOdds = TOddsBox::None;
    bool Accepted() const { return Message == 0; }
};

// OK's checks and writes, in order: a NOT on an opponent list at "ALL" (882)
// writes nothing; then the pair ids (Doubles without pairs 166, Mixed Doubles
// without mixed pairs 182), the surfaces, the years (years mode: interval 0 and
// 0) or the date range (unreadable 162, reversed 164, EveryYear written), the
// odds (797), then the rest of the block. A refusal leaves what was written so
// far. With no entry selected the pair lookup is skipped (no pairs) and
// nothing is refused for it: the window closes without a choice. The block's
// own date range follows the interval members.
TPlayerFilterOutcome WritePlayerFilter(const TPlayerFilterInput& input, TCustomADODataSet& dataSet,
                                       const QString& tourSuffix, TMatchFilter& block,
                                       double& intervalFrom, double& intervalTo);
