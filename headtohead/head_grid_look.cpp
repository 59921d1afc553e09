/*
 * Turns the text of a grid cell into its colours and drawn text, and into the hint shown over it.
 * Both look functions first ask codeColour for a surface or round name and fall back to player
 * colours only when it finds none. Nothing is kept between calls, so a result depends on the
 * arguments alone.
 */
#include "headtohead/head_grid_look.h"

#include "core/code_tables.h"

namespace {

// Surface names, then round names 1 to 12; false when the text is neither.
bool codeColour(const QString& text, const TColorSettings& colors, int& colour) {
    // A code of 0 means the text is no such name. When both lookups fail, colour is left untouched
    // and the caller's default background stays.
    if (const int surface = SurfaceCodeOfName(text)) {
        colour = SurfaceColor(surface, colors);
        return true;
    }
    if (const int round = RoundCodeOfName(text, 12)) {
        colour = RoundColor(round, colors);
        return true;
    }
    return false;
}

} // namespace

// Cuts the last character whatever it is, so it is only for columns that carry a marker. The empty
// case is split off because chopped needs at least one character.
QString WithoutMarker(const QString& text) {
    return text.isEmpty() ? text : text.chopped(1);
}

TGridCellLook HeadListCellLook(const QString& text, int col, bool subjectCell,
                               const TColorSettings& colors) {
    TGridCellLook look;
    look.Text = text;
    if (!codeColour(text, colors, look.Background) && subjectCell) {
        if (col == 0)
            look.Background = colors.WinCol;
        else if (col == 1)
            look.Background = colors.LoseCol;
    }
    if (col == 2)
        ApplyCategoryMarker(look, colors);
    // Copied last, once no later step can change the background.
    look.Fill = look.Background;
    return look;
}

TGridCellLook PairListCellLook(const QString& text, int col, int side,
                               const TColorSettings& colors) {
    TGridCellLook look;
    look.Text = text;
    if (!codeColour(text, colors, look.Background) && (col == 0 || col == 1)) {
        if (side == 1)
            look.Background = colors.Pla1Col;
        else if (side == 2)
            look.Background = colors.Pla2Col;
    }
    if (col == 2)
        ApplyCategoryMarker(look, colors);
    // The letter sets the background and is then cut from the drawn text. Any other ending is cut
    // too but leaves the background as it was.
    if (col == 3 && !text.isEmpty()) {
        if (text.back() == u'g')
            look.Background = 0xFFFFFF;
        else if (text.back() == u't')
            look.Background = 0xDCDCDC;
        look.Text.chop(1);
    }
    look.Fill = look.Background;
    return look;
}

QString HeadListHint(const QString& score, const QString& tournament, const QString& cell, int col,
                     bool doubles, const QString& fullName, const QString& rank) {
    // A row without a score gets no hint, even if a rank is given.
    if (score.isEmpty())
        return {};
    QString hint = score + QStringLiteral("  (") + tournament + u')';
    if (doubles && (col == 0 || col == 1))
        hint = fullName;
    // A rank replaces the text chosen above, a team's full name included, but does not bring back
    // a hint that is empty.
    if (!rank.isEmpty() && !hint.isEmpty())
        hint = cell + QStringLiteral(", ") + rank;
    return hint;
}

TPairHint PairListHint(const QString& cell, int col, bool doubles, const QString& fullName,
                       const QString& rank, int textWidth, int colWidth) {
    TPairHint hint;
    const bool name = col == 0 || col == 1;
    hint.Text = col == 2 || col == 3 ? WithoutMarker(cell) : cell;
    if (doubles && name)
        hint.Text = fullName;
    if (!rank.isEmpty())
        hint.Text = cell + QStringLiteral(", ") + rank;
    // A text exactly as wide as its column needs no hint: 80 in 80 shows none, 81 in 80 does.
    hint.Show = colWidth < textWidth || (doubles && name) || !rank.isEmpty();
    if (!hint.Show)
        hint.Text.clear();
    return hint;
}
