// The main window's side of updating: the update-script services on the main
// connection and the openers of the update window and the local import.

#include "app/main_form.h"

#include "data/add_to_db_form.h"
#include "data/update_form.h"
#include "data/update_script.h"
#include "platform/db/ado.h"
#include "platform/net/http_client.h"
#include "platform/ui/message_box.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <QWidget>

QString TMainForm::ExpandUpdateScript(const QString& line) const {
    return ::ExpandUpdateScript(line);
}

QString TMainForm::CompressNulls(const QString& statement) const {
    return ::CompressNulls(statement);
}

QString TMainForm::NormalizeScore(const QString& score) const {
    return ::NormalizeScore(score);
}

void TMainForm::ExecSql(const QString& jetSql) {
    ::ExecSql(ADOConnection1, jetSql);
}

void TMainForm::ApplyResult(const QString& line) {
    ::ApplyResult(ADOConnection1, line);
}

int TMainForm::NextRound(int tournament, int round, bool doubles) {
    return ::NextRound(ADOConnection1, TourSuffix, tournament, round, doubles);
}

TUpdateWindowContext TMainForm::UpdateWindowContext() {
    TUpdateWindowContext c;
    c.Connection = &ADOConnection1;
    c.LangTable = &LangTable;
    c.DbVersion = &DbVersion;
    c.DbDate = &DbDate;
    c.LargeFonts = LargeFonts;
    // The view's rows may be stale after an update: it is hidden as a tour
    // switch hides it, and the history keeps it.
    c.ClearMainView = [this] { SwitchSexExecute(); };
    c.DatabaseWritten = [this] { RecordDatabaseChecked(); };
    c.ProgramVersion = ProgramVersion;
    c.UpdateURL = UseAltUpdateURL ? AltUpdateURL : UpdateURL;
    c.UpdateByMail = UpdateByMail;
    c.Unattended = UpdateSwitch;
    c.UnattendedUpdate = UnattendedUpdate;
    c.ApplyProxy = [this](HttpClient& client) { ApplyProxy(client); };
    c.OpenURL = [this](const QString& url) { OpenURL(url, false); };
    const QString language = LangTable[1001];
    c.ShowHelp = [this, language](int topic) { ShowHelpTopic(topic, language); };
    c.Terminate = [] { QCoreApplication::exit(0); };
    c.SavePosition = [](int left, int top) { ::SavePosition(QStringLiteral("Update"), left, top); };
    c.Position = ReadWindowPlace(QStringLiteral("Update"), Save_WP, false).Position;
    const QString site = AboutURL.endsWith(u'/') ? AboutURL : AboutURL + u'/';
    c.DownloadPageURL = site + (language == QStringLiteral("r") ? QStringLiteral("d.html")
                                                                : QStringLiteral("download.html"));
    c.LocalUpdateDir = LocalUpdateDir;
    return c;
}

namespace {

// Updates write the tennis database: with read-only data the person is told why
// they cannot run (an unattended run ends without a word).
bool refusedAsReadOnly(QWidget* owner, bool quiet) {
    const QString reason = DatabasesReadOnlyReason();
    if (reason.isEmpty())
        return false;
    if (!quiet)
        ShowMessageBox(owner, reason, QStringLiteral("Vantero"), QMessageBox::Warning);
    return true;
}

} // namespace

void TMainForm::OpenUpdateWindow(bool autoClose) {
    if (refusedAsReadOnly(this, UnattendedUpdate))
        return;
    RunUpdateWindow([this, autoClose] {
        OpenModal(UpdateForm, new TUpdateForm(this, autoClose, UpdateWindowContext()), this);
    });
}

void TMainForm::AddToDatabaseExecute(QObject*) {
    if (refusedAsReadOnly(this, false))
        return;
    // No folder chosen yet: the person is asked for it first; cancelling
    // there ends the command.
    if (LocalUpdateDir.isEmpty())
        LocalPathClick();
    if (LocalUpdateDir.isEmpty())
        return;
    RunUpdateWindow(
        [this] { OpenModal(AddToDBForm, new TAddToDBForm(this, UpdateWindowContext()), this); });
}

// Every file applied moves the database's version on, so an unchanged version
// means the rows of the hidden view are still those of the database.
void TMainForm::RunUpdateWindow(const std::function<void()>& open) {
    QList<QPointer<QWidget>> shown;
    for (QWidget* part : ViewParts())
        if (!part->isHidden())
            shown << part;
    const QString version = DbVersion;
    open();
    if (DbVersion != version) {
        UpdateStartHint();
        return;
    }
    for (const QPointer<QWidget>& part : shown)
        if (part)
            part->show();
    if (StartHint && !shown.isEmpty())
        StartHint->hide();
}
