#pragma once
// A spreadsheet workbook held in memory and driven the way the exports drive a
// spreadsheet application: an application with its workbooks, a workbook with its
// worksheets and its 56-colour palette, a worksheet with its cells and columns, and
// ranges whose values, number formats, alignment, fonts, fills, borders and column
// widths are set step by step. When an export is done, `ExcelApplication::Show`
// writes every workbook as an .xlsx file into the export folder under a unique
// name and opens it with the desktop's spreadsheet program (not with
// VANTERO_NO_OPEN=1). The model stays readable, so tests check what an export
// wrote without a file.
//
// Rows and columns count from 1. Values assigned as text are taken as the
// spreadsheet takes typed text: a text that reads as a plain decimal number becomes
// that number unless the cell's number format is text ("@"); a text starting with
// "=" stays text (the model has no formulas).

#include <QDateTime>
#include <QString>
#include <QVariant>

#include <array>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

// The spreadsheet's own constants for the values the exports set.
inline constexpr int xlGeneral = 1; // horizontal alignment: the value decides
inline constexpr int xlLeft = -4131;
inline constexpr int xlCenter = -4108;
inline constexpr int xlRight = -4152;
inline constexpr int xlJustify = -4130;
inline constexpr int xlFill = 5;
inline constexpr int xlCenterAcrossSelection = 7;
inline constexpr int xlDistributed = -4117;

inline constexpr int xlEdgeLeft = 7; // border indexes
inline constexpr int xlEdgeTop = 8;
inline constexpr int xlEdgeBottom = 9;
inline constexpr int xlEdgeRight = 10;

inline constexpr int xlHairline = 1; // border weights
inline constexpr int xlThin = 2;
inline constexpr int xlMedium = -4138;
inline constexpr int xlThick = 4;

inline constexpr int xlContinuous = 1; // border line styles
inline constexpr int xlDash = -4115;
inline constexpr int xlDot = -4118;
inline constexpr int xlDouble = -4119;
inline constexpr int xlDashDot = 4;
inline constexpr int xlDashDotDot = 5;
inline constexpr int xlSlantDashDot = 13;
inline constexpr int xlLineStyleNone = -4142;

inline constexpr int xlColorIndexNone = -4142; // no fill
inline constexpr int xlColorIndexAutomatic = -4105;

inline constexpr int ExcelPaletteSize = 56;
inline constexpr double ExcelStandardWidth = 8.43; // a column's width in characters
inline constexpr int ExcelMaxRows = 1048576;
inline constexpr int ExcelMaxColumns = 16384;

// A failing call on the model or a failing write, with its reason.
class EExcelError : public std::runtime_error {
public:
    explicit EExcelError(const QString& message)
        : std::runtime_error(message.toStdString()), Message(message) {}
    QString Message;
};
// The export folder or a workbook file cannot be written.
class EExcelCannotWrite : public EExcelError {
public:
    using EExcelError::EExcelError;
};

// A colour as a cell property holds it: none (no fill), automatic (the default
// font colour), a colour value 0x00BBGGRR, or a palette index 1 to 56 resolved
// through the workbook's palette when the file is written.
struct ExcelColor {
    enum class Kind { None, Automatic, Value, Index };
    Kind kind = Kind::None;
    int value = 0;

    static ExcelColor FromValue(int color) { return {Kind::Value, color & 0xFFFFFF}; }
    static ExcelColor FromIndex(int index); // also xlColorIndexNone and xlColorIndexAutomatic
    friend bool operator==(const ExcelColor&, const ExcelColor&) = default;
};

struct ExcelBorder {
    int LineStyle = xlLineStyleNone;
    int Weight = xlThin;
    std::optional<ExcelColor> Color; // unset: automatic (black)
    friend bool operator==(const ExcelBorder&, const ExcelBorder&) = default;
};

// The properties set on a cell, a column or the whole sheet; an unset property
// takes the value of the level below (cell over column over sheet).
struct ExcelFormat {
    std::optional<QString> NumberFormat; // "General", "@", "0.00", "dd.mm.yyyy" ...
    std::optional<int> HorizontalAlignment;
    std::optional<QString> FontName;
    std::optional<double> FontSize;
    std::optional<bool> Bold;
    std::optional<bool> Italic;
    std::optional<bool> Underline;
    std::optional<ExcelColor> FontColor;
    std::optional<ExcelColor> Interior;
    std::array<std::optional<ExcelBorder>, 4> Borders; // left, top, bottom, right

