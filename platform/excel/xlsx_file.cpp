/*
 * Turns the in-memory workbook into an .xlsx file through libxlsxwriter, behind one exported
 * C-named function. For each cell, its effective format is flattened by resolve into a FileFormat
 * with plain RGB colours, and FormatOf turns that into a library format shared by equal cells;
 * then the value or link is written. Errors from single library calls are gathered in m_error and
 * raised only after the workbook is closed, while a workbook or sheet that cannot be made raises
 * at once. Either way the file at the path is removed on failure. Rows and columns count from 1 in
 * the model and from 0 in the library.
 */
#include "platform/excel/xlsx_file.h"

#include "platform/excel/excel.h"

#include <QFile>

#include <xlsxwriter.h>

#include <cmath>
#include <map>
#include <tuple>
#include <type_traits>

namespace {

// The spreadsheet's theme colour of links, for a linked cell without its own.
constexpr int linkColorRgb = 0x0563C1;
// The longest text a cell holds.
constexpr int maxCellText = 32767;

// Swaps the red and blue bytes, as the incoming colour has red lowest and the file wants it
// highest: 0x0000FF, pure red, becomes 0xFF0000. Bits above the low 24 are dropped.
int rgbOf(int tcolor) {
    return ((tcolor & 0xFF) << 16) | (tcolor & 0xFF00) | ((tcolor >> 16) & 0xFF);
}

// libxlsxwriter reads colour 0 as "unset", so black has its own value.
lxw_color_t lxwColor(int rgb) {
    return rgb == 0 ? lxw_color_t(LXW_COLOR_BLACK) : lxw_color_t(rgb);
}

// Weight picks between variants for solid and dashed lines; dotted, double and slanted lines have
// one form each. An unlisted style gives no border, and FormatOf then skips that side's colour as
// well.
uint8_t lxwBorderStyle(const ExcelBorder& b) {
    const bool heavy = b.Weight == xlMedium || b.Weight == xlThick;
    switch (b.LineStyle) {
    case xlContinuous:
        switch (b.Weight) {
        case xlHairline:
            return LXW_BORDER_HAIR;
        case xlMedium:
            return LXW_BORDER_MEDIUM;
        case xlThick:
            return LXW_BORDER_THICK;
        default:
            return LXW_BORDER_THIN;
        }
    case xlDash:
        return heavy ? LXW_BORDER_MEDIUM_DASHED : LXW_BORDER_DASHED;
    case xlDot:
        return LXW_BORDER_DOTTED;
    case xlDouble:
        return LXW_BORDER_DOUBLE;
    case xlDashDot:
        return heavy ? LXW_BORDER_MEDIUM_DASH_DOT : LXW_BORDER_DASH_DOT;
    case xlDashDotDot:
        return heavy ? LXW_BORDER_MEDIUM_DASH_DOT_DOT : LXW_BORDER_DASH_DOT_DOT;
    case xlSlantDashDot:
        return LXW_BORDER_SLANT_DASH_DOT;
    default:
        return LXW_BORDER_NONE;
    }
}

// General alignment has no case of its own: it ends in the default, and FormatOf then sets
// nothing.
uint8_t lxwAlignment(int alignment) {
    switch (alignment) {
    case xlLeft:
        return LXW_ALIGN_LEFT;
    case xlCenter:
        return LXW_ALIGN_CENTER;
    case xlRight:
        return LXW_ALIGN_RIGHT;
    case xlJustify:
        return LXW_ALIGN_JUSTIFY;
    case xlFill:
        return LXW_ALIGN_FILL;
    case xlCenterAcrossSelection:
        return LXW_ALIGN_CENTER_ACROSS;
    case xlDistributed:
        return LXW_ALIGN_DISTRIBUTED;
    default:
        return LXW_ALIGN_NONE;
    }
}

// A cell format with every colour resolved, as the file stores it; -1 and empty
// texts stand for the file's defaults.
struct FileFormat {
    QString NumberFormat;
    uint8_t Alignment = LXW_ALIGN_NONE;
    QString FontName;
    double FontSize = 0;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    int FontColor = -1;
    int Fill = -1;
    // The sides are indexed left, top, bottom, right; the setter tables in FormatOf must keep the
    // same order.
    std::array<uint8_t, 4> Border{};
    std::array<int, 4> BorderColor{-1, -1, -1, -1};

