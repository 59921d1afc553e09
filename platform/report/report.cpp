/*
 * Builds report pages from text boxes, lines and bands, works out where the bands lie, and turns
 * the marked-up text of a memo into styled runs. The adding methods return references through
 * which the caller fills in the new element. ReportTextLines() walks once through a memo's text
 * and hands plain pieces and tags to a RunBuilder, which keeps the current style and the stack of
 * open tags. ReportPlainText() uses the same walk and drops the styles, so both split a text into
 * the same lines.
 */
#include "platform/report/report.h"

#include <QRegularExpression>

#include <cmath>

QFont ReportFont::ToQFont() const {
    QFont font(Name);
    // Qt needs a point size above zero; zero or a negative size becomes 10.
    font.setPointSizeF(Size > 0 ? Size : 10);
    font.setBold(Bold);
    font.setItalic(Italic);
    font.setUnderline(Underline);
    return font;
}

ReportMemo& ReportBand::AddMemo() {
    return Memos.emplace_back();
}

// The call itself switches the header on, even if nothing is added to it; until then HeaderRect()
// has no height. PageFooter() does the same for the footer.
ReportBand& ReportPage::PageHeader() {
    m_hasHeader = true;
    return m_header;
}

ReportBand& ReportPage::PageFooter() {
    m_hasFooter = true;
    return m_footer;
}

ReportMemo& ReportPage::AddMemo() {
    return m_memos.emplace_back();
}

ReportMemo& ReportPage::AddMemo(int left, int top, int width, int height, const QString& text) {
    ReportMemo& memo = m_memos.emplace_back();
    memo.Left = left;
    memo.Top = top;
    memo.Width = width;
    memo.Height = height;
    memo.Text = text;
    return memo;
}

ReportLine& ReportPage::AddLine(int left, int top, int width, int height) {
    ReportLine& line = m_lines.emplace_back();
    line.Left = left;
    line.Top = top;
    line.Width = width;
    line.Height = height;
    return line;
}

// A4 in millimetres, with the sides swapped for landscape.
QSizeF ReportPage::PaperSizeMm() const {
    return Orientation == ReportOrientation::Portrait ? QSizeF(210, 297) : QSizeF(297, 210);
}

QSize ReportPage::PrintableSize() const {
    const QSizeF paper = PaperSizeMm();
    // Rounded down, so that the area never reaches into the margins by part of a unit.
    return QSize(int(std::floor((paper.width() - LeftMargin - RightMargin) * ReportUnitsPerMm)),
                 int(std::floor((paper.height() - TopMargin - BottomMargin) * ReportUnitsPerMm)));
}

QRect ReportPage::HeaderRect() const {
    return QRect(0, 0, PrintableSize().width(), m_hasHeader ? m_header.Height : 0);
}

QRect ReportPage::FooterRect() const {
    const QSize size = PrintableSize();
    const int height = m_hasFooter ? m_footer.Height : 0;
    // The footer stands on the lower edge: with a printable height of 1000 and a footer of 80 it
    // begins at 920.
    return QRect(0, size.height() - height, size.width(), height);
}

// An aligned memo fills the band and its own bounds are ignored. Otherwise they count from the
// band's corner: a memo at (5, 3) in a band at (0, 920) lands at (5, 923).
QRect ReportPage::BandMemoRect(const ReportMemo& memo, const QRect& band) const {
    if (memo.ClientAlign)
        return band;
    return memo.Bounds().translated(band.topLeft());
}

ReportPage& ReportDocument::AddPage() {
    return m_pages.emplace_back();
}

namespace {

// The character a reference stands for; an unknown reference stays as written.
QString decodeEntity(const QString& name) {
    if (name.startsWith(u'#')) {
        bool ok = false;
        // "#x41" is read as hexadecimal and "#65" as decimal, and both give "A". Without digits
        // the conversion fails and ok stays false.
        const uint code = name.size() > 1 && (name[1] == u'x' || name[1] == u'X')
                              ? name.mid(2).toUInt(&ok, 16)
                              : name.mid(1).toUInt(&ok, 10);
        // Zero, surrogates and values above 0x10FFFF are no characters of their own, so such a
        // reference stays as written.
        if (ok && code > 0 && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF)) {
            const char32_t c = code;
            return QString::fromUcs4(&c, 1);
        }
        return QStringLiteral("&") + name + u';';
    }
    static const QList<std::pair<QString, QString>> named = {
        {QStringLiteral("amp"), QStringLiteral("&")},
        {QStringLiteral("lt"), QStringLiteral("<")},
        {QStringLiteral("gt"), QStringLiteral(">")},
        {QStringLiteral("quot"), QStringLiteral("\"")},
        {QStringLiteral("apos"), QStringLiteral("'")},
        {QStringLiteral("nbsp"), QString(QChar(0xA0))},
    };
    for (const auto& [key, value] : named)
        if (name.compare(key, Qt::CaseInsensitive) == 0)
            return value;
    return QStringLiteral("&") + name + u';';
}

