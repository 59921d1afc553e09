/*
 * Turns values into rows of digit cells and places those rows on score boards. A number or text
 * first becomes a list of picture names, which the counter stores; the cells are put together from
 * the shared digit pictures only when the counter is painted or its picture is asked for. Both
 * kinds of board pass their values on to counters they own as child widgets. The small board keeps
 * the width of its digits until its creator calls FitCaption.
 */
#include "panels/display_board.h"

#include "panels/digit_pictures.h"
#include "platform/ui/color.h"
#include "platform/ui/screen_picture.h"

#include <QLabel>
#include <QPainter>

#include <algorithm>

// With three cells, 0 becomes "000" and shows blank, blank, 0, while 1234 shows 1, 2, 3. The text
// is never shorter than the counter, so the list always has one name for each cell.
QStringList DisplayNumberCells(int value, int digits) {
    QString text = QString::asprintf("%0*d", digits, value);
    // The minus sign goes in front of the zeros; bring it next to the digits.
    if (text.size() > 1 && text[0] == u'-' && text[1] == u'0')
        std::swap(text[0], text[1]);
    QStringList cells;
    bool significant = false;
    for (int i = 0; i < digits && i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'0' && !significant && i < digits - 1) {
            cells << QStringLiteral("SPACE");
            continue;
        }
        cells << DigitPictureName(c);
        // A minus counts as significant too, so zeros after it are drawn: -5 in four cells is
        // "-005", then "0-05", and shows blank, minus, 0, 5.
        if (c != u'0')
            significant = true;
    }
    return cells;
}

QStringList DisplayTextCells(const QString& text, int digits) {
    QStringList cells;
    for (int i = 0; i < digits; ++i) {
        const QString name = i < text.size() ? DigitPictureName(text[i]) : QStringLiteral("SPACE");
        cells << (HasDigitPicture(name) ? name : QStringLiteral("SPACE"));
    }
    return cells;
}

// The sum and the product are 64-bit so that large counts do not overflow. The upper share is cut
// to a whole number and the lower one is the remainder, so the two add up to 100: 2 and 1 give 66
// and 34. A zero sum returns early because it would be the divisor.
QString PercentHint(int upper, int lower) {
    const qint64 sum = qint64(upper) + lower;
    if (sum == 0)
        return QString();
    const qint64 share = qint64(upper) * 100 / sum;
    return QStringLiteral("%1% - %2%").arg(share).arg(100 - share);
}

// ---------------------------------------------------------------------------

TDisplay::TDisplay(QWidget* parent, int left, int top, int digits)
    : QWidget(parent), Digits(digits),
      // Drawn at the screen's ratio: sharp cells at 200 %.
      m_ratio(PictureRatio(this)) {
    setGeometry(left, top, DigitCellWidth * digits, DigitCellHeight);
}

void TDisplay::SetValue(int value) {
    DrawCells(DisplayNumberCells(value, Digits));
}

void TDisplay::SetValue(const QString& text) {
    DrawCells(DisplayTextCells(text, Digits));
}

// Only records the names and asks for a repaint; several values set in a row cost one drawing,
// that of the last.
void TDisplay::DrawCells(const QStringList& names) {
    m_cells = names;
    m_drawn = false;
    update();
}

QImage TDisplay::Picture() const {
    // Most counters are built hidden and get several values before they are
    // first shown: the cells are drawn when the picture is first needed.
    if (m_picture.isNull())
        m_picture = RatioImage(QSize(DigitCellWidth * Digits, DigitCellHeight), m_ratio,
                               QImage::Format_ARGB32, Qt::transparent);
    if (!m_drawn) {
        // The old picture is not cleared first: the cell pictures are opaque and each new list
        // fills the whole row. Before the first value m_drawn is true, so this is skipped and the
        // picture stays transparent.
        QPainter painter(&m_picture);
        for (int i = 0; i < m_cells.size(); ++i)
            painter.drawImage(QPoint(DigitCellWidth * i, 0),
                              DigitPicture(m_cells[i], m_picture.devicePixelRatio()));
        m_drawn = true;
    }
    return m_picture;
}

void TDisplay::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), Picture());
}

// ---------------------------------------------------------------------------

