#include "browser/main_grid.h"

#include "core/code_tables.h"
#include "core/player_names.h"
#include "platform/ui/canvas.h"
#include "platform/ui/color.h"

#include <QFont>

#include <array>

namespace {

constexpr int kBlack = 0x000000;
constexpr int kBtnFace = int(0x8000000F);

// The colours of the rounds 1 to 12; the rubbers 13 to 17 take the team
// competitions' category colour.
int roundColor(int code, const TColorSettings& c) {
    const int colors[] = {0,           c.Q1Col,     c.Q2Col,     c.QCol,     c.FirstCol,
                          c.SecondCol, c.ThirdCol,  c.FourthCol, c.RobinCol, c.F4Col,
                          c.F2Col,     c.BronzeCol, c.FCol};
    return code <= 12 ? colors[code] : c.Rang5Col;
}

int categoryColor(QChar digit, const TColorSettings& c, int fallback) {
    const int colors[] = {c.Rang0Col, c.Rang1Col, c.Rang2Col, c.Rang3Col,
                          c.Rang4Col, c.Rang5Col, c.Rang6Col};
    if (digit < u'0' || digit > u'6')
        return fallback;
    return colors[digit.unicode() - u'0'];
}

// A pair as its partners' short names; any other name as it is.
QString shortPairOr(const QString& name) {
    QString first, second;
    if (!SplitPair(name, first, second))
        return name;
    return ShortName(first) + u'/' + ShortName(second);
}

// Whether a cell names the player (or pair) whole: the cell itself, one side of
// "A & B", or one partner of a pair, each without its seeding mark. A name inside
// a longer name ("Bo Dane" in "Bo Danek") is another player. An empty name
// occurs nowhere.
bool occursIn(const QString& name, const QString& text) {
    if (name.isEmpty())
        return false;
    const bool namesPair = name.contains(u'/');
    for (const QString& side : text.split(QStringLiteral(" & "))) {
        const QString whole = DropSeedMark(side.trimmed());
        if (whole == name)
            return true;
        if (namesPair)
            continue;
        for (const QString& partner : whole.split(u'/'))
            if (DropSeedMark(partner.trimmed()) == name)
                return true;
    }
    return false;
}

// The colour the cell's text and place give it (the first rule that applies).
int backgroundOf(const QString& text, int col, int row, const TMainGridView& view) {
    if (const int surface = SurfaceCodeOfName(text))
        return SurfaceColor(surface, view.Colors);
    if (const int round = RoundCodeOfName(text))
        return roundColor(round, view.Colors);
    if (row == 0)
        return kMainGridHeaderColor;

    // Told by id where the row has them: two players of one name, or a name
    // inside a longer one, are then never mistaken for each other.
    if (col <= 1 && view.RowSides[size_t(col)] >= 0) {
        const int side = view.RowSides[size_t(col)];
        if (view.ViewMode == 1 && side == 1)
            return col == 0 ? view.Colors.WinCol : view.Colors.LoseCol;
        if (view.ViewMode == 3 && side == 1)
            return view.Colors.Pla1Col;
        if (view.ViewMode == 3 && side == 2)
            return view.Colors.Pla2Col;
        return kMainGridWhite;
    }
    // The names compared: pairs in their short form, and a single player's
    // name short when the cell holds a pair.
    QString n1 = shortPairOr(view.PlayerName);
    const QString n2 = shortPairOr(view.H2HName1);
    const QString n3 = shortPairOr(view.H2HName2);
    QString c = text;
    QString first, second;
    if (SplitPair(text, first, second)) {
        c = ShortName(first) + u'/' + ShortName(second);
        if (!view.PlayerName.contains(u'/'))
            n1 = ShortName(view.PlayerName);
    }
    if (view.ViewMode == 1 && col == 0 && occursIn(n1, c))
        return view.Colors.WinCol;
    if (view.ViewMode == 1 && col == 1 && occursIn(n1, c))
        return view.Colors.LoseCol;
    if (view.ViewMode == 3 && occursIn(n2, c))
        return view.Colors.Pla1Col;
    if (view.ViewMode == 3 && occursIn(n3, c))
        return view.Colors.Pla2Col;
    return kMainGridWhite;
}

} // namespace

TMainGridCellLook MainGridCellLook(const QString& text, int col, int row, bool selected,
                                   const QString& loserCell, const TMainGridView& view) {
    TMainGridCellLook look;
    look.Text = text;
    look.Background = backgroundOf(text, col, row, view);
    if (row != 0 && !text.isEmpty()) {
        if (col == 2) {
            look.Background = categoryColor(text.back(), view.Colors, look.Background);
            look.Text.chop(1);
        } else if (col == 3) {
            if (text.back() == u'g')
                look.Background = kMainGridWhite;
            else if (text.back() == u't')
                look.Background = kMainGridTourDateColor;
            look.Text.chop(1);
        } else if (col == 6 &&
                   (text.contains(u"ret") || text.contains(u"w/o") || text.contains(u"def"))) {
            // A match that the card's player lost this way stands out.
            const QString name =
                view.CardName.contains(u'/') ? ShortPairName(view.CardName) : view.CardName;
            const bool cardLost = view.RowSides[1] >= 0 ? view.RowSides[1] == 1
                                                        : occursIn(name, loserCell);
            if (cardLost)
                look.Background = view.Colors.RetCol;
        }
    }
    look.Fill = look.Background;
    look.TextColor = kBlack;
    if (selected) {
        look.Frame = true;
        if (view.ContrCursor) {
            look.Fill = view.Colors.CursorCol;
            look.TextColor = kMainGridWhite;
        }
    }
    return look;
}

void DrawMainGridCell(Canvas& canvas, const QRect& rect, const TMainGridCellLook& look,
                      const QFont& font, int cursorColor) {
    canvas.fillRect(rect, ColorFromTColor(look.Fill));
    canvas.drawText(rect.topLeft() + QPoint(2, 2), look.Text, font,
                    ColorFromTColor(look.TextColor));
    if (look.Frame)
        canvas.frameRect(rect, ColorFromTColor(cursorColor));
    // The cell's right edge, on the grid line that follows it.
    const int right = rect.x() + rect.width();
    canvas.drawLine(QPoint(right, rect.top()), QPoint(right, rect.y() + rect.height()),
                    ColorFromTColor(kBtnFace));
}

bool WantsRankingHint(int col, const QString& cellText, bool showHints, bool ratingInHint) {
    return (col == 0 || col == 1) && !cellText.contains(u'/') && showHints && ratingInHint;
}

QString MainGridHintText(const QString& cellText, int col, const QString& rankingPart) {
    QString hint = cellText;
    if (!rankingPart.isEmpty())
        hint += QStringLiteral(", ") + rankingPart;
    if (col == 2 || col == 3)
        hint.chop(1);
    return hint;
}

bool ShowsMainGridHint(int col, int textWidth, int colWidth, const QString& cellText,
                       const QString& hintText) {
    if (col < 0 || col == 3 || col == 7)
        return false;
    return textWidth > colWidth - 3 || ((col == 0 || col == 1) && hintText != cellText);
}