    // Every member, for comparing formats: a workbook asks for the format of
    // each cell, so the comparison builds no text.
    auto Members() const {
        // A member missing here would let two formats that differ only in it share one cached
        // library format. The tuple holds references, so it must not outlive the object.
        return std::tie(NumberFormat, Alignment, FontName, FontSize, Bold, Italic, Underline,
                        FontColor, Fill, Border, BorderColor);
    }
    bool operator<(const FileFormat& other) const { return Members() < other.Members(); }
    bool IsDefault() const {
        static const FileFormat standard;
        return Members() == standard.Members();
    }
};

FileFormat resolve(const ExcelWorkbook& book, const ExcelFormat& f, bool link) {
    FileFormat r;
    // "General" in any letter case stays an empty text, so such a format still equals the default
    // one and shares its cache entry.
    if (f.NumberFormat && f.NumberFormat->compare(QLatin1String("General"), Qt::CaseInsensitive))
        r.NumberFormat = *f.NumberFormat;
    r.Alignment = lxwAlignment(f.HorizontalAlignment.value_or(xlGeneral));
    r.FontName = f.FontName.value_or(QString());
    r.FontSize = f.FontSize.value_or(0);
    r.Bold = f.Bold.value_or(false);
    r.Italic = f.Italic.value_or(false);
    // The link look is only a fallback: an underline explicitly set to false stays off in a linked
    // cell.
    r.Underline = f.Underline.value_or(link);
    if (f.FontColor) {
        // A colour that resolves to nothing gives -1, the file's default, and does not fall back
        // to the link colour even in a linked cell.
        const int color = book.Resolve(*f.FontColor, -1);
        r.FontColor = color < 0 ? -1 : rgbOf(color);
    } else if (link) {
        r.FontColor = linkColorRgb;
    }
    if (f.Interior) {
        const int color = book.Resolve(*f.Interior, -1);
        r.Fill = color < 0 ? -1 : rgbOf(color);
    }
    for (size_t i = 0; i < 4; ++i) {
        if (!f.Borders[i])
            continue;
        r.Border[i] = lxwBorderStyle(*f.Borders[i]);
        if (f.Borders[i]->Color) {
            const int color = book.Resolve(*f.Borders[i]->Color, -1);
            r.BorderColor[i] = color < 0 ? -1 : rgbOf(color);
        }
    }
    return r;
}

// Serves for one Write call. It keeps a reference to the book, which must live as long as the
// writer.
class XlsxWriter {
public:
    XlsxWriter(const ExcelWorkbook& book, const QString& path) : m_book(book), m_path(path) {}

    void Write() {
        const QByteArray file = QFile::encodeName(m_path);
        m_wb = workbook_new(file.constData());
        if (!m_wb)
            throw EExcelCannotWrite(QStringLiteral("%1: the workbook cannot be made").arg(m_path));
        for (const ExcelWorksheet* sheet : m_book.WrittenSheets())
            WriteSheet(*sheet);
        // Closing writes the file and frees the workbook even when it reports an error, so it runs
        // despite earlier errors, and the pointer is cleared at once to keep the destructor from
        // closing twice.
        const lxw_error closed = workbook_close(m_wb);
        m_wb = nullptr;
        // The first failure is the one reported; the result of closing counts only when nothing
        // failed before.
        if (m_error == LXW_NO_ERROR)
            m_error = closed;
        if (m_error != LXW_NO_ERROR) {
            QFile::remove(m_path);
            // The message must hold the path exactly as it was given: WriteXlsxFile searches for
            // that text and puts the person's own file name in its place.
            throw EExcelCannotWrite(
                QStringLiteral("%1: %2").arg(m_path, QString::fromUtf8(lxw_strerror(m_error))));
        }
    }

    ~XlsxWriter() {
        if (m_wb) { // an exception left the workbook open: free it without a file
            // Freeing through this call also writes a file, hence the removal after it. Its result
            // is ignored because an exception is already on its way.
            workbook_close(m_wb);
            QFile::remove(m_path);
        }
    }

private:
    const ExcelWorkbook& m_book;
    QString m_path;
    lxw_workbook* m_wb = nullptr;
    lxw_error m_error = LXW_NO_ERROR;
    // The formats belong to the workbook and are freed with it, so these pointers are valid only
    // until it is closed.
    std::map<FileFormat, lxw_format*> m_formats;

    // Remembers the first error and lets the writing go on; Write raises it at the end.
    void Check(lxw_error error) {
        if (error != LXW_NO_ERROR && m_error == LXW_NO_ERROR)
            m_error = error;
    }

