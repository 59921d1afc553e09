/*
 * Creates the window's labels, panels, buttons, grids and charts with common settings, so the form
 * code only places and fills them. Each maker passes the parent on, and Qt deletes the widget with
 * it; the name becomes the object name. FitHeadButtons is a later step over finished buttons.
 */
#include "headtohead/head_widgets.h"

#include "platform/chart/chart.h"
#include "platform/ui/string_grid.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>

#include <algorithm>

QLabel* MakeHeadLabel(QWidget* parent, const char* name, bool bold) {
    auto* label = new QLabel(parent);
    // Keeps Qt from reading a text that looks like markup as rich text.
    label->setTextFormat(Qt::PlainText);
    label->setObjectName(QLatin1String(name));
    if (bold) {
        QFont font = label->font();
        font.setBold(true);
        label->setFont(font);
    }
    return label;
}

QLabel* MakeHeadValuePanel(QWidget* parent, const char* name) {
    QLabel* label = MakeHeadLabel(parent, name);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    label->setAlignment(Qt::AlignCenter);
    label->setMargin(2);
    return label;
}

QFrame* MakeHeadPanel(QWidget* parent, const char* name) {
    auto* panel = new QFrame(parent);
    panel->setObjectName(QLatin1String(name));
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setFrameShadow(QFrame::Sunken);
    return panel;
}

QGroupBox* MakeHeadGroupBox(QWidget* parent, const char* name) {
    auto* box = new QGroupBox(parent);
    box->setObjectName(QLatin1String(name));
    return box;
}

QPushButton* MakeHeadButton(QWidget* parent, const char* name) {
    auto* button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    return button;
}

// Widens the push buttons at any depth below the window so that their captions fit. It measures
// the present text and icon, so it has to run after these are set and again when they change. The
// minimum width only grows, so a shorter caption later does not shrink a button.
void FitHeadButtons(QWidget* window) {
    for (QPushButton* button : window->findChildren<QPushButton*>()) {
        const QStyle* style = button->style();
        // The & marks the shortcut letter and is not drawn, so "&Close" is measured as "Close".
        // The removal works on a copy, leaving the caption alone.
        int needed = button->fontMetrics().horizontalAdvance(QString(button->text()).remove(u'&')) +
                     2 * style->pixelMetric(QStyle::PM_ButtonMargin) +
                     2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth) + 4;
        // An icon adds its width and a gap of 4, so one 16 wide needs 20 more.
        if (!button->icon().isNull())
            needed += button->iconSize().width() + 4;
        button->setMinimumWidth(std::max(button->minimumWidth(), needed));
    }
}

QToolButton* MakeHeadToolButton(QWidget* parent, const char* name) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setAutoRaise(true);
    return button;
}

TStringGrid* MakeHeadGrid(QWidget* parent, const char* name, int cols, int rows, int tag) {
    auto* grid = new TStringGrid(parent);
    grid->setObjectName(QLatin1String(name));
    grid->SetColCount(cols);
    grid->SetRowCount(rows);
    // With no fixed rows or columns, row 0 is already data and grid rows match list indexes
    // directly.
    grid->SetFixedCols(0);
    grid->SetFixedRows(0);
    grid->SetOptions(goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine | goRowSelect |
                     goColSizing | goThumbTracking);
    grid->SetDefaultRowHeight(16);
    grid->Tag = tag;
    return grid;
}

TChart* MakeHeadChart(QWidget* parent, const char* name) {
    auto* chart = new TChart(parent);
    chart->setObjectName(QLatin1String(name));
    // Keeps a layout from squeezing the chart below this size.
    chart->setMinimumSize(160, 120);
    return chart;
}
