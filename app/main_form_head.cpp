// The main window's side of the head-to-head window: its opener and the
// services the window takes from the main window.

#include "app/main_form.h"

#include "core/wait_form.h"
#include "details/notepad_form.h"
#include "data/notes_store.h"
#include "headtohead/head_form.h"
#include "headtohead/head_services.h"
#include "platform/ui/message_box.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>

namespace {

// A label that was not created reads as an empty text, so a subject can be built whichever
// controls exist.
QString labelText(const QLabel* label) {
    return label ? label->text() : QString();
}

// Without a label both outputs stay untouched; for HeadToHeadSubject that means the empty values
// of a fresh subject.
void copyFlag(const QLabel* label, QPixmap& flag, QString& hint) {
    if (!label)
        return;
    flag = label->pixmap();
    hint = label->toolTip();
}

// The view's list of the pair's matches, copied so the window never moves the
// main window's cursor.
std::vector<THeadPairMatch> copyPairMatches(TADODataSet& data) {
    std::vector<THeadPairMatch> matches;
    if (!data.Active() || data.IsEmpty())
        return matches;
    // The loop below walks the data set itself to its end, so the position is kept here and set
    // back before the return.
    const int keep = data.RecNo();
    // A column that the current view's query does not select gives an empty text here, and 0 in
    // the number look-up below, instead of stopping the copy.
    const auto text = [&data](const char* name) {
        const TField* field = data.FindField(QLatin1String(name));
        return field ? field->AsString() : QString();
    };
    const auto number = [&data](const char* name) {
        const TField* field = data.FindField(QLatin1String(name));
        return field ? field->AsInteger() : 0;
    };
    for (data.First(); !data.Eof(); data.Next()) {
        THeadPairMatch m;
        m.WinnerName = text("player1.name_p");
        m.LoserName = text("player2.name_p");
        m.WinnerId = number("player1.id_p");
        m.LoserId = number("player2.id_p");
        m.TourId = number("id_t");
        m.TourName = text("name_t");
        m.TourDate = text("date_t");
        m.TourRank = number("rank_t");
        m.CourtId = number("id_c");
        m.CourtName = text("name_c");
        m.RoundId = number("id_r_g");
        m.RoundName = text("name_r");
        m.Result = text("result_g");
        m.MatchDate = text("date_g");
        matches.push_back(std::move(m));
    }
    data.SetRecNo(keep);
    return matches;
}

} // namespace

// Gathers the state of the main window at the moment of the call, so the head window works from
// this copy and not from the controls, which may change later.
THeadSubject TMainForm::HeadToHeadSubject() {
    THeadSubject subject;
    subject.Tour = TourSuffix;
    subject.H2HName1 = H2HName1;
    subject.H2HName2 = H2HName2;
    subject.H2HId1 = H2HId1;
    subject.H2HId2 = H2HId2;
    subject.Label2 = labelText(Label2);
    subject.Label3 = labelText(Label3);
    subject.Label5 = labelText(Label5);
    subject.Label6 = labelText(Label6);
    subject.Label8 = labelText(Label8);
    subject.Label9 = labelText(Label9);
    subject.Label11 = labelText(Label11);
    subject.RankLabel1 = labelText(RankLabel1);
    subject.RankLabel2 = labelText(RankLabel2);
    subject.RankLabel3 = labelText(RankLabel3);
    subject.RankLabel4 = labelText(RankLabel4);
    copyFlag(Flag1Image, subject.Flag1Image, subject.Flag1Hint);
    copyFlag(Flag2Image, subject.Flag2Image, subject.Flag2Hint);
    copyFlag(Flag1pImage, subject.Flag1pImage, subject.Flag1pHint);
    copyFlag(Flag2pImage, subject.Flag2pImage, subject.Flag2pHint);
    // The matches come from the data set behind the main grid, so the list is that of the view
    // shown when the window is opened.
    subject.PairMatches = copyPairMatches(ADODataSet1);
    return subject;
}

void TMainForm::Detail2ButtonClick(QObject*) {
    if (TourSuffix == QStringLiteral("mxt"))
        return;
    // Gathering the subject, building the window and running it all lie inside the try, so a
    // failure in any of the three ends in the one message below.
    try {
        OpenModal(HeadForm, new THeadForm(this, HeadToHeadSubject()), this);
    } catch (const std::exception& error) {
        // A load that fails midway can leave the wait window on the screen, since EndProgress was
        // not reached; it must go before the message appears.
        if (WaitForm)
            WaitForm->hide();
        ShowMessageBox(this, QString::fromUtf8(error.what()), LangTable[1], QMessageBox::Critical);
    }
}