// The colour of a <font> tag's color attribute; invalid when it has none.
QColor fontTagColor(const QString& attributes) {
    static const QRegularExpression color(
        QStringLiteral(R"re(color\s*=\s*(?:"([^"]*)"|'([^']*)'|([^\s>]+)))re"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = color.match(attributes);
    if (!match.hasMatch())
        return QColor();
    // Only one of the three groups, for double, single or no quotes, takes part in a match; an
    // empty value leaves all three empty and gives no colour.
    for (int i = 1; i <= 3; ++i)
        if (!match.captured(i).isEmpty())
            return QColor(match.captured(i).trimmed());
    return QColor();
}

class RunBuilder {
public:
    // Starts with one empty line, so Lines.last() is valid from the beginning and an empty text
    // still has one line.
    QList<ReportTextLine> Lines{ReportTextLine()};

    void Append(const QString& text) {
        if (text.isEmpty())
            return;
        AppendReportText(Lines.last(), m_style, text);
    }
    // The style and the open tags stay as they are, so bold text goes on in bold on the next line.
    void BreakLine() { Lines.append(ReportTextLine()); }

    // Gets what stands between the angle brackets, such as "b", "/b" or "br/". Tags of unknown
    // names vanish from the text without any effect.
    void Tag(const QString& tag) {
        static const QRegularExpression shape(QStringLiteral(R"(^(/?)\s*([A-Za-z]+)(.*)$)"),
                                              QRegularExpression::DotMatchesEverythingOption);
        const QRegularExpressionMatch match = shape.match(tag.trimmed());
        if (!match.hasMatch())
            return;
        const bool closing = !match.captured(1).isEmpty();
        const QString name = match.captured(2).toLower();
        if (name == QStringLiteral("br")) {
            BreakLine();
            return;
        }
        static const QStringList known = {QStringLiteral("b"),   QStringLiteral("i"),
                                          QStringLiteral("u"),   QStringLiteral("sup"),
                                          QStringLiteral("sub"), QStringLiteral("font")};
        if (!known.contains(name))
            return;
        if (closing) {
            // Closes the innermost open tag of that name and what was opened inside it.
            for (qsizetype i = m_open.size() - 1; i >= 0; --i) {
                if (m_open[i].first != name)
                    continue;
                // In "<b><i>x</b>y" the closing tag brings back the style from before <b>, so y is
                // plain. The open <i> is dropped too, and a later </i> finds nothing to close.
                m_style = m_open[i].second;
                m_open.resize(i);
                break;
            }
            return;
        }
        // Saves the style before the tag changes it. A font tag without a usable colour is saved
        // as well, so that its closing tag does not close an outer one.
        m_open.append({name, m_style});
        if (name == QStringLiteral("b"))
            m_style.Bold = true;
        else if (name == QStringLiteral("i"))
            m_style.Italic = true;
        else if (name == QStringLiteral("u"))
            m_style.Underline = true;
        else if (name == QStringLiteral("sup"))
            m_style.Superscript = true, m_style.Subscript = false;
        else if (name == QStringLiteral("sub"))
            m_style.Subscript = true, m_style.Superscript = false;
        else if (const QColor color = fontTagColor(match.captured(3)); color.isValid())
            m_style.Color = color;
    }

private:
    // Serves as a style only: its Text stays empty, and AppendReportText() fills in the text of a
    // copy.
    ReportTextRun m_style;
    QList<std::pair<QString, ReportTextRun>> m_open;
};

} // namespace

void AppendReportText(ReportTextLine& line, const ReportTextRun& style, const QString& text) {
    if (text.isEmpty())
        return;
    // Text of the same style extends the last run, so "a<b></b>b" gives the single run "ab".
    if (!line.isEmpty() && line.last().SameStyleAs(style)) {
        line.last().Text += text;
        return;
    }
    ReportTextRun run = style;
    run.Text = text;
    line.append(run);
}

QList<ReportTextLine> ReportTextLines(const ReportMemo& memo) {
    RunBuilder builder;
    const QString& text = memo.Text;
    // Text waiting for the current style. It must be flushed before a tag or a line break is
    // handled, or it would get the new style or land on the wrong line.
    QString pending;
    auto flush = [&] {
        builder.Append(pending);
        pending.clear();
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // Skipped, so "\r\n" makes one line break and not two.
        if (c == u'\r')
            continue;
        if (c == u'\n') {
            flush();
            builder.BreakLine();
            continue;
        }
        if (memo.AllowHTMLTags && c == u'<') {
            const qsizetype end = text.indexOf(u'>', i + 1);
            // Without a closing bracket further on, the "<" stays in the text as a plain
            // character.
            if (end > i) {
                flush();
                builder.Tag(text.mid(i + 1, end - i - 1));
                i = end;
                continue;
            }
        }
        if (memo.AllowHTMLTags && c == u'&') {
            const qsizetype end = text.indexOf(u';', i + 1);
            // Takes names of 1 to 9 characters: in "&amp;" the semicolon is 4 places on. An
            // ampersand with no semicolon close behind it is plain text.
            if (end > i + 1 && end - i <= 10) {
                // The decoded character is not scanned again, so "&lt;b&gt;" shows as "<b>" and
                // does not start bold text.
                pending += decodeEntity(text.mid(i + 1, end - i - 1));
                i = end;
                continue;
            }
        }
        pending += c;
    }
    flush();
    return builder.Lines;
}

QString ReportPlainText(const ReportMemo& memo) {
    QStringList lines;
    for (const ReportTextLine& line : ReportTextLines(memo)) {
        QString text;
        for (const ReportTextRun& run : line)
            text += run.Text;
        lines.append(text);
    }
    return lines.join(u'\n');
}
