/*
 * Holds workbooks in memory: sheets with sparse maps of cells, columns and links, which ranges
 * read and change. A range keeps a pointer to its sheet, and fonts, interiors and borders work
 * through a range, so the sheet must outlive them. Formats live on three levels, sheet, column and
 * cell, where the narrower level wins; Apply writes to one level and EffectiveFormat merges them.
 * Workbooks, sheets, rows, columns and palette entries count from 1, and values outside the
 * accepted ones throw EExcelError.
 */
#include "platform/excel/excel.h"

#include "platform/ui/color.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>

namespace {

// The edge of a border index as the format stores it: left, top, bottom, right.
int edgeSlot(int edge) {
    switch (edge) {
    case xlEdgeLeft:
        return 0;
    case xlEdgeTop:
        return 1;
    case xlEdgeBottom:
        return 2;
    case xlEdgeRight:
        return 3;
    default:
        // Throwing here lets callers use the function as a plain check of the index too, as
        // Borders does.
        throw EExcelError(QStringLiteral("Unknown border index %1").arg(edge));
    }
}

void checkWeight(int weight) {
    if (weight != xlHairline && weight != xlThin && weight != xlMedium && weight != xlThick)
        throw EExcelError(QStringLiteral("Unknown border weight %1").arg(weight));
}

void checkLineStyle(int style) {
    static const int styles[] = {xlContinuous, xlDash,       xlDot,          xlDouble,
                                 xlDashDot,    xlDashDotDot, xlSlantDashDot, xlLineStyleNone};
    for (int s : styles)
        if (s == style)
            return;
    throw EExcelError(QStringLiteral("Unknown border line style %1").arg(style));
}

void checkAlignment(int alignment) {
    static const int values[] = {
        xlGeneral,    xlLeft, xlCenter, xlRight, xlJustify, xlFill, xlCenterAcrossSelection,
        xlDistributed};
    for (int v : values)
        if (v == alignment)
            return;
    throw EExcelError(QStringLiteral("Unknown horizontal alignment %1").arg(alignment));
}

// Only the exact format "@" counts. SetValue then leaves digits as text.
bool isTextFormat(const ExcelFormat& format) {
    return format.NumberFormat && *format.NumberFormat == u"@";
}

// A format that was never set counts as General, so a date written there may choose its own.
bool isGeneralFormat(const ExcelFormat& format) {
    return !format.NumberFormat ||
           format.NumberFormat->compare(QLatin1String("General"), Qt::CaseInsensitive) == 0;
}

// The palette as the spreadsheet ships it, in red-green-blue notation.
constexpr int defaultPaletteRgb[ExcelPaletteSize] = {
    0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0xFF00FF, 0x00FFFF,
    0x800000, 0x008000, 0x000080, 0x808000, 0x800080, 0x008080, 0xC0C0C0, 0x808080,
    0x9999FF, 0x993366, 0xFFFFCC, 0xCCFFFF, 0x660066, 0xFF8080, 0x0066CC, 0xCCCCFF,
    0x000080, 0xFF00FF, 0xFFFF00, 0x00FFFF, 0x800080, 0x800000, 0x008080, 0x0000FF,
    0x00CCFF, 0xCCFFFF, 0xCCFFCC, 0xFFFF99, 0x99CCFF, 0xFF99CC, 0xCC99FF, 0xFFCC99,
    0x3366FF, 0x33CCCC, 0x99CC00, 0xFFCC00, 0xFF9900, 0xFF6600, 0x666699, 0x969696,
    0x003366, 0x339966, 0x003300, 0x333300, 0x993300, 0x993366, 0x333399, 0x333333,
};

} // namespace

// ---------------------------------------------------------------------------
// Colours and formats

ExcelColor ExcelColor::FromIndex(int index) {
    // The two special indices are taken before the range check, which accepts palette positions
    // only.
    if (index == xlColorIndexNone)
        return {Kind::None, 0};
    if (index == xlColorIndexAutomatic)
        return {Kind::Automatic, 0};
    if (index < 1 || index > ExcelPaletteSize)
        throw EExcelError(QStringLiteral("Colour index %1 is not in the palette").arg(index));
    return {Kind::Index, index};
}

