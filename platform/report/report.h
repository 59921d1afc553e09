#pragma once
// A printable report built at run time: A4 pages in either orientation, each with
// an optional page header and page footer band, and on the pages and bands memo
// objects (a framed, filled box of text) and line objects. The model only holds
// what is built; report_render.h draws it and report_export.h writes it out.
//
// Positions and sizes are report units, 96 to the inch (3.77953 to the
// millimetre), measured from the top-left corner of the page's printable area
// (inside the margins). Margins are millimetres.

#include <QColor>
#include <QFont>
#include <QList>
#include <QRect>
#include <QString>

#include <deque>
#include <stdexcept>

inline constexpr double ReportUnitsPerMm = 96.0 / 25.4;

// A failing build, render or export, with its reason.
class EReportError : public std::runtime_error {
public:
    explicit EReportError(const QString& message)
        : std::runtime_error(message.toStdString()), Message(message) {}
    QString Message;
};

enum class ReportOrientation { Portrait, Landscape };
enum class ReportHAlign { Left, Right, Center };
enum class ReportVAlign { Top, Bottom, Center };

struct ReportFont {
    QString Name = QStringLiteral("Arial");
    double Size = 10; // points
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    QColor Color = Qt::black;

    // The font for drawing; the named face resolves to an installed
    // metric-compatible family through the desktop's font configuration.
    QFont ToQFont() const;
};

// The sides of an object's frame and their colour; no side is drawn by default.
struct ReportFrame {
    enum Side { Left = 1, Top = 2, Right = 4, Bottom = 8, All = 15 };
    int Sides = 0;
    QColor Color = Qt::black;
};

// A box of text. A memo of a band with `ClientAlign` fills the band whatever its
// own place and size.
struct ReportMemo {
    int Left = 0, Top = 0, Width = 0, Height = 0;
    QString Text;
    ReportFont Font;
    QColor Fill; // invalid: transparent
    ReportFrame Frame;
    ReportHAlign HAlign = ReportHAlign::Left;
    ReportVAlign VAlign = ReportVAlign::Top;
    // The text may hold the tags <b>, <i>, <u>, <sup>, <sub>, <font color=...> and
    // <br>; other tags are left out and their text kept.
    bool AllowHTMLTags = false;
    bool WordWrap = true;
    bool ClientAlign = false;

    QRect Bounds() const { return QRect(Left, Top, Width, Height); }
};

// A horizontal, vertical or slanting line from (Left, Top) to
// (Left + Width, Top + Height), drawn in the frame colour.
struct ReportLine {
    int Left = 0, Top = 0, Width = 0, Height = 0;
    QColor Color = Qt::black;
};

// A page header or footer band: a strip of the page's full printable width at
// its top or bottom, with its own memos placed from the band's top-left corner.
struct ReportBand {
    int Height = 0;
    std::deque<ReportMemo> Memos;

    ReportMemo& AddMemo();
};

class ReportPage {
public:
    ReportOrientation Orientation = ReportOrientation::Portrait;
    // Millimetres, none on a new page. They belong to the paper as it lies: a
    // change of orientation leaves each margin on its side.
    double LeftMargin = 0, TopMargin = 0, RightMargin = 0, BottomMargin = 0;

    // The page header and footer bands; created on first use, each page has at
    // most one of each.
    ReportBand& PageHeader();
    ReportBand& PageFooter();
    const ReportBand* Header() const { return m_hasHeader ? &m_header : nullptr; }
    const ReportBand* Footer() const { return m_hasFooter ? &m_footer : nullptr; }

    ReportMemo& AddMemo();
    ReportMemo& AddMemo(int left, int top, int width, int height, const QString& text = {});
    ReportLine& AddLine(int left, int top, int width, int height);

    const std::deque<ReportMemo>& Memos() const { return m_memos; }
    const std::deque<ReportLine>& Lines() const { return m_lines; }

    // The A4 paper in this orientation, in millimetres and in report units.
    QSizeF PaperSizeMm() const;
    QSizeF PaperSizeUnits() const { return PaperSizeMm() * ReportUnitsPerMm; }
    // The printable area (paper less margins) in whole report units.
    QSize PrintableSize() const;
    // Where the header and footer bands stand in the printable area.
    QRect HeaderRect() const;
    QRect FooterRect() const;
    // A band memo's rectangle on the page: its own place moved by the band's
    // corner, or the whole band when it is client-aligned.
    QRect BandMemoRect(const ReportMemo& memo, const QRect& band) const;

private:
    ReportBand m_header, m_footer;
    bool m_hasHeader = false, m_hasFooter = false;
    std::deque<ReportMemo> m_memos;
    std::deque<ReportLine> m_lines;
};

class ReportDocument {
public:
    // Document properties written into a PDF.
    QString Title, Author, Subject, Creator;

    ReportPage& AddPage();
    // Removes every page.
    void Clear() { m_pages.clear(); }
    int PageCount() const { return int(m_pages.size()); }
    ReportPage& Page(int index) { return m_pages.at(index); } // from 0
    const ReportPage& Page(int index) const { return m_pages.at(index); }

private:
    std::deque<ReportPage> m_pages;
};

// One stretch of a memo's text in one style.
struct ReportTextRun {
    QString Text;
    bool Bold = false, Italic = false, Underline = false;
    bool Superscript = false, Subscript = false;
    QColor Color; // invalid: the memo's font colour
    bool SameStyleAs(const ReportTextRun& other) const {
        return Bold == other.Bold && Italic == other.Italic && Underline == other.Underline &&
               Superscript == other.Superscript && Subscript == other.Subscript &&
               Color == other.Color;
    }
    friend bool operator==(const ReportTextRun&, const ReportTextRun&) = default;
};
using ReportTextLine = QList<ReportTextRun>;

// Appends the text in the style of `style` to the line, joining it to the last
// run when that has the same style.
void AppendReportText(ReportTextLine& line, const ReportTextRun& style, const QString& text);

// The memo's text as lines of styled runs: its line breaks (and <br> with tags
// allowed) split lines; with tags allowed, the known tags set the style of the
// text they enclose and character references (&amp; &lt; &gt; &quot; &nbsp;
// &#NN;) become their characters.
QList<ReportTextLine> ReportTextLines(const ReportMemo& memo);
// The memo's text as a person reads it: tags left out, lines joined by "\n".
QString ReportPlainText(const ReportMemo& memo);