    // This format with the properties that `over` sets taken from it.
    ExcelFormat Over(const ExcelFormat& over) const;
    bool IsEmpty() const;
    friend bool operator==(const ExcelFormat&, const ExcelFormat&) = default;
};

// One cell: its value (empty, QString, double or QDateTime) and its own format.
struct ExcelCell {
    QVariant Value;
    ExcelFormat Format;
};

struct ExcelHyperlink {
    QString Address;    // a web or mail address, or empty for a place in the workbook
    QString SubAddress; // a place in the workbook ("Sheet1!A1"), optional
    QString ScreenTip;
};

struct ExcelColumn {
    std::optional<double> Width;
    ExcelFormat Format;
};

class ExcelWorksheet;
class ExcelWorkbook;

class ExcelFont;
class ExcelInterior;
class ExcelBorders;

// A handle on part of a worksheet: a block of cells, whole columns or all cells.
// Setting a property on columns or on all cells sets it on every cell they hold,
// the cells already written and the ones written later.
class ExcelRange {
public:
    enum class Kind { Cells, Columns, All };

    // Values: QString (taken as typed text), double or int (a number), QDate or
    // QDateTime (a date); an invalid QVariant empties the cells. Only a block of
    // cells takes values.
    void SetValue(const QVariant& value) const;
    void SetValue(const QString& text) const { SetValue(QVariant(text)); }
    void SetValue(const char* text) const { SetValue(QString::fromUtf8(text)); }
    // The value of the range's first cell.
    QVariant Value() const;

    void SetNumberFormat(const QString& format) const;
    QString NumberFormat() const; // of the first cell; "General" when unset
    void SetHorizontalAlignment(int alignment) const;
    int HorizontalAlignment() const; // of the first cell; xlGeneral when unset
    // Widths of the range's columns, in characters of the standard font.
    void SetColumnWidth(double width) const;
    double ColumnWidth() const;

    // The spreadsheet's Font, Interior and Borders(edge) objects of the range.
    ExcelFont Font() const;
    ExcelInterior Interior() const;
    ExcelBorders Borders(int edge) const;

    // The effective format of the range's first cell.
    ExcelFormat Format() const;

    Kind RangeKind() const { return m_kind; }
    int Row() const { return m_row1; }
    int Column() const { return m_col1; }

private:
    friend class ExcelWorksheet;
    friend class ExcelFont;
    friend class ExcelInterior;
    friend class ExcelBorders;
    ExcelRange(ExcelWorksheet* sheet, Kind kind, int row1, int col1, int row2, int col2);
    // Changes one property on every cell, column or the sheet the range covers,
    // clearing it on the levels above, so the new value shows everywhere.
    void Apply(const std::function<void(ExcelFormat&)>& set,
               const std::function<void(ExcelFormat&)>& clear) const;
    void ApplyEdge(int edge, const std::function<void(ExcelBorder&)>& change) const;
    void CheckBlockSize() const;

    ExcelWorksheet* m_sheet;
    Kind m_kind;
    int m_row1, m_col1, m_row2, m_col2;
};

class ExcelFont {
public:
    void SetName(const QString& name) const;
    void SetSize(double size) const;
    void SetBold(bool on) const;
    void SetItalic(bool on) const;
    void SetUnderline(bool on) const;
    void SetColor(int color) const; // 0x00BBGGRR
    void SetColorIndex(int index) const;
    QString Name() const; // unset properties read as the standard font's
    double Size() const;
    bool Bold() const;
    bool Italic() const;
    bool Underline() const;
    ExcelColor Color() const;

private:
    friend class ExcelRange;
    explicit ExcelFont(const ExcelRange& range) : m_range(range) {}
    ExcelRange m_range;
};

class ExcelInterior {
public:
    void SetColor(int color) const;      // 0x00BBGGRR
    void SetColorIndex(int index) const; // 1 to 56, or xlColorIndexNone
    ExcelColor Color() const;

private:
    friend class ExcelRange;
    explicit ExcelInterior(const ExcelRange& range) : m_range(range) {}
    ExcelRange m_range;
};