// Starts from this format and lets each property set in the other win. Bold at size 10 under a
// format that sets only size 12 gives bold at size 12. A border edge is taken whole, so weight,
// style and colour of one edge never come from two levels.
ExcelFormat ExcelFormat::Over(const ExcelFormat& over) const {
    ExcelFormat f = *this;
    auto take = [](auto& mine, const auto& theirs) {
        if (theirs)
            mine = theirs;
    };
    take(f.NumberFormat, over.NumberFormat);
    take(f.HorizontalAlignment, over.HorizontalAlignment);
    take(f.FontName, over.FontName);
    take(f.FontSize, over.FontSize);
    take(f.Bold, over.Bold);
    take(f.Italic, over.Italic);
    take(f.Underline, over.Underline);
    take(f.FontColor, over.FontColor);
    take(f.Interior, over.Interior);
    for (size_t i = 0; i < f.Borders.size(); ++i)
        take(f.Borders[i], over.Borders[i]);
    return f;
}

bool ExcelFormat::IsEmpty() const {
    return *this == ExcelFormat();
}

const std::array<int, ExcelPaletteSize>& ExcelDefaultPalette() {
    static const std::array<int, ExcelPaletteSize> palette = [] {
        std::array<int, ExcelPaletteSize> p{};
        for (int i = 0; i < ExcelPaletteSize; ++i) {
            const int rgb = defaultPaletteRgb[i];
            p[size_t(i)] = TColorFromRgb(rgb >> 16, rgb >> 8, rgb);
        }
        return p;
    }();
    return palette;
}

