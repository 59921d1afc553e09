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
#include <QScopeGuard>
#include <QToolButton>

#include <optional>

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

QProgressDialog* TMainForm::NewExportProgress(int rows) {
    auto* progress = new QProgressDialog(this);
    progress->setObjectName(QStringLiteral("ExportProgress"));
    progress->setWindowTitle(LangTable[51]);
    progress->setLabelText(LangTable[1161]);
    progress->setRange(0, rows);
    progress->setMinimumDuration(0);
    progress->setWindowModality(Qt::WindowModal);
    progress->setAutoClose(false);
    progress->setAutoReset(false);
    progress->setValue(0);
    return progress;
}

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
    options.FocusIds = ReferenceIds;
    options.SecondIds = SecondSideIds;
    for (int entry : {40, 41, 42, 43, 44, 45, 46, 402, 403, 404, 643, 777, 779})
        options.Texts[entry] = LangTable[entry];
    options.Colors = Colors;

    const QString tour = TourSuffix;
    const QString oddsBase = OddsBase, liveBase = LiveScoreBase;
    const bool pinnacle = Bookie != 1;
    const bool reverse = pinnacle ? RevPin : RevMar;
    const bool showPointLines = OddsPointByPoint();
    QPointer<QProgressDialog> progress;
    HttpClient* running = nullptr;
    bool cancelled = false;
    int row = 1; // the row being written, from 1
    // Once the server cannot be reached, the rows after it ask it nothing more.
    std::optional<HttpFailure> unreachable;
    int unreachableFrom = 0;

    const auto addresses = [&](const GridExportMatch& m) {
        OddsMatch match;
        match.Id1 = m.Id1;
        match.Id2 = m.Id2;
        match.TourId = m.TourId;
        match.Round = m.Round;
        match.Tour = tour;
        return OddsFileAddresses(match, oddsBase, liveBase);
    };
    // One download with its own client, which a cancel stops at once; the
    // progress window says which file of which match it waits for.
    const auto fetch = [&](int what, const GridExportMatch& m,
                           const std::function<HttpFailure(HttpClient&)>& download) {
        if (cancelled || unreachable)
            return;
        HttpClient client;
        PrepareOddsClient(client);
        try {
            ApplyProxy(client);
        } catch (const std::exception&) {
            return; // a proxy port that is no number: no request
        }
        if (progress)
            progress->setLabelText(LangTable[what].arg(m.Name1, m.Name2, QString::number(row),
                                                       QString::number(rows.size())));
        running = &client;
        const HttpFailure failure = download(client);
        running = nullptr;
        if (progress)
            progress->setLabelText(LangTable[1161]);
        if (HttpServerUnreachable(failure) && !cancelled) {
            unreachable = failure;
            unreachableFrom = row;
        }
    };
    GridExportSources sources;
    sources.Rank = [this](int playerId, int tourId) {
        return RankAtDateOfId(playerId, QString::number(tourId), QString(), false);
    };
    sources.OddsMovement = [&](const GridExportMatch& m) {
        QString text;
        fetch(1162, m, [&](HttpClient& client) {
            const MovementDownload download = DownloadMovement(client, addresses(m), pinnacle,
                                                               reverse, exportTextServices(*this));
            text = MovementExportText(exportRows(download.Table.Rows));
            return download.Failure;
        });
        return text;
    };
    sources.Points = [&](const GridExportMatch& m) {
        QString text;
        fetch(1163, m, [&](HttpClient& client) {
            const PointDownload download = DownloadPoints(client, addresses(m));
            text = PointsExportText(ShownPointLines(download.Points.Lines, showPointLines));
            return download.Failure;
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

    if (ExcelButton)
        ExcelButton->setEnabled(false);
    const ExcelMessages messages{LangTable[1], LangTable[101], LangTable[102]};
    try {
        RunExcelExport(
            this, messages,
            [&](ExcelApplication& excel) {
                // Shown at once: the first row may wait for its downloads.
                progress = NewExportProgress(int(rows.size()));
                progress->show();
                connect(progress, &QProgressDialog::canceled, this, [&] {
                    cancelled = true;
                    if (running)
                        running->abort();
                });
                // The progress window goes before any box that tells how the
                // export ended, so that box takes the keys.
                const auto closeProgress = qScopeGuard([&] { delete progress; });
                excel.Visible = true;
                excel.ScreenUpdating = true;
                excel.Workbooks().Add();
                WriteGridWorkbook(excel.Workbooks().Item(1), rows, options, sources, [&](int done) {
                    row = done + 1;
                    if (progress)
                        progress->setValue(done);
                    QCoreApplication::processEvents();
                    if (progress && progress->wasCanceled())
                        cancelled = true;
                    return !cancelled;
                });
            },
            [&] {
                if (!unreachable)
                    return QStringList();
                return QStringList{LangTable[1164].arg(QString::number(unreachableFrom),
                                                       QString::number(rows.size()),
                                                       HttpFailureText(*unreachable))};
            });
    } catch (const std::exception& e) {
        ShowMessageBox(this, QString::fromUtf8(e.what()), LangTable[1], QMessageBox::Critical);
    }
    if (ExcelButton)
        ExcelButton->setEnabled(true);
}
