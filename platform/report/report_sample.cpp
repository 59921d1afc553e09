/*
 * Builds a fixed two-page landscape report in memory and, on request, has it saved as one picture
 * per page. The builder clears the caller's document, then fills each page through small helpers
 * for bands, two-row blocks and connector lines, which add to the page passed in and keep no
 * state. Positions are literal report units chosen to fit together, so moving a block means moving
 * the connector that meets it.
 */
#include "platform/report/report_sample.h"

#include "platform/report/report.h"
#include "platform/report/report_render.h"

namespace {

// Gives a page a 24-unit header and footer. The title and label are set as plain text, while the
// credit line turns tags on and so writes its ampersand as an entity.
void addBands(ReportPage& page, const QString& title, const QString& label) {
    ReportMemo& header = page.PageHeader().AddMemo();
    page.PageHeader().Height = 24;
    header.ClientAlign = true;
    header.Text = title;
    header.HAlign = ReportHAlign::Center;
    header.Font.Bold = true;
    header.Font.Size = 12;

    page.PageFooter().Height = 24;
    // The footer holds two memos, told apart by alignment: the label to the right, the credit in
    // the centre.
    ReportMemo& pageLabel = page.PageFooter().AddMemo();
    pageLabel.ClientAlign = true;
    pageLabel.Text = label + QStringLiteral("          ");
    pageLabel.HAlign = ReportHAlign::Right;
    pageLabel.Font.Size = 9;
    ReportMemo& credit = page.PageFooter().AddMemo();
    credit.ClientAlign = true;
    credit.AllowHTMLTags = true;
    credit.HAlign = ReportHAlign::Center;
    credit.Font.Size = 9;
    credit.Text = QStringLiteral("<b>Sample report &amp; layout check          "
                                 "<font color=blue><u>example.org</u></font></b>");
}

// A block of two framed boxes with a two-line mark beside it, and a caption
// above it when one is given.
void addBlock(ReportPage& page, int x, int y, const QString& upper, const QString& lower,
              const QString& mark1, const QString& mark2, const QString& caption = {}) {
    const int w = 160;
    if (!caption.isEmpty()) {
        ReportMemo& memo = page.AddMemo(x, y - 17, w, 17, caption);
        memo.Font.Size = 9;
    }
    for (int side = 0; side < 2; ++side) {
        // The rows are 17 units apart and 17 high, so both frames share the line at y + 17, the
        // height at which connectors meet a block.
        ReportMemo& name = page.AddMemo(x, y + 17 * side, w, 17, side == 0 ? upper : lower);
        name.Font.Size = 9;
        name.Frame.Sides = ReportFrame::All;
        name.WordWrap = false;
        // Marks start one unit right of the box and one unit down, clear of its frame lines. They
        // end at x + 274, so columns 275 apart (28, 303, 578) do not overlap.
        ReportMemo& mark =
            page.AddMemo(x + w + 1, y + 1 + 17 * side, 113, 17, side == 0 ? mark1 : mark2);
        mark.Font.Name = QStringLiteral("Courier New");
        mark.Font.Size = 9;
        mark.AllowHTMLTags = true;
        mark.WordWrap = false;
    }
}

// Joins the block at (x, y) to the one `spacing` below it and leads on to the next column. With x
// 28, y 34 and spacing 44, lines at heights 51 and 95 run from 189 to 295, a vertical joins them,
// and a stub at height 73 ends at 303.
void addConnector(ReportPage& page, int x, int y, int spacing) {
    const int xv = x + 160 + 107;
    const QColor blue(Qt::blue);
    page.AddLine(x + 161, y + 17, xv - x - 161, 0).Color = blue;
    page.AddLine(x + 161, y + spacing + 17, xv - x - 161, 0).Color = blue;
    page.AddLine(xv, y + 17, 0, spacing).Color = blue;
    page.AddLine(xv, y + spacing / 2 + 17, 8, 0).Color = blue;
}

} // namespace