    // Returns null for the default format, which the library takes as "no format". Otherwise each
    // distinct format is made once and reused. Only settings that differ from the defaults are
    // passed on, so the library's own defaults hold for the rest.
    lxw_format* FormatOf(const FileFormat& f) {
        if (f.IsDefault())
            return nullptr;
        const auto cached = m_formats.find(f);
        if (cached != m_formats.end())
            return cached->second;
        lxw_format* format = workbook_add_format(m_wb);
        if (f.NumberFormat == u"@")
            format_set_num_format_index(format, 49); // the built-in text format
        else if (!f.NumberFormat.isEmpty())
            format_set_num_format(format, f.NumberFormat.toUtf8().constData());
        if (f.Alignment != LXW_ALIGN_NONE)
            format_set_align(format, f.Alignment);
        if (!f.FontName.isEmpty())
            format_set_font_name(format, f.FontName.toUtf8().constData());
        if (f.FontSize > 0)
            format_set_font_size(format, f.FontSize);
        if (f.Bold)
            format_set_bold(format);
        if (f.Italic)
            format_set_italic(format);
        if (f.Underline)
            format_set_underline(format, LXW_UNDERLINE_SINGLE);
        if (f.FontColor >= 0)
            format_set_font_color(format, lxwColor(f.FontColor));
        if (f.Fill >= 0) {
            // The background colour shows only with a pattern, and the solid one covers the whole
            // cell.
            format_set_pattern(format, LXW_PATTERN_SOLID);
            format_set_bg_color(format, lxwColor(f.Fill));
        }
        using SetStyle = void (*)(lxw_format*, uint8_t);
        using SetColor = void (*)(lxw_format*, lxw_color_t);
        static const SetStyle styles[4] = {format_set_left, format_set_top, format_set_bottom,
                                           format_set_right};
        static const SetColor colors[4] = {format_set_left_color, format_set_top_color,
                                           format_set_bottom_color, format_set_right_color};
        for (size_t i = 0; i < 4; ++i) {
            if (f.Border[i] != LXW_BORDER_NONE)
                styles[i](format, f.Border[i]);
            if (f.Border[i] != LXW_BORDER_NONE && f.BorderColor[i] >= 0)
                colors[i](format, lxwColor(f.BorderColor[i]));
        }
        m_formats.emplace(f, format);
        return format;
    }

    // Relies on the column map running in ascending order. With settings for columns 3 and 5, it
    // writes 1 to 2 as a gap, then 3, then 4 as a gap, then 5, and last 6 up to the final column.
    void WriteColumns(lxw_worksheet* ws, const ExcelWorksheet& sheet) {
        const ExcelFormat& sheetFormat = sheet.SheetFormat();
        lxw_format* standard = FormatOf(resolve(m_book, sheetFormat, false));
        const double standardWidth = sheet.StandardWidth();
        // Columns without settings need an entry only when the sheet's format or standard width
        // differs from what the file assumes anyway.
        const bool fillGaps = standard || standardWidth != ExcelStandardWidth;
        int next = 1; // first column not yet written
        auto gap = [&](int upTo) {
            // For neighbouring columns the range is empty, as next is already past upTo, and
            // nothing is written.
            if (fillGaps && next <= upTo)
                Check(worksheet_set_column(ws, lxw_col_t(next - 1), lxw_col_t(upTo - 1),
                                           standardWidth, standard));
        };
        for (const auto& [column, settings] : sheet.ColumnMap()) {
            gap(column - 1);
            const FileFormat f = resolve(m_book, sheetFormat.Over(settings.Format), false);
            Check(worksheet_set_column(ws, lxw_col_t(column - 1), lxw_col_t(column - 1),
                                       sheet.ColumnWidth(column), FormatOf(f)));
            next = column + 1;
        }
        gap(ExcelMaxColumns);
    }

    void WriteSheet(const ExcelWorksheet& sheet) {
        const QByteArray name = sheet.Name().toUtf8();
        lxw_worksheet* ws = workbook_add_worksheet(m_wb, name.constData());
        // The library returns null for a name it does not accept. The exception leaves the
        // workbook open, and the destructor cleans up.
        if (!ws)
            throw EExcelCannotWrite(
                QStringLiteral("%1: worksheet '%2' cannot be added").arg(m_path, sheet.Name()));
        WriteColumns(ws, sheet);
        const auto& links = sheet.HyperlinkMap();
        for (const auto& [key, cell] : sheet.CellMap()) {
            const auto [row, column] = key;
            const lxw_row_t r = lxw_row_t(row - 1);
            const lxw_col_t c = lxw_col_t(column - 1);
            const auto link = links.find(key);
            const bool linked = link != links.end();
            // The full effective format is needed here, because in the file a cell's format
            // replaces that of its column and is not merged with it.
            lxw_format* format =
                FormatOf(resolve(m_book, sheet.EffectiveFormat(row, column), linked));
            // A refused link is not passed to Check, so it does not fail the file; the cell falls
            // through to its plain value and keeps the link's look.
            if (linked && WriteLink(ws, r, c, link->second, cell, format))
                continue;
            WriteValue(ws, r, c, cell.Value, format);
        }
    }