// One edge of a block of cells: the left edge of its first column, the right edge
// of its last, the top edge of its first row, the bottom edge of its last.
class ExcelBorders {
public:
    void SetWeight(int weight) const;       // draws the edge (continuous) when it had no line
    void SetLineStyle(int lineStyle) const; // xlLineStyleNone removes the edge
    void SetColor(int color) const;
    void SetColorIndex(int index) const;
    int Weight() const;
    int LineStyle() const;

private:
    friend class ExcelRange;
    ExcelBorders(const ExcelRange& range, int edge) : m_range(range), m_edge(edge) {}
    ExcelRange m_range;
    int m_edge;
};

class ExcelHyperlinks {
public:
    // Makes the anchor cell a link; the cell shows `textToDisplay`, or the address
    // when that is empty and the cell holds no value.
    void Add(const ExcelRange& anchor, const QString& address, const QString& subAddress = {},
             const QString& screenTip = {}, const QString& textToDisplay = {});
    int Count() const;

private:
    friend class ExcelWorksheet;
    explicit ExcelHyperlinks(ExcelWorksheet* sheet) : m_sheet(sheet) {}
    ExcelWorksheet* m_sheet;
};

class ExcelWorksheet {
public:
    explicit ExcelWorksheet(const QString& name) : m_name(name) {}

    QString Name() const { return m_name; }
    // Renames the sheet; a name the spreadsheet refuses (empty, longer than 31
    // characters, one of : \ / ? * [ ], or taken by another sheet of the
    // workbook) raises EExcelError.
    void SetName(const QString& name);

    ExcelRange Cells(int row, int column);
    ExcelRange Cells(); // all cells
    ExcelRange Columns(int column);
    ExcelRange Columns(int first, int last);
    ExcelRange Range(int row1, int column1, int row2, int column2);
    ExcelHyperlinks Hyperlinks() { return ExcelHyperlinks(this); }

    // The model as written.
    const std::map<std::pair<int, int>, ExcelCell>& CellMap() const { return m_cells; }
    const std::map<int, ExcelColumn>& ColumnMap() const { return m_columns; }
    const std::map<std::pair<int, int>, ExcelHyperlink>& HyperlinkMap() const { return m_links; }
    const ExcelFormat& SheetFormat() const { return m_sheetFormat; }
    const ExcelCell* FindCell(int row, int column) const;
    // The value of a cell; an invalid QVariant for a cell never written.
    QVariant Value(int row, int column) const;
    // Cell over column over sheet.
    ExcelFormat EffectiveFormat(int row, int column) const;
    double ColumnWidth(int column) const;
    // The width of columns without their own.
    double StandardWidth() const { return m_standardWidth.value_or(ExcelStandardWidth); }

private:
    friend class ExcelRange;
    friend class ExcelHyperlinks;
    friend class ExcelSheets;
    QString m_name;
    class ExcelSheets* m_owner = nullptr;
    ExcelFormat m_sheetFormat;
    std::optional<double> m_standardWidth;
    std::map<int, ExcelColumn> m_columns;
    std::map<std::pair<int, int>, ExcelCell> m_cells;
    std::map<std::pair<int, int>, ExcelHyperlink> m_links;
};

// The worksheets of a workbook in their order ("Sheets" and "Worksheets").
class ExcelSheets {
public:
    ExcelSheets() = default;
    ExcelSheets(const ExcelSheets& other);
    ExcelSheets& operator=(const ExcelSheets& other);

    // A new sheet placed before the active sheet, which it becomes, named "Sheet"
    // and the next number not yet used in the workbook.
    ExcelWorksheet& Add();
    ExcelWorksheet& Item(int index); // 1-based
    ExcelWorksheet& Item(const QString& name);
    const ExcelWorksheet& Item(int index) const;
    int Count() const { return int(m_sheets.size()); }
    ExcelWorksheet& ActiveSheet();
    void Activate(const ExcelWorksheet& sheet);
    bool NameTaken(const QString& name, const ExcelWorksheet* except) const;

private:
    friend class ExcelWorkbook;
    void Append(const QString& name);
    void Adopt();
    std::list<ExcelWorksheet> m_sheets;
    int m_active = 0; // 0-based
    int m_nextNumber = 1;
};

// The spreadsheet's default palette, colour values 0x00BBGGRR by index 1 to 56.
const std::array<int, ExcelPaletteSize>& ExcelDefaultPalette();