// Accepts an optional sign, digits and one dot or comma as the decimal mark. "1,5" gives 1.5 and
// ".5" gives 0.5, while "1e5" and "1.234,5" stay text. A lone comma is never a thousands mark:
// "1,234" gives 1.234.
std::optional<double> SpreadsheetNumber(const QString& text) {
    static const QRegularExpression number(QStringLiteral("^[+-]?(\\d+([.,]\\d*)?|[.,]\\d+)$"));
    const QString t = text.trimmed();
    if (!number.match(t).hasMatch())
        return std::nullopt;
    // Leading zeros count as digits too, so a 16-digit account number stays text whatever it
    // begins with.
    int digits = 0;
    for (QChar c : t)
        if (c.isDigit())
            ++digits;
    if (digits > 15)
        return std::nullopt; // the spreadsheet keeps 15 digits; more would change the figure
    QString plain = t;
    plain.replace(u',', u'.');
    bool ok = false;
    const double value = plain.toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

// ---------------------------------------------------------------------------
// Ranges

ExcelRange::ExcelRange(ExcelWorksheet* sheet, Kind kind, int row1, int col1, int row2, int col2)
    : m_sheet(sheet), m_kind(kind), m_row1(qMin(row1, row2)), m_col1(qMin(col1, col2)),
      m_row2(qMax(row1, row2)), m_col2(qMax(col1, col2)) {
    // The corners were put in order above, so Range(5, 3, 2, 1) means rows 2 to 5 and columns 1 to
    // 3, and testing the smallest and largest values covers all four.
    if (m_row1 < 1 || m_row2 > ExcelMaxRows || m_col1 < 1 || m_col2 > ExcelMaxColumns)
        throw EExcelError(
            QStringLiteral("Cell %1, %2 is outside the worksheet").arg(row1).arg(col1));
}

// Counted in 64 bits so that a huge block cannot overflow and slip under the limit. 100,000 rows
// by 50 columns, exactly five million, still pass.
void ExcelRange::CheckBlockSize() const {
    // Each cell of a block is kept on its own; properties of whole columns or of
    // all cells are kept once for them.
    if (qint64(m_row2 - m_row1 + 1) * (m_col2 - m_col1 + 1) > 5'000'000)
        throw EExcelError(QStringLiteral("A block of more than five million cells is too large"));
}

// Runs `set` on the level the range stands for and `clear` on the narrower levels inside it.
// Without clearing, an old cell value would hide the new one: if cell (3, 2) is bold and column 2
// is then set to not bold, the cell's own Bold is removed and the column's value shows through.
// Other properties of the cell stay.
void ExcelRange::Apply(const std::function<void(ExcelFormat&)>& set,
                       const std::function<void(ExcelFormat&)>& clear) const {
    ExcelWorksheet& s = *m_sheet;
    switch (m_kind) {
    case Kind::Cells:
        CheckBlockSize();
        // Looking a cell up with [] creates it, so formatting a block leaves stored cells without
        // a value. WrittenSheets therefore tests values and not mere presence.
        for (int r = m_row1; r <= m_row2; ++r)
            for (int c = m_col1; c <= m_col2; ++c)
                set(s.m_cells[{r, c}].Format);
        break;
    case Kind::Columns:
        for (int c = m_col1; c <= m_col2; ++c)
            set(s.m_columns[c].Format);
        // Goes through the stored cells, not the rows of the columns, so the cost follows what the
        // sheet holds.
        for (auto& [key, cell] : s.m_cells)
            if (key.second >= m_col1 && key.second <= m_col2)
                clear(cell.Format);
        break;
    case Kind::All:
        set(s.m_sheetFormat);
        for (auto& [column, settings] : s.m_columns)
            clear(settings.Format);
        for (auto& [key, cell] : s.m_cells)
            clear(cell.Format);
        break;
    }
}

// Sets one property of the range and clears it on the levels above.
#define EXCEL_SET(member, value)                                                                   \
    Apply([&](ExcelFormat& f) { f.member = (value); },                                             \
          [&](ExcelFormat& f) { f.member = std::nullopt; })

// Changes one outer edge of the block, not the lines between its cells: the left edge of rows 2 to
// 4, columns 2 to 5 touches cells (2, 2), (3, 2) and (4, 2). Each change starts from the border in
// effect, so weight, style and colour set one after another add up.
void ExcelRange::ApplyEdge(int edge, const std::function<void(ExcelBorder&)>& change) const {
    // Rejects an unknown edge before any cell is touched, which leaves only top and bottom for the
    // default branch below.
    const size_t slot = size_t(edgeSlot(edge));
    if (m_kind != Kind::Cells)
        throw EExcelError(QStringLiteral("Borders are set on blocks of cells only"));
    auto changeCell = [&](int r, int c) {
        const ExcelFormat effective = m_sheet->EffectiveFormat(r, c);
        ExcelCell& cell = m_sheet->m_cells[{r, c}];
        ExcelBorder border = effective.Borders[slot].value_or(ExcelBorder());
        change(border);
        cell.Format.Borders[slot] = border;
    };
    switch (edge) {
    case xlEdgeLeft:
    case xlEdgeRight:
        for (int r = m_row1; r <= m_row2; ++r)
            changeCell(r, edge == xlEdgeLeft ? m_col1 : m_col2);
        break;
    default:
        for (int c = m_col1; c <= m_col2; ++c)
            changeCell(edge == xlEdgeTop ? m_row1 : m_row2, c);
        break;
    }
}

// Writes the same value into each cell of the block, converted by its type. Numeric text and all
// listed number types end up as double. The number format has to be set first where it matters:
// "007" stays text under "@", but becomes 7 under any other format.
void ExcelRange::SetValue(const QVariant& value) const {
    if (m_kind != Kind::Cells)
        throw EExcelError(QStringLiteral("Values are written into blocks of cells only"));
    CheckBlockSize();
    for (int r = m_row1; r <= m_row2; ++r)
        for (int c = m_col1; c <= m_col2; ++c) {
            // Asked for each cell, because a text or date format may come from the column or the
            // sheet and differ within the block.
            const ExcelFormat effective = m_sheet->EffectiveFormat(r, c);
            ExcelCell& cell = m_sheet->m_cells[{r, c}];
            switch (value.typeId()) {
            // An invalid QVariant empties the cell but leaves its format in place.
            case QMetaType::UnknownType:
                cell.Value = QVariant();
                break;
            case QMetaType::QString: {
                const QString text = value.toString();
                const std::optional<double> number =
                    isTextFormat(effective) ? std::nullopt : SpreadsheetNumber(text);
                cell.Value = number ? QVariant(*number) : QVariant(text);
                break;
            }
            case QMetaType::Bool:
                cell.Value = value.toBool();
                break;
            case QMetaType::Int:
            // As double, whole numbers are exact up to 2 to the power of 53.
            case QMetaType::UInt:
            case QMetaType::LongLong:
            case QMetaType::ULongLong:
            case QMetaType::Double:
            case QMetaType::Float:
                cell.Value = value.toDouble();
                break;
            case QMetaType::QDate:
            case QMetaType::QDateTime: {
                // A plain date becomes the start of that day, so both kinds are stored as
                // QDateTime. Midnight gets the short format and 14:30 the one with the time; a
                // format other than General, also one from the column or sheet, is left alone.
                const QDateTime when = value.typeId() == QMetaType::QDate
                                           ? value.toDate().startOfDay()
                                           : value.toDateTime();
                cell.Value = when;
                // A date gets a date format, as the spreadsheet gives it.
                if (isGeneralFormat(effective))
                    cell.Format.NumberFormat = when.time() == QTime(0, 0)
                                                   ? QStringLiteral("dd.mm.yyyy")
                                                   : QStringLiteral("dd.mm.yyyy hh:mm:ss");
                break;
            }
            // Other types are stored as their text and, unlike strings, are not tried as numbers.
            default:
                cell.Value = value.toString();
                break;
            }
        }
}

// Reads the top left cell only, whatever the size of the range; a cell that was never written
// gives an invalid QVariant.
QVariant ExcelRange::Value() const {
    return m_sheet->Value(m_row1, m_col1);
}

// Answers for the first cell or first column and does not look for differences within the range. A
// column range leaves out formats set on single cells.
ExcelFormat ExcelRange::Format() const {
    switch (m_kind) {
    case Kind::Cells:
        return m_sheet->EffectiveFormat(m_row1, m_col1);
    case Kind::Columns: {
        const auto it = m_sheet->m_columns.find(m_col1);
        return it == m_sheet->m_columns.end() ? m_sheet->m_sheetFormat
                                              : m_sheet->m_sheetFormat.Over(it->second.Format);
    }
    case Kind::All:
        break;
    }
    return m_sheet->m_sheetFormat;
}

void ExcelRange::SetNumberFormat(const QString& format) const {
    EXCEL_SET(NumberFormat, format);
}

QString ExcelRange::NumberFormat() const {
    return Format().NumberFormat.value_or(QStringLiteral("General"));
}

void ExcelRange::SetHorizontalAlignment(int alignment) const {
    checkAlignment(alignment);
    EXCEL_SET(HorizontalAlignment, alignment);
}

int ExcelRange::HorizontalAlignment() const {
    return Format().HorizontalAlignment.value_or(xlGeneral);
}

// Width belongs to columns, so a block of cells changes the full columns it touches.
void ExcelRange::SetColumnWidth(double width) const {
    if (width < 0 || width > 255)
        throw EExcelError(QStringLiteral("Column width %1 is out of range").arg(width));
    // Widths set on single columns would win over the standard width in ColumnWidth, so they are
    // dropped here.
    if (m_kind == Kind::All) {
        m_sheet->m_standardWidth = width;
        for (auto& [column, settings] : m_sheet->m_columns)
            settings.Width.reset();
        return;
    }
    for (int c = m_col1; c <= m_col2; ++c)
        m_sheet->m_columns[c].Width = width;
}

double ExcelRange::ColumnWidth() const {
    return m_sheet->ColumnWidth(m_col1);
}

ExcelFont ExcelRange::Font() const {
    return ExcelFont(*this);
}
ExcelInterior ExcelRange::Interior() const {
    return ExcelInterior(*this);
}
ExcelBorders ExcelRange::Borders(int edge) const {
    // Called only for its exception, so a wrong index fails here and not at the first setter.
    edgeSlot(edge);
    return ExcelBorders(*this, edge);
}

// ---------------------------------------------------------------------------
// Font, interior and borders

void ExcelFont::SetName(const QString& name) const {
    // The macro begins with Apply, so this line reads m_range.Apply(...) and follows the level
    // rules given there. Its value expression sits inside the lambda and is evaluated for each
    // format it is set on.
    m_range.EXCEL_SET(FontName, name);
}
void ExcelFont::SetSize(double size) const {
    // Checked before Apply, so a refused size leaves the range unchanged.
    if (size < 1 || size > 409)
        throw EExcelError(QStringLiteral("Font size %1 is out of range").arg(size));
    m_range.EXCEL_SET(FontSize, size);
}
void ExcelFont::SetBold(bool on) const {
    m_range.EXCEL_SET(Bold, on);
}
void ExcelFont::SetItalic(bool on) const {
    m_range.EXCEL_SET(Italic, on);
}
void ExcelFont::SetUnderline(bool on) const {
    m_range.EXCEL_SET(Underline, on);
}
void ExcelFont::SetColor(int color) const {
    m_range.EXCEL_SET(FontColor, ExcelColor::FromValue(color));
}
void ExcelFont::SetColorIndex(int index) const {
    m_range.EXCEL_SET(FontColor, ExcelColor::FromIndex(index));
}
// The getters of the font fall back to fixed defaults, Calibri at size 11 without any emphasis,
// when no level sets the property.
QString ExcelFont::Name() const {
    return m_range.Format().FontName.value_or(QStringLiteral("Calibri"));
}
double ExcelFont::Size() const {
    return m_range.Format().FontSize.value_or(11);
}
bool ExcelFont::Bold() const {
    return m_range.Format().Bold.value_or(false);
}
bool ExcelFont::Italic() const {
    return m_range.Format().Italic.value_or(false);
}
bool ExcelFont::Underline() const {
    return m_range.Format().Underline.value_or(false);
}
ExcelColor ExcelFont::Color() const {
    return m_range.Format().FontColor.value_or(ExcelColor{ExcelColor::Kind::Automatic, 0});
}

void ExcelInterior::SetColor(int color) const {
    m_range.EXCEL_SET(Interior, ExcelColor::FromValue(color));
}
void ExcelInterior::SetColorIndex(int index) const {
    m_range.EXCEL_SET(Interior, ExcelColor::FromIndex(index));
}
ExcelColor ExcelInterior::Color() const {
    return m_range.Format().Interior.value_or(ExcelColor());
}

void ExcelBorders::SetWeight(int weight) const {
    checkWeight(weight);
    m_range.ApplyEdge(m_edge, [&](ExcelBorder& b) {
        b.Weight = weight;
        // A weight on an edge without a line would draw nothing, so the edge gets a continuous
        // line. An existing dashed or double line keeps its style.
        if (b.LineStyle == xlLineStyleNone)
            b.LineStyle = xlContinuous;
    });
}
void ExcelBorders::SetLineStyle(int lineStyle) const {
    checkLineStyle(lineStyle);
    // Choosing no line keeps the weight and colour of the edge, so a later SetWeight brings it
    // back as a continuous line in the old colour.
    m_range.ApplyEdge(m_edge, [&](ExcelBorder& b) { b.LineStyle = lineStyle; });
}
void ExcelBorders::SetColor(int color) const {
    m_range.ApplyEdge(m_edge, [&](ExcelBorder& b) { b.Color = ExcelColor::FromValue(color); });
}
void ExcelBorders::SetColorIndex(int index) const {
    // Resolved before ApplyEdge, so an index outside the palette throws before a cell is created
    // or changed.
    const ExcelColor color = ExcelColor::FromIndex(index);
    m_range.ApplyEdge(m_edge, [&](ExcelBorder& b) { b.Color = color; });
}
int ExcelBorders::Weight() const {
    const auto border = m_range.Format().Borders[size_t(edgeSlot(m_edge))];
    // An edge never set reads as thin here and as no line in LineStyle, so the weight alone does
    // not tell whether a border exists.
    return border ? border->Weight : xlThin;
}
int ExcelBorders::LineStyle() const {
    const auto border = m_range.Format().Borders[size_t(edgeSlot(m_edge))];
    return border ? border->LineStyle : xlLineStyleNone;
}

#undef EXCEL_SET

// ---------------------------------------------------------------------------
// Hyperlinks

void ExcelHyperlinks::Add(const ExcelRange& anchor, const QString& address,
                          const QString& subAddress, const QString& screenTip,
                          const QString& textToDisplay) {
    if (anchor.RangeKind() != ExcelRange::Kind::Cells)
        throw EExcelError(QStringLiteral("A hyperlink is anchored on a cell"));
    if (address.isEmpty() && subAddress.isEmpty())
        throw EExcelError(QStringLiteral("A hyperlink needs an address"));
    // The link hangs on the top left cell of the anchor only, and a second link on the same cell
    // replaces the first.
    const std::pair<int, int> key{anchor.Row(), anchor.Column()};
    m_sheet->m_links[key] = ExcelHyperlink{address, subAddress, screenTip};
    ExcelCell& cell = m_sheet->m_cells[key];
    // The given text wins, then a value already in the cell, then the address, or the place within
    // the workbook when there is no address. The text goes in directly and not through SetValue,
    // so "2030" stays text here.
    if (!textToDisplay.isEmpty())
        cell.Value = textToDisplay;
    else if (!cell.Value.isValid())
        cell.Value = address.isEmpty() ? subAddress : address;
}

int ExcelHyperlinks::Count() const {
    return int(m_sheet->m_links.size());
}

// ---------------------------------------------------------------------------
// Worksheets

void ExcelWorksheet::SetName(const QString& name) {
    static const QRegularExpression forbidden(QStringLiteral("[:\\\\/?*\\[\\]]"));
    // These are the spreadsheet's own limits for sheet names: 1 to 31 characters, none of the
    // listed signs and no apostrophe at either end.
    if (name.isEmpty() || name.size() > 31 || name.contains(forbidden) || name.startsWith(u'\'') ||
        name.endsWith(u'\''))
        throw EExcelError(QStringLiteral("'%1' is not a valid worksheet name").arg(name));
    // The sheet itself is left out of the comparison, so "sales" can be renamed to "Sales". A
    // sheet without an owner has no neighbours to compare with.
    if (m_owner && m_owner->NameTaken(name, this))
        throw EExcelError(QStringLiteral("The workbook already has a worksheet '%1'").arg(name));
    m_name = name;
}

ExcelRange ExcelWorksheet::Cells(int row, int column) {
    return ExcelRange(this, ExcelRange::Kind::Cells, row, column, row, column);
}

// Covers the same cells as a full block would, but its kind makes formats go to the sheet level,
// without a stored entry for each cell.
ExcelRange ExcelWorksheet::Cells() {
    return ExcelRange(this, ExcelRange::Kind::All, 1, 1, ExcelMaxRows, ExcelMaxColumns);
}

ExcelRange ExcelWorksheet::Columns(int column) {
    return Columns(column, column);
}

// The two columns may come in either order, since the range sorts them. Formats are kept once per
// column, so the limit on block size does not apply.
ExcelRange ExcelWorksheet::Columns(int first, int last) {
    return ExcelRange(this, ExcelRange::Kind::Columns, 1, first, ExcelMaxRows, last);
}

ExcelRange ExcelWorksheet::Range(int row1, int column1, int row2, int column2) {
    return ExcelRange(this, ExcelRange::Kind::Cells, row1, column1, row2, column2);
}

// Gives null for a cell never written or formatted. Unlike a lookup with [], it does not add the
// cell.
const ExcelCell* ExcelWorksheet::FindCell(int row, int column) const {
    const auto it = m_cells.find({row, column});
    return it == m_cells.end() ? nullptr : &it->second;
}

QVariant ExcelWorksheet::Value(int row, int column) const {
    const ExcelCell* cell = FindCell(row, column);
    return cell ? cell->Value : QVariant();
}

// Layers the formats from wide to narrow, column over sheet and cell over column. A sheet at size
// 10, a bold column and an italic cell give bold italic at size 10. The result is a copy, so
// changing it does not change the sheet.
ExcelFormat ExcelWorksheet::EffectiveFormat(int row, int column) const {
    ExcelFormat format = m_sheetFormat;
    const auto col = m_columns.find(column);
    if (col != m_columns.end())
        format = format.Over(col->second.Format);
    if (const ExcelCell* cell = FindCell(row, column))
        format = format.Over(cell->Format);
    return format;
}

// The column's own width wins, then the width set for the whole sheet, then the built-in standard.
double ExcelWorksheet::ColumnWidth(int column) const {
    const auto col = m_columns.find(column);
    if (col != m_columns.end() && col->second.Width)
        return *col->second.Width;
    return m_standardWidth.value_or(ExcelStandardWidth);
}

// ---------------------------------------------------------------------------
// Sheets of a workbook

ExcelSheets::ExcelSheets(const ExcelSheets& other)
    : m_sheets(other.m_sheets), m_active(other.m_active), m_nextNumber(other.m_nextNumber) {
    // Copied sheets still carry the owner of the source. Without this, SetName would check names
    // against the other workbook's sheets.
    Adopt();
}

ExcelSheets& ExcelSheets::operator=(const ExcelSheets& other) {
    m_sheets = other.m_sheets;
    m_active = other.m_active;
    m_nextNumber = other.m_nextNumber;
    Adopt();
    return *this;
}

void ExcelSheets::Adopt() {
    for (ExcelWorksheet& sheet : m_sheets)
        sheet.m_owner = this;
}

// Takes the name as it is, so the caller must pass one that is valid and not in use. The workbook
// constructor does so with its numbered names.
void ExcelSheets::Append(const QString& name) {
    m_sheets.emplace_back(name);
    m_sheets.back().m_owner = this;
}

// Names that differ only in case count as the same. `except` is the sheet being renamed, or null
// when a new name is sought.
bool ExcelSheets::NameTaken(const QString& name, const ExcelWorksheet* except) const {
    for (const ExcelWorksheet& sheet : m_sheets)
        if (&sheet != except && sheet.Name().compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Numbers run on and are not reused. After three starting sheets the next is "Sheet4", or "Sheet5"
// if another sheet was renamed to "Sheet4" before.
ExcelWorksheet& ExcelSheets::Add() {
    QString name;
    do
        name = QStringLiteral("Sheet%1").arg(m_nextNumber++);
    while (NameTaken(name, nullptr));
    // The new sheet goes in at the active position and m_active stays as it is. With Sheet1 and
    // Sheet2 and position 0 active, the order becomes Sheet3, Sheet1, Sheet2, and Sheet3 is
    // active.
    auto position = std::next(m_sheets.begin(), m_active);
    auto added = m_sheets.emplace(position, name);
    added->m_owner = this;
    return *added; // it takes the active sheet's place and becomes active
}

ExcelWorksheet& ExcelSheets::Item(int index) {
    // The cast is sound because this overload is called on a non-const object; the const overload
    // does the range check for both.
    return const_cast<ExcelWorksheet&>(std::as_const(*this).Item(index));
}

const ExcelWorksheet& ExcelSheets::Item(int index) const {
    if (index < 1 || index > Count())
        throw EExcelError(QStringLiteral("The workbook has no worksheet %1").arg(index));
    // The index counts from 1 while m_active counts from 0, hence the subtraction here but not in
    // ActiveSheet.
    return *std::next(m_sheets.begin(), index - 1);
}

ExcelWorksheet& ExcelSheets::Item(const QString& name) {
    for (ExcelWorksheet& sheet : m_sheets)
        if (sheet.Name().compare(name, Qt::CaseInsensitive) == 0)
            return sheet;
    throw EExcelError(QStringLiteral("The workbook has no worksheet '%1'").arg(name));
}

ExcelWorksheet& ExcelSheets::ActiveSheet() {
    return *std::next(m_sheets.begin(), m_active);
}

// Finds the sheet by its address, not its name. A sheet of another workbook, or a copy, leaves the
// active sheet as it was.
void ExcelSheets::Activate(const ExcelWorksheet& sheet) {
    int i = 0;
    for (const ExcelWorksheet& s : m_sheets) {
        if (&s == &sheet) {
            m_active = i;
            return;
        }
        ++i;
    }
}

// ---------------------------------------------------------------------------
// Workbooks

ExcelWorkbook::ExcelWorkbook(int sheetCount) : m_palette(ExcelDefaultPalette()) {
    if (sheetCount < 1 || sheetCount > 255)
        throw EExcelError(
            QStringLiteral("A new workbook has 1 to 255 sheets, not %1").arg(sheetCount));
    for (int i = 1; i <= sheetCount; ++i)
        m_sheets.Append(QStringLiteral("Sheet%1").arg(i));
    // Add continues after the starting sheets, so its first try does not meet their names.
    m_sheets.m_nextNumber = sheetCount + 1;
}

// Only the lower 24 bits are kept. Formats store the index and not the colour, so the change also
// reaches cells that were coloured by this index before.
void ExcelWorkbook::SetColors(int index, int color) {
    if (index < 1 || index > ExcelPaletteSize)
        throw EExcelError(QStringLiteral("Colour index %1 is not in the palette").arg(index));
    m_palette[size_t(index - 1)] = color & 0xFFFFFF;
}

int ExcelWorkbook::Colors(int index) const {
    if (index < 1 || index > ExcelPaletteSize)
        throw EExcelError(QStringLiteral("Colour index %1 is not in the palette").arg(index));
    return m_palette[size_t(index - 1)];
}

// Turns a stored colour into a number with the current palette. None and Automatic have no number
// of their own and give the caller's `automatic`, so a caller that treats them differently has to
// test the kind first.
int ExcelWorkbook::Resolve(const ExcelColor& color, int automatic) const {
    switch (color.kind) {
    case ExcelColor::Kind::Value:
        return color.value;
    case ExcelColor::Kind::Index:
        return Colors(color.value);
    case ExcelColor::Kind::None:
    case ExcelColor::Kind::Automatic:
        break;
    }
    return automatic;
}

// The new workbook goes to the end, where ExcelApplication::ActiveSheet looks for the current one.
// Its constructor checks the sheet count and throws when it is out of range.
ExcelWorkbook& ExcelWorkbooks::Add() {
    m_books.emplace_back(m_sheetCount);
    return m_books.back();
}

ExcelWorkbook& ExcelWorkbooks::Item(int index) {
    if (index < 1 || index > Count())
        throw EExcelError(QStringLiteral("There is no workbook %1").arg(index));
    return *std::next(m_books.begin(), index - 1);
}

// Picks the sheets that hold at least one value; cells with only a format do not count, but an
// empty text does. When none has a value the first sheet is taken, so the list is not empty. The
// pointers lead into this workbook and hold only as long as its sheets do.
std::vector<const ExcelWorksheet*> ExcelWorkbook::WrittenSheets() const {
    std::vector<const ExcelWorksheet*> sheets;
    for (int i = 1; i <= m_sheets.Count(); ++i) {
        const ExcelWorksheet& sheet = m_sheets.Item(i);
        const auto& cells = sheet.CellMap();
        if (std::any_of(cells.begin(), cells.end(),
                        [](const auto& cell) { return cell.second.Value.isValid(); }))
            sheets.push_back(&sheet);
    }
    if (sheets.empty() && m_sheets.Count() > 0)
        sheets.push_back(&m_sheets.Item(1));
    return sheets;
}

// Joins the names of the written sheets, such as "Orders and Items". Show builds the file name
// from it, so renaming a sheet before Show changes the name of the file.
QString ExcelWorkbook::Title() const {
    QStringList names;
    for (const ExcelWorksheet* sheet : WrittenSheets())
        names << sheet->Name();
    return names.join(QStringLiteral(" and "));
}
