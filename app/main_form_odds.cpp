// The main window's ways into the odds window (the indicator panel's odds
// picture, the grid menu's odds item, an open odds window following the
// selection) and the Excel export of the main grid, which fetches each match's
// odds movement and point-by-point record itself.

#include "app/main_form.h"

#include "browser/grid_export.h"
#include "platform/excel/excel.h"
#include "platform/excel/excel_export.h"
#include "platform/net/http_client.h"
#include "platform/ui/message_box.h"
#include "today/odds_download.h"
#include "today/odds_form.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <QProgressDialog>
#include <QToolButton>

void TMainForm::OImageClick(QObject*) {
    if (!Grid || !Grid->isVisibleTo(this) || !ADODataSet1.Active() ||
        ADODataSet1.RecordCount() == 0)
        return;
    MoveToGridRecord();
    TOddsForm* odds = nullptr;
    try {
        odds = EnsureOddsForm();
        odds->ShowMatch(false);
    } catch (const std::exception& e) {
        ShowMessageBox(this, QString::fromUtf8(e.what()), LangTable[1], QMessageBox::Critical);
        return;
    }
    odds->show();
    odds->raise();
}

void TMainForm::FollowInOddsWindow(int row) {
    if (!ShowIndPanel || !OddsForm || !OddsForm->isVisible() || !Grid ||
        Grid->Cells(0, row).isEmpty() || !ADODataSet1.Active() || ADODataSet1.RecordCount() == 0)
        return;
    ADODataSet1.SetRecNo(qBound(1, row, ADODataSet1.RecordCount()));
    try {
        OddsForm->ShowMatch(false);
    } catch (const std::exception&) {
        // A record that cannot be read leaves the odds window empty.
    }
}

namespace {

OddsTextServices exportTextServices(const TMainForm& form) {
    OddsTextServices services;
    services.ServerTimeToLocal = [&form](const QString& s) { return form.ServerTimeToLocal(s); };
    services.DotToDecimal = [&form](const QString& s) {
        return QString(s).replace(u'.', form.DecimalSeparator);
    };
    return services;
}

// A Marathonbet row of a best-of-three match has no cells past column 14.
QList<QStringList> exportRows(QList<QStringList> rows) {
    for (QStringList& row : rows)
        if (row.size() == 17 && row[15].isEmpty() && row[16].isEmpty())
            row = row.mid(0, 15);
    return rows;
}

} // namespace

