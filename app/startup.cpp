/*
 * Runs the program from the single-instance claim to the deletion of its windows. RunVantero
 * claims the instance, connects activation and session end, creates the main window, runs the
 * event loop and tears everything down. The callbacks reach the main window through the global
 * MainForm and test it first, since they may be called before it is created or after it is
 * deleted.
 */
#include "app/startup.h"

#include "app/games_form.h"
#include "app/help_key_filter.h"
#include "app/main_form.h"
#include "app/single_instance.h"
#include "core/help_topic.h"
#include "core/language_table.h"
#include "core/wait_form.h"
#include "online/live_res_form.h"
#include "platform/excel/excel_export.h"
#include "platform/ui/message_box.h"
#include "today/odds_form.h"
#include "today/play_form.h"

#include <QApplication>
#include <QDir>

void CreateLongLivedWindows(const QStringList& arguments, int splashInterval) {
    InitResources();
    MainForm = new TMainForm();
    // F1 in a window without a page of its own opens its opener's page, and
    // the main window's when no opener has one.
    InstallHelpKeyFilter(
        [](int topic) {
            if (MainForm)
                MainForm->ShowHelpTopic(topic ? topic : HelpTopic(MainForm),
                                        MainForm->LangTable[LangCodeSlot]);
        },
        MainForm);
    MainForm->CommandLine = arguments;
    MainForm->SplashInterval = splashInterval;
    // MainForm is assigned before this call, so code run by the start-up can already reach the
    // window through the global.
    MainForm->FormCreate(MainForm);
    if (MainForm->StartupFailed)
        return;
    // Every workbook export says where its files went.
    SetWorkbookWrittenReport(ShowWrittenWorkbooks);
    MainForm->show();
}

QString WrittenWorkbooksText(const QStringList& files, bool opened, const QStringList& notes) {
    QStringList shown;
    for (const QString& file : files)
        shown << QDir::toNativeSeparators(file);
    // MainForm must exist here; ShowWrittenWorkbooks checks that before it calls. The file list,
    // one path a line, fills the placeholder of the chosen entry.
    const QStringList lines =
        QStringList{MainForm->LangTable[opened ? 441 : 442].arg(shown.join(u'\n'))} + notes;
    return lines.join(u'\n');
}

void ShowWrittenWorkbooks(QWidget* parent, const QStringList& files, bool opened,
                          const QStringList& notes) {
    if (!MainForm)
        return;
    ShowMessageBox(parent, WrittenWorkbooksText(files, opened, notes), MainForm->LangTable[0],
                   QMessageBox::Information);
}

// Each global is nulled after its delete, so a second call finds only nulls and does nothing.
void DestroyOnDemandWindows() {
    delete LiveResForm;
    LiveResForm = nullptr;
    delete PlayForm;
    PlayForm = nullptr;
    delete OddsForm;
    OddsForm = nullptr;
    delete GamesForm;
    GamesForm = nullptr;
    delete WaitForm;
    WaitForm = nullptr;
}

void DestroyLongLivedWindows() {
    // Withdrawn first, so that no export reports through a main window that is being deleted.
    SetWorkbookWrittenReport(nullptr);
    DestroyOnDemandWindows();
    delete MainForm;
    MainForm = nullptr;
}

int RunVantero(QApplication& app) {
    QApplication::setApplicationName(QStringLiteral("Vantero"));
    QApplication::setApplicationDisplayName(QStringLiteral("Vantero"));
    SingleInstance guard;
    // The running copy has been asked to come forward, so this start ends as a success.
    if (!guard.Claim())
        return 0;
    QObject::connect(&guard, &SingleInstance::ActivationRequested, [] {
        if (MainForm) {
            MainForm->N1Click(nullptr);
        }
    });
    QObject::connect(&app, &QGuiApplication::commitDataRequest, [] {
        if (MainForm)
            MainForm->WMQueryEndSession();
    });
    try {
        CreateLongLivedWindows(app.arguments().mid(1));
        if (MainForm->StartupFailed) {
            DestroyLongLivedWindows();
            return 1;
        }
        app.exec();
    } catch (const std::exception& error) {
        ShowMessageBox(nullptr, QString::fromUtf8(error.what()), QStringLiteral("Vantero"),
                       QMessageBox::Critical);
    }
    DestroyLongLivedWindows();
    return 0;
}
