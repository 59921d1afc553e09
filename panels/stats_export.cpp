#include "panels/stats_export.h"

#include "panels/panel_services.h"
#include "platform/excel/excel.h"
#include "platform/excel/excel_export.h"

const QString StatsSheetName = QStringLiteral("Vantero - Matchstats");

QString StatsExportTime(const QString& matchTime) {
    const qsizetype blank = matchTime.indexOf(u' ');
    return blank < 0 ? matchTime : matchTime.mid(blank + 1);
}

QList<StatsExportCell> StatsExportCells(const StatsMatch& match) {
    QList<StatsExportCell> cells = {
        {0, 1, match.TourName}, {0, 2, match.MatchDate}, {0, 3, match.RoundName},
        {1, 1, match.Result},   {1, 2, match.Player1},   {1, 3, match.Player2},
    };
    const QList<StatRowSpec>& rows = StatRows();
    for (int i = 0; i < rows.size(); ++i) {
        const int offset = 2 + i;
        cells.append({offset, 1, StatLabel(rows[i].LabelId)});
        // An empty ratio or speed text marks a cell the block leaves untouched; a
        // plain figure is written even when it is empty.
        const std::array<QString, 2> values = StatsRowValues(match, rows[i]);
        for (int side = 0; side < 2; ++side)
            if (rows[i].Kind == StatRowKind::Plain || !values[size_t(side)].isEmpty())
                cells.append({offset, 2 + side, values[size_t(side)]});
    }
    cells.append({16, 1, QStringLiteral("Match time")});
    cells.append({16, 2, StatsExportTime(match.MatchTime)});
    cells.append({16, 3, match.SurfaceName});
    return cells;
}

ExcelWorksheet& OpenStatsWorkbook(ExcelApplication& excel) {
    excel.Visible = true;
    excel.ScreenUpdating = true;
    excel.Workbooks().Add();
    ExcelWorkbook& book = excel.Workbooks().Item(1);
    book.Sheets().Add();
    book.Worksheets().Item(1).SetName(StatsSheetName);
    ExcelWorksheet& sheet = book.Worksheets().Item(1);
    sheet.Columns(1).SetColumnWidth(23);
    sheet.Columns(2).SetColumnWidth(18);
    sheet.Columns(3).SetColumnWidth(18);
    // The figure columns keep the general format: a plain figure is stored as a
    // number the spreadsheet can sum; the ratio, speed and time texts stay texts.
    for (int column : {2, 3})
        sheet.Columns(column).SetHorizontalAlignment(xlCenter);
    return sheet;
}

ExcelMessages StatsExcelMessages() {
    const PanelServices& services = panelServices();
    return {services.Text(1), services.Text(101), services.Text(102)};
}