void TMainForm::ExcelButtonClick(QObject*) {
    if (!ADODataSet1.Active() || ADODataSet1.RecordCount() == 0)
        return;
    static const QStringList tours = {QStringLiteral("atp"), QStringLiteral("wta"),
                                      QStringLiteral("mxt")};
    // The export works on a copy of the list: a view that changes while the
    // rows are written (the event loop runs between them) changes nothing.
    QList<GridExportMatch> rows;
    const int shown = ADODataSet1.RecNo();
    try {
        for (ADODataSet1.First(); !ADODataSet1.Eof(); ADODataSet1.Next())
            rows.append(GridExportMatchOf(ADODataSet1));
    } catch (const std::exception& e) {
        ADODataSet1.SetRecNo(shown);
        ShowMessageBox(this, QString::fromUtf8(e.what()), LangTable[1], QMessageBox::Critical);
        return;
    }
    ADODataSet1.SetRecNo(shown);

    GridExportOptions options;
    options.ExpOdds = ExpOdds;
    options.ExpRating = ExpRating;
    options.ExpSFT = ExpSFT;
    options.ExpOddsMove = ExpOddsMove;
    options.ExpScoring = ExpScoring;
    options.ExpMS = ExpMS;
    options.ExpSeed = ExpSeed;
    options.ViewMode = ViewMode;
    options.PlayerName = PlayerName;
    options.H2HName1 = H2HName1;
    options.H2HName2 = H2HName2;
    options.Label1 = Label1 ? Label1->text() : QString();
    options.Label2 = Label2 ? Label2->text() : QString();
    for (int entry : {40, 41, 42, 43, 44, 45, 46, 402, 403, 404})
        options.Texts[entry] = LangTable[entry];
    options.Colors = Colors;

    const QString tour = TourSuffix;
    const QString oddsBase = OddsBase, liveBase = LiveScoreBase;
    const bool pinnacle = Bookie != 1;
    const bool reverse = pinnacle ? RevPin : RevMar;
    const bool showPointLines = OddsPointByPoint();
    HttpClient* running = nullptr;
    bool cancelled = false;

    const auto addresses = [&](const GridExportMatch& m) {
        OddsMatch match;
        match.Id1 = m.Id1;
        match.Id2 = m.Id2;
        match.TourId = m.TourId;
        match.Round = m.Round;
        match.Tour = tour;
        return OddsFileAddresses(match, oddsBase, liveBase);
    };
    // One download with its own client, which a cancel stops at once.
    const auto fetch = [&](const std::function<void(HttpClient&)>& download) {
        if (cancelled)
            return;
        HttpClient client;
        PrepareOddsClient(client);
        try {
            ApplyProxy(client);
        } catch (const std::exception&) {
            return; // a proxy port that is no number: no request
        }
        running = &client;
        download(client);
        running = nullptr;
    };
    GridExportSources sources;
    sources.ShortName = [this](const QString& name) { return ShortName(name); };
    sources.SplitPair = [this](const QString& pair, QString& first, QString& second) {
        return SplitPair(pair, first, second);
    };
    sources.Rank = [this](const QString& name, int tourId) {
        return RankAtDate(name, QString::number(tourId), QString(), false);
    };
    sources.OddsMovement = [&](const GridExportMatch& m) {
        QString text;
        fetch([&](HttpClient& client) {
            const MovementDownload download = DownloadMovement(client, addresses(m), pinnacle,
                                                               reverse, exportTextServices(*this));
            text = MovementExportText(exportRows(download.Table.Rows));
        });
        return text;
    };
    sources.Points = [&](const GridExportMatch& m) {
        QString text;
        fetch([&](HttpClient& client) {
            const PointDownload download = DownloadPoints(client, addresses(m));
            text = PointsExportText(ShownPointLines(download.Points.Lines, showPointLines));
        });
        return text;
    };
    sources.Stats = [this, &tour](const GridExportMatch& m) {
        if (!tours.contains(tour))
            return QString();
        TADODataSet stats;
        stats.Connection = &ADOConnection1;
        stats.SetCommandText(QStringLiteral("select * from stat_") + tour +
                             QStringLiteral(" where id1=:1 and id2=:2 and id_t=:3 and id_r=:4"));
        TParameters& params = stats.Parameters();
        params[0].Value = m.Id1;
        params[1].Value = m.Id2;
        params[2].Value = m.TourId;
        params[3].Value = m.Round;
        stats.Open();
        return stats.RecordCount() == 1 ? MatchStatsLine(stats) : QString();
    };

    // Progress with a cancel that also stops a running download.
    QPointer<QProgressDialog> progress = new QProgressDialog(this);
    progress->setObjectName(QStringLiteral("ExportProgress"));
    progress->setWindowTitle(LangTable[51]);
    progress->setLabelText(LangTable[1161]);
    progress->setRange(0, int(rows.size()));
    progress->setMinimumDuration(0);
    progress->setWindowModality(Qt::WindowModal);
    progress->setAutoClose(false);
    progress->setAutoReset(false);
    connect(progress, &QProgressDialog::canceled, this, [&] {
        cancelled = true;
        if (running)
            running->abort();
    });
    if (ExcelButton)
        ExcelButton->setEnabled(false);
    const ExcelMessages messages{LangTable[1], LangTable[101], LangTable[102]};
    try {
        RunExcelExport(this, messages, [&](ExcelApplication& excel) {
            excel.Visible = true;
            excel.ScreenUpdating = true;
            excel.Workbooks().Add();
            WriteGridWorkbook(excel.Workbooks().Item(1), rows, options, sources, [&](int done) {
                if (progress)
                    progress->setValue(done);
                QCoreApplication::processEvents();
                if (progress && progress->wasCanceled())
                    cancelled = true;
                return !cancelled;
            });
        });
    } catch (const std::exception& e) {
        ShowMessageBox(this, QString::fromUtf8(e.what()), LangTable[1], QMessageBox::Critical);
    }
    delete progress;
    if (ExcelButton)
        ExcelButton->setEnabled(true);
}