class ExcelWorkbook {
public:
    explicit ExcelWorkbook(int sheetCount);

    ExcelSheets& Sheets() { return m_sheets; }
    ExcelSheets& Worksheets() { return m_sheets; }
    const ExcelSheets& Worksheets() const { return m_sheets; }
    ExcelWorksheet& ActiveSheet() { return m_sheets.ActiveSheet(); }

    // Palette entries 1 to 56 ("Colors"), colour values 0x00BBGGRR; another index
    // raises EExcelError.
    void SetColors(int index, int color);
    int Colors(int index) const;
    // The colour value a cell colour stands for; `automatic` for none or automatic.
    int Resolve(const ExcelColor& color, int automatic) const;

    // The sheets the file holds: those that hold a value, in their order, or
    // the first sheet when none does (a file holds at least one sheet). A sheet
    // made but never filled (a new workbook's spare sheets, a tour without
    // rows) is left out.
    std::vector<const ExcelWorksheet*> WrittenSheets() const;
    // The file's name before its date: the written sheets' names, joined by " and ".
    QString Title() const;

    // The file the workbook was written to by Show; empty before.
    QString FileName;

private:
    ExcelSheets m_sheets;
    std::array<int, ExcelPaletteSize> m_palette;
};

class ExcelWorkbooks {
public:
    // A new workbook with the application's number of sheets for a new workbook.
    ExcelWorkbook& Add();
    ExcelWorkbook& Item(int index); // 1-based
    int Count() const { return int(m_books.size()); }

private:
    friend class ExcelApplication;
    explicit ExcelWorkbooks(const int& sheetsInNewWorkbook) : m_sheetCount(sheetsInNewWorkbook) {}
    const int& m_sheetCount;
    std::list<ExcelWorkbook> m_books;
};

class ExcelApplication {
public:
    // Starts the spreadsheet: raises EExcelCannotWrite when the export folder
    // cannot be made or written.
    ExcelApplication();
    ExcelApplication(const ExcelApplication&) = delete;
    ExcelApplication& operator=(const ExcelApplication&) = delete;

    bool Visible = false;        // Show opens the written workbooks only when visible
    bool ScreenUpdating = true;  // kept for the exports' calls; nothing to repaint here
    int SheetsInNewWorkbook = 1; // 1 to 255

    ExcelWorkbooks& Workbooks() { return m_workbooks; }
    // The active sheet of the workbook added last, and its cells and columns.
    ExcelWorksheet& ActiveSheet();
    ExcelRange Cells() { return ActiveSheet().Cells(); }
    ExcelRange Cells(int row, int column) { return ActiveSheet().Cells(row, column); }
    ExcelRange Columns(int column) { return ActiveSheet().Columns(column); }

    // What Show did with the workbooks it wrote.
    enum class Shown {
        Written,   // written; the application is hidden, so nothing is opened
        Opened,    // written and handed to the desktop's spreadsheet program
        NoProgram, // written, but no program of the desktop opens spreadsheet workbooks
    };
    // Writes every workbook not yet written into the export folder and, when the
    // application is visible, opens each with the desktop's spreadsheet program
    // (whether one is set up is not asked with VANTERO_NO_OPEN=1). A workbook is
    // written even when no program can open it. Raises EExcelCannotWrite when a
    // file cannot be written.
    Shown Show();

private:
    ExcelWorkbooks m_workbooks{SheetsInNewWorkbook};
};

// The folder workbooks are written to: the one set here, else "Export" in the
// database folder (the program folder).
void SetWorkbookFolder(const QString& folder);
QString WorkbookFolder();

// Whether the desktop has a program for spreadsheet workbooks; by default asks
// xdg-mime. Tests replace it; an empty function restores the default.
void SetSpreadsheetProgramCheck(std::function<bool()> check);

// Called with each workbook once it is written (tests keep a copy of the model);
// an empty function removes it.
void SetWorkbookShownHook(std::function<void(const ExcelWorkbook&)> hook);

// A unique file name in the folder for a workbook whose first sheet has this name.
QString UniqueWorkbookPath(const QString& folder, const QString& sheetName);

// How a typed text becomes a number: an optional sign, digits and at most one
// decimal separator ("." or ","), blanks around it allowed, at most 15 digits
// (more would lose digits). Anything else stays text.
std::optional<double> SpreadsheetNumber(const QString& text);