    static QString CellText(const QVariant& value) {
        // Fifteen significant digits hide binary rounding: 0.1 + 0.2 reads 0.3.
        if (value.typeId() == QMetaType::Double)
            return QString::number(value.toDouble(), 'g', 15);
        return value.toString();
    }

    // A link the file cannot hold (too long, unknown kind) is written as its text.
    bool WriteLink(lxw_worksheet* ws, lxw_row_t r, lxw_col_t c, const ExcelHyperlink& link,
                   const ExcelCell& cell, lxw_format* format) {
        QString url = link.Address;
        static const char* const schemes[] = {"http://", "https://",  "ftp://",
                                              "mailto:", "internal:", "external:"};
        // An empty address counts as known so that it gets no prefix here and becomes a link
        // inside the workbook below.
        bool known = url.isEmpty();
        for (const char* scheme : schemes)
            known = known || url.startsWith(QLatin1String(scheme), Qt::CaseInsensitive);
        if (!known)
            url =
                (url.contains(u'@') ? QStringLiteral("mailto:") : QStringLiteral("http://")) + url;
        // Without an address the sub-address is a place in this workbook, so "Sheet2!A1" becomes
        // "internal:Sheet2!A1"; with one it is appended after "#".
        if (url.isEmpty())
            url = QStringLiteral("internal:") + link.SubAddress;
        else if (!link.SubAddress.isEmpty())
            url += u'#' + link.SubAddress;
        // The encoded texts are kept in named variables because the call below takes pointers into
        // them.
        const QByteArray u = url.toUtf8();
        const QByteArray text = CellText(cell.Value).left(maxCellText).toUtf8();
        const QByteArray tip = link.ScreenTip.toUtf8();
        // A null text makes the cell show the link itself, and a null tip leaves the tip out.
        return worksheet_write_url_opt(ws, r, c, u.constData(), format,
                                       text.isEmpty() ? nullptr : text.constData(),
                                       tip.isEmpty() ? nullptr : tip.constData()) == LXW_NO_ERROR;
    }

    void WriteValue(lxw_worksheet* ws, lxw_row_t r, lxw_col_t c, const QVariant& value,
                    lxw_format* format) {
        switch (value.typeId()) {
        case QMetaType::QString: {
            // The library refuses a longer text, and Check would turn that into a failure of the
            // whole file, so the text is cut first.
            const QString text = value.toString().left(maxCellText);
            if (text.isEmpty()) {
                // An empty cell is worth writing only for its format, such as a fill or border.
                if (format)
                    Check(worksheet_write_blank(ws, r, c, format));
                return;
            }
            Check(worksheet_write_string(ws, r, c, text.toUtf8().constData(), format));
            return;
        }
        case QMetaType::Double: {
            const double number = value.toDouble();
            // The file has no number for infinity or NaN, so such a cell is left out.
            if (std::isfinite(number))
                Check(worksheet_write_number(ws, r, c, number, format));
            return;
        }
        case QMetaType::Bool:
            Check(worksheet_write_boolean(ws, r, c, value.toBool() ? 1 : 0, format));
            return;
        case QMetaType::QDateTime: {
            // The file's date serial: days since 30 December 1899, the time as a fraction.
            const QDateTime when = value.toDateTime();
            // Noon on 1 January 2000 gives 36526 days plus 43200000 / 86400000, that is 36526.5.
            // It is stored as a plain number and shows as a date only through the cell's number
            // format.
            const double serial = double(QDate(1899, 12, 30).daysTo(when.date())) +
                                  when.time().msecsSinceStartOfDay() / 86400000.0;
            Check(worksheet_write_number(ws, r, c, serial, format));
            return;
        }
        default:
            // A cell without a value comes here and is written only to carry its format.
            if (format)
                Check(worksheet_write_blank(ws, r, c, format));
            return;
        }
    }
};

} // namespace

// C linkage keeps the exported name equal to the text in XlsxWriterEntry, by which the program
// looks it up. Exceptions pass through to WriteXlsxFile, which catches them.
extern "C" Q_DECL_EXPORT void VanteroWriteXlsxFile(const ExcelWorkbook& book, const QString& path) {
    XlsxWriter writer(book, path);
    writer.Write();
}

// The entry has the type the program calls it through.
static_assert(std::is_same_v<decltype(&VanteroWriteXlsxFile), XlsxWriterEntryFunction>);