void BuildSampleReport(ReportDocument& report) {
    report.Clear();
    report.Title = QStringLiteral("Sample report");
    report.Author = QStringLiteral("Vantero");
    report.Subject = QStringLiteral("Vantero PDF export");
    report.Creator = QStringLiteral("Vantero");

    ReportPage& first = report.AddPage();
    first.Orientation = ReportOrientation::Landscape;
    first.LeftMargin = first.RightMargin = 0;
    first.TopMargin = first.BottomMargin = 3;
    // The page number is a literal, so an inserted page needs the later labels changed by hand.
    addBands(first, QStringLiteral("Sample report - blocks and lines"), QStringLiteral("1"));
    const QString names[] = {
        QStringLiteral("Åsa Øberg-Lindqvist"), QStringLiteral("José Núñez"),
        QStringLiteral("Zoë Brontë"),          QStringLiteral("Mirko Šimić"),
        QStringLiteral("Ana Ivanović"),        QStringLiteral("Jiří Novák"),
        QStringLiteral("Chloé Dubois"),        QStringLiteral("Björn Åkesson")};
    // Blocks start at 34, 78, 122 and 166, each taking two consecutive names; four blocks use up
    // all eight.
    for (int k = 0; k < 4; ++k) {
        const int y = 44 * k + 34;
        addBlock(first, 28, y, names[2 * k], names[2 * k + 1], QStringLiteral("6 7<sup>7</sup> 6"),
                 QStringLiteral("4 6<sup>5</sup> 1"));
        // Even blocks start a pair: 0 joins 1, and 2 joins 3.
        if (k % 2 == 0)
            addConnector(first, 28, y, 44);
    }
    // The top is 56 because 56 + 17 = 73, where the first connector's stub arrives; likewise 144 +
    // 17 = 161 for the second.
    addBlock(first, 303, 56, QStringLiteral("Å. Øberg-Lindqvist"), QStringLiteral("M. Šimić"),
             QStringLiteral("6 6"), QStringLiteral("3 2"));
    addBlock(first, 303, 144, QStringLiteral("J. Novák"), QStringLiteral("B. Åkesson"),
             QStringLiteral("none"), QString());
    addBlock(first, 578, 100, QStringLiteral("Å. Øberg-Lindqvist"), QStringLiteral("J. Novák"),
             QStringLiteral("6<sup>8 </sup> 6"), QStringLiteral("7<sup>10</sup> 2"),
             QStringLiteral("Caption:"));

    // A panel of memo properties: alignments, fills, frames and wrapping.
    const struct {
        ReportHAlign h;
        ReportVAlign v;
        const char* text;
    } cells[] = {{ReportHAlign::Left, ReportVAlign::Top, "Left, top"},
                 {ReportHAlign::Center, ReportVAlign::Center, "Centre, centre"},
                 {ReportHAlign::Right, ReportVAlign::Bottom, "Right, bottom"}};
    for (int i = 0; i < 3; ++i) {
        ReportMemo& memo =
            first.AddMemo(28 + 180 * i, 320, 170, 50, QString::fromUtf8(cells[i].text));
        memo.HAlign = cells[i].h;
        memo.VAlign = cells[i].v;
        memo.Frame.Sides = ReportFrame::All;
        memo.Frame.Color = QColor(0, 0, 128);
        memo.Fill = QColor(0xE8, 0xF0, 0xFF);
    }
    // WordWrap is not set here, so the wrapping shown rests on the memo's default.
    ReportMemo& wrapped =
        first.AddMemo(28, 390, 350, 60,
                      QStringLiteral("A memo with word wrap on breaks its text into "
                                     "lines at the blanks so that no line runs past "
                                     "its right edge."));
    wrapped.Frame.Sides = ReportFrame::Left | ReportFrame::Bottom;
    wrapped.Frame.Color = Qt::red;
    ReportMemo& styled =
        first.AddMemo(398, 390, 320, 60,
                      QStringLiteral("<b>Bold</b>, <i>italic</i>, <u>underlined</u>, "
                                     "x<sup>2</sup>, H<sub>2</sub>O and "
                                     "<font color=\"#008000\">green</font>"));
    styled.AllowHTMLTags = true;
    styled.Font.Size = 11;
    styled.Font.Color = QColor(64, 64, 64);

    ReportPage& second = report.AddPage();
    second.Orientation = ReportOrientation::Landscape;
    second.LeftMargin = second.RightMargin = 0;
    second.TopMargin = second.BottomMargin = 3;
    addBands(second, QStringLiteral("Sample report - blocks and lines"), QStringLiteral("2"));
    for (int k = 0; k < 2; ++k) {
        const int y = 44 * k + 34;
        // Names are taken from the end backwards: 7 and 6, then 5 and 4.
        addBlock(second, 28, y, names[7 - 2 * k], names[6 - 2 * k], QStringLiteral("7 6"),
                 QStringLiteral("5 4 end"));
    }
    addConnector(second, 28, 34, 44);
    addBlock(second, 303, 56, QStringLiteral("B. Åkesson"), QStringLiteral("J. Novák"),
             QStringLiteral("n/a"), QString());
}

QStringList SaveSampleReportScreens(const QString& folder, double scale) {
    ReportDocument report;
    BuildSampleReport(report);
    return SaveReportPageImages(report, folder, QStringLiteral("report"), scale);
}