TBoard::TBoard(QWidget* parent, int left, int top, int color, const QString& caption, int digits,
               bool showPercent)
    : BevelPanel(parent) {
    setVisible(false);
    setGeometry(left, top, DigitCellWidth * digits + 14, 80);
    SetPanelColor(ColorFromTColor(color));
    SetBevels(Bevel::Raised, Bevel::Lowered);
    SetSingleBorder(true);
    SetCaption(caption);
    Display1 = new TDisplay(this, 5, 5, digits);
    Display2 = new TDisplay(this, 5, 50, digits);
    Display1->setObjectName(QStringLiteral("Display1"));
    Display2->setObjectName(QStringLiteral("Display2"));
    // Set on the counters themselves rather than through the board's SetValue, so a new board has
    // no hint until its creator gives it values.
    Display1->SetValue(0);
    Display2->SetValue(0);
    ShowPercent = showPercent;
}

void TBoard::SetValue(int upper, int lower) {
    Display1->SetValue(upper);
    Display2->SetValue(lower);
    if (ShowPercent)
        setToolTip(PercentHint(upper, lower));
}

void TBoard::SetValue(const QString& upper, const QString& lower) {
    Display1->SetValue(upper);
    Display2->SetValue(lower);
    if (!ShowPercent)
        return;
    // Both texts must be whole numbers, blanks around them aside. If either is not, the hint is
    // emptied, so that shares of earlier values do not remain beside the new texts.
    bool upperOk = false;
    bool lowerOk = false;
    const int a = upper.trimmed().toInt(&upperOk);
    const int b = lower.trimmed().toInt(&lowerOk);
    setToolTip(upperOk && lowerOk ? PercentHint(a, b) : QString());
}

void TBoard::SetColor(int color) {
    SetPanelColor(ColorFromTColor(color));
}

// ---------------------------------------------------------------------------

TSmallBoard::TSmallBoard(QWidget* parent, int left, int top, int color, const QString& caption,
                         int pixelsPerInch, int digits)
    : BevelPanel(parent), m_digitsWidth(DigitCellWidth * digits) {
    // Whole-number division makes the size grow in steps: 96 dpi gives 0, 120 gives 1 and 240
    // gives 2, for heights of 36, 41 and 46 pixels. The label's height, its font and the counter's
    // top use the same k and must change together.
    const int k = pixelsPerInch / 120;
    setVisible(false);
    CaptionLabel = new QLabel(caption, this);
    CaptionLabel->setTextFormat(Qt::PlainText);
    CaptionLabel->setObjectName(QStringLiteral("CaptionLabel"));
    CaptionLabel->setAlignment(Qt::AlignCenter);
    QFont font = CaptionLabel->font();
    font.setPixelSize(9 + 4 * k); // fits the label's fixed height
    CaptionLabel->setFont(font);
    // As wide as the digits until FitCaption widens it to a longer caption.
    setGeometry(left, top, m_digitsWidth + 6, 36 + 5 * k);
    CaptionLabel->setGeometry(3, 2, width() - 6, 11 + 5 * k);
    SetPanelColor(ColorFromTColor(color));
    SetBevels(Bevel::Raised, Bevel::Lowered);
    Display = new TDisplay(this, 3, 14 + 5 * k, digits);
    Display->setObjectName(QStringLiteral("Display"));
    Display->SetValue(0);
}

bool TSmallBoard::FitCaption() {
    const QString caption = CaptionLabel->text();
    // m_fitted is needed beside the text: an empty caption equals the initial m_fittedCaption and
    // would otherwise pass as already fitted.
    if (m_fitted && caption == m_fittedCaption)
        return false;
    m_fitted = true;
    m_fittedCaption = caption;
    // As wide as the digits, or as the caption where that is longer; the digits
    // stay centred under it.
    const int captionWidth = CaptionLabel->fontMetrics().horizontalAdvance(caption) + 2;
    // The 6 is a margin of 3 pixels on each side, as in the constructor. Three digits are 45 wide;
    // with a captionWidth of 60 the board becomes 66 wide and the counter moves to x = 10. With a
    // short caption the width is 51 and the counter stays at 3.
    const int fitted = std::max(m_digitsWidth, captionWidth) + 6;
    if (fitted == width())
        return false;
    resize(fitted, height());
    CaptionLabel->resize(fitted - 6, CaptionLabel->height());
    Display->move((fitted - m_digitsWidth) / 2, Display->y());
    return true;
}

void TSmallBoard::SetValue(int value) {
    Display->SetValue(value);
}

void TSmallBoard::SetValue(const QString& text) {
    Display->SetValue(text);
}

void TSmallBoard::SetColor(int color) {
    SetPanelColor(ColorFromTColor(color));
}