// Most services are lambdas that look at MainForm when they are called, so a setting changed after
// the wiring is still seen. Each of those tests the pointer first and has a fallback for the time
// without a main window.
void TMainForm::WireHeadServices() {
    HeadServices& head = headServices();
    // Assigns only the ProgramContext part of the object; the head window's own services are set
    // one by one below.
    static_cast<ProgramContext&>(head) = SharedContext();
    head.NotesWrap = [] { return MainForm && MainForm->NotesWrap; };
    // Without a main window hints count as on, while the other flags here count as off.
    head.ShowHints = [] { return !MainForm || MainForm->ShowHints; };
    head.RatingInHint = [] { return MainForm && MainForm->RatingInHint; };
    head.ContrCursor = [] { return MainForm && MainForm->ContrCursor; };
    head.Bookie = [] { return MainForm ? MainForm->Bookie : 1; };
    head.CategoryNames = [] {
        return MainForm ? MainForm->CategoryNames() : std::array<QString, 30>{};
    };
    head.OpenZodiacPage = [](int sign) {
        if (MainForm)
            MainForm->OpenZodiacPage(sign);
    };
    head.DataCopyright = [] { return MainForm ? MainForm->DataCopyright() : QString(); };
    head.PredictProfileName = [] {
        return MainForm ? MainForm->PredictProfileName() : QStringLiteral("Default");
    };
    head.EventTourId = [] { return MainForm ? MainForm->EventTourId : 0; };
    // Writes the same member that the EventTourId service reads, so both windows share one current
    // tournament.
    head.SetEventTourId = [](int id) {
        if (MainForm)
            MainForm->EventTourId = id;
    };
    head.EventRound = [] { return MainForm ? MainForm->EventRound : 0; };
    head.AlgBio = [] { return MainForm && MainForm->AlgBio; };
    // The opener is the parent of the notes window and of the message, so both belong to the
    // window that asked. The error is caught here and does not reach the caller.
    head.OpenNotes = [](QWidget* opener, const QString& title, const TNoteKey& key) {
        if (!MainForm)
            return;
        try {
            MainForm->OpenModal(NotepadForm, new TNotepadForm(opener, title, key), opener);
        } catch (const std::exception& error) {
            ShowMessageBox(opener, QString::fromUtf8(error.what()), MainForm->LangTable[1],
                           QMessageBox::Critical);
        }
    };
    head.FillPartnerGrid = [](const QString& player, TStringGrid* grid, const QString& partner) {
        if (MainForm)
            MainForm->FillPartnerGrid(player, grid, partner);
    };
    // The wait window over the main window shows how far the window has loaded.
    head.Progress = [](int step, int steps) {
        if (!MainForm)
            return;
        TWaitForm* wait = EnsureWaitForm();
        // Only step 0 places and shows the wait window; later steps just move the bar, so a run
        // has to begin with 0.
        if (step == 0)
            MainForm->ShowWait(MainForm->height(), MainForm->width(), MainForm->y(), MainForm->x());
        // The maximum goes first because QProgressBar ignores a value outside its range: step 5
        // against an old maximum of 3 would be lost.
        wait->Progress->setMaximum(steps);
        wait->Progress->setValue(step);
        wait->Progress->show();
        // Lets the window repaint during the load while clicks and keys are held back, so they
        // cannot start other work in the middle of it.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    head.WaitOver = [](QWidget* window, int step, int steps) {
        if (!MainForm)
            return;
        TWaitForm* wait = EnsureWaitForm();
        // A wait window that is already visible keeps its place; otherwise it is laid over the
        // given window, not over the main one.
        if (!wait->isVisible())
            MainForm->ShowWait(window->height(), window->width(), window->y(), window->x());
        wait->Progress->setMaximum(steps);
        wait->Progress->setValue(step);
        // With 0 steps there is nothing to measure and the bar is hidden, leaving only the wait
        // window.
        wait->Progress->setVisible(steps > 0);
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    head.MatchLinkURL = [](int row) {
        // Only rows 0 and 1 are looked up; another number gives an empty address instead of an
        // index past them.
        return MainForm && (row == 0 || row == 1) ? MainForm->LinkPageURL[row] : QString();
    };
    head.EndProgress = [] {
        // Uses WaitForm directly, not EnsureWaitForm, so that ending a load never creates a window
        // just to hide it.
        if (WaitForm)
            WaitForm->hide();
    };
}
