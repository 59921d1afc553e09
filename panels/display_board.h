#pragma once
// Digit counters and the score boards built from them. Windows create them at run
// time: a board is built hidden and its creator shows it and sets its values.
//   TDisplay     a row of 15 x 20 digit cells showing a number or a short text
//   TBoard       a captioned panel with two counters (for example won above lost)
//                and, on request, a hint with their shares in per cent
//   TSmallBoard  a captioned panel with one counter, sized by the screen's dpi

#include "panels/bevel_panel.h"

#include <QImage>
#include <QStringList>
#include <QWidget>

class QLabel;

// Picture names of the cells that show a number: the value written with at least
// `digits` characters, zero-padded after a minus sign; one leading zero in front of
// the sign changes places with it ("-05" shows as blank, minus, 5); leading zeros
// are blank cells except in the last cell; a value wider than the counter shows
// its leading characters.
QStringList DisplayNumberCells(int value, int digits);
// Picture names of the cells that show a text, one character a cell: a blank, a
// missing character (a text shorter than the counter) and a character without a
// picture show an empty cell.
QStringList DisplayTextCells(const QString& text, int digits);
// The hint of a board: the upper count's share and the lower count's share in
// whole per cent ("66% - 34%"); empty when both are 0.
QString PercentHint(int upper, int lower);

class TDisplay : public QWidget {
    Q_OBJECT
public:
    // A counter of `digits` cells at (left, top) on the parent; it shows nothing
    // until a value is set.
    TDisplay(QWidget* parent, int left, int top, int digits);

    const int Digits;

    void SetValue(int value);
    void SetValue(const QString& text);

    // Picture names of the cells as last drawn; empty before the first value.
    QStringList Cells() const { return m_cells; }
    // The cells as the counter shows them; transparent before the first value.
    QImage Picture() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const qreal m_ratio;
    QStringList m_cells;
    mutable QImage m_picture;
    mutable bool m_drawn = true;
    void DrawCells(const QStringList& names);
};

class TBoard : public BevelPanel {
    Q_OBJECT
public:
    // A hidden board of 15 x digits + 14 by 80 pixels in the colour (a colour
    // value 0x00BBGGRR), its caption between the two counters, both showing 0.
    TBoard(QWidget* parent, int left, int top, int color, const QString& caption, int digits,
           bool showPercent);

    TDisplay* Display1; // upper counter
    TDisplay* Display2; // lower counter
    bool ShowPercent;

    void SetValue(int upper, int lower);
    // Texts as the counters' text form shows them; with the percentage hint on, a
    // text that is not a whole number leaves the hint empty.
    void SetValue(const QString& upper, const QString& lower);
    void SetColor(int color);
    QString Hint() const { return toolTip(); }
};

class TSmallBoard : public BevelPanel {
    Q_OBJECT
public:
    // A hidden board with one counter of `digits` cells under its caption; its
    // height grows with every 120 pixels per inch of the creating window.
    TSmallBoard(QWidget* parent, int left, int top, int color, const QString& caption,
                int pixelsPerInch, int digits);

    TDisplay* Display;
    QLabel* CaptionLabel;

    void SetValue(int value);
    void SetValue(const QString& text);
    void SetColor(int color);

    // Widens the board to its caption where the caption is longer than the
    // digits (and narrows it back), once for each caption; true when the width
    // changed. The caption's small font is loaded here rather than when the
    // board is made: a start shows no board, and loading a font at another
    // size is a part of every start's time.
    bool FitCaption();

private:
    int m_digitsWidth;
    bool m_fitted = false;
    QString m_fittedCaption; // the caption the width was last fitted to
};
