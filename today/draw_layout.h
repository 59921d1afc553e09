#pragma once
// The draw window's picture as plain functions of the draw's data: the match
// box with its names and score, and the bracket with its round bands, surface
// frame, boxes and connector lines. Pixels, y growing downwards.

#include "core/color_settings.h"
#include "today/draw_data.h"

#include <QColor>
#include <QFont>
#include <QLine>
#include <QList>
#include <QRect>
#include <QSize>
#include <QString>

#include <vector>

class Canvas;

// How match boxes are drawn.
struct TDrawBoxStyle {
    bool Doubles = false;
    int LargeFonts = 0; // lifts names by 2 pixels and score figures by 1
    QColor WinCol = Qt::white;
    QColor LoseCol = Qt::white;
};

// The fonts of the picture: names and score figures, tie-break points.
QFont DrawNameFont();
QFont DrawTieBreakFont();

// A box's width: full names in the first column of a main draw and in every
// qualifying box, short names further right (x > 80).
int MatchBoxWidth(int x, bool mainDraw, bool doubles);
// The name as a box shows it: the short name in a later main-draw column,
// else with its seed mark "(seed) " when the seed is above "0".
QString MatchBoxName(const QString& name, const QString& seed, int x, bool mainDraw);
// The name cut with an ellipsis so that it stays narrower than the box.
QString FitMatchBoxName(Canvas& canvas, const QString& name, const QFont& font, int width);

// One text of a box's score, placed from the score's origin (the box's right
// edge plus 2, the upper name's line less the large-fonts lift).
struct TScoreMark {
    int Dx = 0, Dy = 0;
    QString Text;
    bool TieBreak = false;
};
// Sets one beside the other, 12 pixels a set and 8 more for each tie-break:
// the games of the upper side over those of the lower side, the tie-break
// points beside the set in small figures, a word (ret., w/o, bye) on the upper
// line ending the score. A token without "-" is shown as it is.
QList<TScoreMark> MatchBoxScore(const QString& result);

// One match box at (x, y), the top-left point of the upper name.
void DrawMatch(Canvas& canvas, int x, int y, const QString& name1, const QString& name2,
               const QString& result, const QString& seed1, const QString& seed2, bool mainDraw,
               const TDrawBoxStyle& style);

struct TDrawBand {
    QRect Rect;
    QColor Color;
};

struct TDrawBox {
    int X = 0, Y = 0;
    TDrawMatch Match;
};

// The bracket as it is painted.
struct TDrawPicture {
    bool Valid = false; // false: the rows give no bracket
    bool MainDraw = true;
    int Rounds = 0;
    QSize Size;
    std::vector<TDrawBand> Bands;
    std::vector<QRect> Frame;
    QColor FrameColor;
    std::vector<TDrawBox> Boxes;
    std::vector<QLine> Lines; // each from one point to the other, both drawn
};

// Column c's box origin and the box of place n in it (main draw geometry).
int DrawColumnX(int column, bool doubles);
int DrawRowY(int column, int place);

TDrawPicture LayoutDrawPicture(const TDrawData& data, const TColorSettings& colors);

// Paints the picture and, when it is narrower than the picture, the footer
// text centred at its bottom.
void PaintDrawPicture(const TDrawPicture& picture, Canvas& canvas, const TDrawBoxStyle& style,
                      const QString& footer);
