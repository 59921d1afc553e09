/*
 * Lets the person pick tournaments and matches and drives the export of the picked ones. The marks
 * live in Tournaments; the two lists are views of it in the same order, so a row number is also a
 * vector index. Edits in a list reach the vector through itemChanged, and m_filling holds those
 * signals back during a rebuild. Button1Click hands the same vector to WriteExportWorkbook with
 * callbacks that draw progress and process events, which is how clicks and a close request get
 * through during a run. A close request then waits in m_stop and m_closeAfterRun until the run has
 * ended.
 */
#include "export/exporter_form.h"

#include "core/help_topic.h"
#include "core/settings_values.h"
#include "export/export_services.h"
#include "export/exporter_workbook.h"
#include "platform/excel/excel.h"
#include "platform/excel/excel_export.h"
#include "platform/ui/fixed_colors.h"
#include "platform/ui/message_box.h"
#include "platform/ui/modal.h"
#include "platform/ui/named_widget.h"
#include "prediction/prediction_data.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

// Points to the window while OpenExporterForm shows it and is null otherwise, also while the
// constructor runs.
TExporterForm* ExporterForm = nullptr;

namespace {

// How often a run shows its progress and the match it reached, and answers the
// person: doing so for every match cost the run more than writing the match.
constexpr qint64 kShowEveryMs = 50;

// Texts of the window in the language table.
enum : int {
    TextTournament = 3,
    TextCaption = 1400,
    TextTournaments = 1401,
    TextMatches = 1402,
    TextCheckAll = 1403,
    TextCheckNone = 1404,
    TextInvert = 1405,
    TextNoPrediction = 1406,
    TextExport = 1407,
    TextNothingChosen = 1408,
};

const ExportServices& services() {
    return exportServices();
}

void setMark(QListWidgetItem* item, bool on) {
    item->setCheckState(on ? Qt::Checked : Qt::Unchecked);
}

bool marked(const QListWidgetItem* item) {
    return item->checkState() == Qt::Checked;
}

// Mode 2 inverts the old mark. Otherwise the old mark is ignored: mode 1 gives checked, 0 and
// other values give unchecked.
bool newMark(bool old, int mode) {
    return mode == 2 ? !old : mode == 1;
}

} // namespace

TExporterForm::TExporterForm(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("ExporterForm"));
    SetHelpTopic(this, 19);
    BuildWindow();
    // The first connection string must be in place before the draws are read below. The second
    // connection serves Button1Click, which loads the prediction preset through it.
    ADOConnection1.ConnectionString = services().Connection();
    ADOConnection2.ConnectionString = services().DataConnection();
    Tournaments = ReadExportTournaments(ADOConnection1);
    // The draws carry no name of their own: a tournament missing from the
    // tournament table is named by its id, in the list and in its header row.
    for (TExportTournament& t : Tournaments)
        if (t.Name.isEmpty())
            t.Name = services().Text(TextTournament) + u' ' + QString::number(t.TourId);
    FillTournaments();
}

void TExporterForm::BuildWindow() {
    const auto text = [](int entry) { return services().Text(entry); };
    setWindowTitle(text(TextCaption));

    Label1 = NamedWidget<QLabel>(this, QStringLiteral("Label1"));
    Label1->setText(text(TextTournaments));
    Label2 = NamedWidget<QLabel>(this, QStringLiteral("Label2"));
    Label2->setText(text(TextMatches) + u':');
    for (QLabel* label : {Label1, Label2})
        SetFixedTextColor(label, QColor(0, 0, 128));
    CheckListBox1 = NamedWidget<QListWidget>(this, QStringLiteral("CheckListBox1"));
    CheckListBox2 = NamedWidget<QListWidget>(this, QStringLiteral("CheckListBox2"));
    // Lists wide enough for a match's line at the smallest size; longer ones scroll.
    CheckListBox1->setMinimumSize(300, 80);
    CheckListBox2->setMinimumSize(300, 160);
    Label1->setBuddy(CheckListBox1);
    Label2->setBuddy(CheckListBox2);

    const auto button = [this](const char* name, const QString& caption) {
        auto* b = NamedWidget<QPushButton>(this, QString::fromLatin1(name));
        b->setText(caption);
        // A push button in a dialog is auto-default unless told otherwise and would take over
        // Enter while focused. With that off, Enter stays with Button1, the default set below.
        b->setAutoDefault(false);
        return b;
    };
    Button2 = button("Button2", text(TextCheckAll));
    Button3 = button("Button3", text(TextCheckNone));
    Button4 = button("Button4", text(TextInvert));
    // The captions are copied from Button2 to Button4, so those must exist first.
    Button5 = button("Button5", Button2->text());
    Button6 = button("Button6", Button3->text());
    Button7 = button("Button7", Button4->text());
    Button1 = button("Button1", text(TextExport));
    Button1->setDefault(true);
    CheckBox1 = NamedWidget<QCheckBox>(this, QStringLiteral("CheckBox1"));
    CheckBox1->setText(text(TextNoPrediction));
    ProgressBar1 = NamedWidget<QProgressBar>(this, QStringLiteral("ProgressBar1"));
    // An idle bar gets the range 0 to 1, because Qt shows a range of 0 to 0 as a busy indicator.
    ProgressBar1->setRange(0, 1);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);

    auto* tourButtons = new QVBoxLayout;
    for (QPushButton* b : {Button5, Button6, Button7})
        tourButtons->addWidget(b);
    tourButtons->addStretch(1);
    auto* matchButtons = new QVBoxLayout;
    for (QPushButton* b : {Button2, Button3, Button4})
        matchButtons->addWidget(b);
    matchButtons->addStretch(1);
    matchButtons->addWidget(CheckBox1);
    matchButtons->addWidget(Button1);

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(8, 4, 8, 8);
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(CheckListBox1, 1, 0);
    grid->addLayout(tourButtons, 1, 1);
    grid->addWidget(Label2, 2, 0);
    grid->addWidget(CheckListBox2, 3, 0);
    grid->addLayout(matchButtons, 3, 1);
    grid->addWidget(ProgressBar1, 4, 0, 1, 2);
    grid->setColumnStretch(0, 1);
    // The two lists share the height in the ratio 4 to 9, as far as their minimum sizes allow.
    grid->setRowStretch(1, 4);
    grid->setRowStretch(3, 9);
    resize(515, 472);

    // currentRowChanged also fires for keyboard moves and for setCurrentRow, so the lower list
    // follows ShowReached too. itemChanged likewise fires for marks set by code:
    // SetTournamentMarks relies on that, the fill methods suppress it with m_filling.
    connect(CheckListBox1, &QListWidget::currentRowChanged, this, [this] { CheckListBox1Click(); });
    connect(CheckListBox1, &QListWidget::itemChanged, this,
            [this](QListWidgetItem* item) { TournamentItemChanged(item); });
    connect(CheckListBox2, &QListWidget::itemChanged, this,
            [this](QListWidgetItem* item) { MatchItemChanged(item); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    connect(Button4, &QPushButton::clicked, this, [this] { Button4Click(); });
    connect(Button5, &QPushButton::clicked, this, [this] { Button5Click(); });
    connect(Button6, &QPushButton::clicked, this, [this] { Button6Click(); });
    connect(Button7, &QPushButton::clicked, this, [this] { Button7Click(); });
}

void TExporterForm::FillTournaments() {
    // The item joins the list when it is constructed, so setFlags already emits itemChanged before
    // the mark is set. Without the flag the handler would read the item as unchecked and clear
    // t.Checked just before setMark reads it.
    m_filling = true;
    CheckListBox1->clear();
    for (const TExportTournament& t : Tournaments) {
        auto* item = new QListWidgetItem(TournamentItemText(t), CheckListBox1);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        setMark(item, t.Checked);
    }
    m_filling = false;
    if (!Tournaments.empty())
        CheckListBox1->setCurrentRow(0);
    // With no tournaments there is no row change to react to, so this call brings the lower list
    // into its empty, disabled state.
    CheckListBox1Click();
}

// Gives -1 when no row is highlighted or the row has no counterpart in Tournaments; callers must
// rule that out before indexing.
int TExporterForm::CurrentTournament() const {
    const int t = CheckListBox1->currentRow();
    return t >= 0 && size_t(t) < Tournaments.size() ? t : -1;
}

// Rebuilds the lower list from the vector. No marks need saving first, since MatchItemChanged
// stores a mark as soon as it changes. Repainting is held back until the list is complete.
void TExporterForm::CheckListBox1Click() {
    const int t = CurrentTournament();
    m_filling = true;
    CheckListBox2->setUpdatesEnabled(false);
    CheckListBox2->clear();
    if (t >= 0)
        for (const TExportMatch& m : Tournaments[size_t(t)].Matches) {
            auto* item = new QListWidgetItem(MatchItemText(m), CheckListBox2);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            setMark(item, m.Selected);
        }
    // The matches of an unchecked tournament show greyed with their marks.
    CheckListBox2->setEnabled(t >= 0 && Tournaments[size_t(t)].Checked);
    CheckListBox2->setUpdatesEnabled(true);
    m_filling = false;
}

void TExporterForm::TournamentItemChanged(QListWidgetItem* item) {
    if (m_filling)
        return;
    const int t = CheckListBox1->row(item);
    if (t < 0 || size_t(t) >= Tournaments.size())
        return;
    Tournaments[size_t(t)].Checked = marked(item);
    // A mark can change on a row that is not highlighted, as when SetTournamentMarks walks the
    // list; the lower list then belongs to another tournament and is left alone.
    if (t == CurrentTournament())
        CheckListBox2->setEnabled(Tournaments[size_t(t)].Checked);
}

void TExporterForm::MatchItemChanged(QListWidgetItem* item) {
    const int t = CurrentTournament();
    if (m_filling || t < 0)
        return;
    std::vector<TExportMatch>& matches = Tournaments[size_t(t)].Matches;
    // The row serves as the match index because the lower list holds the current tournament's
    // matches in vector order.
    const int m = CheckListBox2->row(item);
    if (m >= 0 && size_t(m) < matches.size())
        matches[size_t(m)].Selected = marked(item);
}

// Changes the vector first and then redraws the list from it. This also works for an unchecked
// tournament, whose greyed list shows the new marks.
void TExporterForm::SetMatchMarks(int mode) {
    const int t = CurrentTournament();
    if (t < 0)
        return;
    for (TExportMatch& m : Tournaments[size_t(t)].Matches)
        m.Selected = newMark(m.Selected, mode);
    CheckListBox1Click();
}

// Goes the other way round from SetMatchMarks: it changes the items, and itemChanged carries the
// marks into Tournaments through TournamentItemChanged. m_filling must therefore be off here, or
// the vector would keep its old marks.
void TExporterForm::SetTournamentMarks(int mode) {
    for (int i = 0; i < CheckListBox1->count(); ++i)
        setMark(CheckListBox1->item(i), newMark(marked(CheckListBox1->item(i)), mode));
    CheckListBox1Click();
}

void TExporterForm::Button2Click() {
    SetMatchMarks(1);
}

void TExporterForm::Button3Click() {
    SetMatchMarks(0);
}

void TExporterForm::Button4Click() {
    SetMatchMarks(2);
}

void TExporterForm::Button5Click() {
    SetTournamentMarks(1);
}

void TExporterForm::Button6Click() {
    SetTournamentMarks(0);
}

void TExporterForm::Button7Click() {
    SetTournamentMarks(2);
}

// The tournament goes first: a new row there refills the lower list before setCurrentRow returns,
// which would drop a match highlighted earlier. If the person has moved to another tournament
// during the run, this brings the highlight back.
void TExporterForm::ShowReached(size_t tournament, size_t match) {
    if (CheckListBox1->currentRow() != int(tournament))
        CheckListBox1->setCurrentRow(int(tournament));
    CheckListBox2->setCurrentRow(int(match));
}

void TExporterForm::Button1Click() {
    // The run processes events, so another call can arrive while the first one is still on the
    // stack.
    if (m_running)
        return;
    // Counted once at the start. Marks changed during the run can make the number written higher
    // or lower.
    const int total = SelectedMatchCount(Tournaments);
    if (total == 0) {
        ShowMessageBox(this, services().Text(TextNothingChosen), services().Text(TextCaption),
                       QMessageBox::Information);
        return;
    }
    m_running = true;
    m_stop = false;
    Button1->setEnabled(false);
    ProgressBar1->setRange(0, total);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(true);
    LastRunWritten = 0;

    const QString caption = services().Text(1);
    // What the window shows of the run: the match reached and the matches
    // written, brought onto the controls every kShowEveryMs at most and at the end.
    std::optional<std::pair<size_t, size_t>> reached;
    // Not started yet, so isValid() is false and the first call of showAndAnswer shows at once.
    QElapsedTimer lastShown;
    const auto show = [this, total, &reached] {
        if (reached)
            ShowReached(reached->first, reached->second);
        // The maximum grows if matches were added: with a total of 5 and 7 written it becomes 7.
        // If two were unmarked instead, the bar ends at 3 of 5.
        ProgressBar1->setMaximum(std::max(total, LastRunWritten));
        ProgressBar1->setValue(LastRunWritten);
    };
    // The timer restarts after the events are handled, so time spent on them does not count
    // towards the interval. Marks, CheckBox1 and m_stop can change inside processEvents, so code
    // that runs after this call has to read them afresh.
    const auto showAndAnswer = [&show, &lastShown] {
        if (lastShown.isValid() && lastShown.elapsed() < kShowEveryMs)
            return;
        show();
        QApplication::processEvents();
        lastShown.start();
    };
    try {
        TExportRunOptions options;
        options.Today = Today;
        options.Bookie = services().BookieCode();
        // The box is read for each match; the preset once, when the first match
        // with a prediction needs it.
        bool presetRead = false;
        // Fills Params in the very object that WriteExportWorkbook receives by reference. The run
        // must therefore ask WithPrediction before it uses Params, and passing it a copy of the
        // options would leave it without the loaded preset.
        options.WithPrediction = [this, &options, &presetRead] {
            if (CheckBox1->isChecked())
                return false;
            if (!presetRead) {
                options.Params = LoadExportPreset(ADOConnection2, PredictProfileName());
                presetRead = true;
            }
            return true;
        };
        // Just remembers the position; drawing is left to show, so matches reached between two
        // updates are passed over on screen.
        options.Reached = [&reached](size_t t, size_t m) { reached = {t, m}; };
        options.Yield = showAndAnswer;
        options.Step = [this, &showAndAnswer](int written) {
            LastRunWritten = written;
            showAndAnswer();
            // Read after events were processed, so a close request handled during this call
            // already stops the run.
            return !m_stop;
        };
        const ExcelMessages messages{caption, services().Text(101), services().Text(102)};
        // The returned count is not needed here, as Step keeps LastRunWritten up to date, also for
        // a run that ends in an exception.
        RunExcelExport(this, messages, [&](ExcelApplication& excel) {
            WriteExportWorkbook(excel, ADOConnection1, Tournaments, options);
        });
    } catch (const EDatabaseError& error) {
        ShowMessageBox(this, error.Message, caption, QMessageBox::Critical);
    } catch (const EPredictionError& error) {
        ShowMessageBox(this, error.Message, caption, QMessageBox::Critical);
    } catch (const EExcelError& error) {
        ShowMessageBox(this, error.Message, caption, QMessageBox::Critical);
    } catch (const std::exception& error) {
        // Any other failure still ends the run, so the window can close again.
        ShowMessageBox(this, QString::fromUtf8(error.what()), caption, QMessageBox::Critical);
    }
    // Called directly, past the time limit, because the last matches may have fallen within the
    // interval and not been shown yet.
    show();
    m_running = false;
    Button1->setEnabled(true);
    // A close request was put off by reject() during the run and is carried out now, with the
    // window's state already restored.
    if (m_closeAfterRun) {
        m_closeAfterRun = false;
        QDialog::reject();
    }
}

// Other keys go to QDialog, where Escape calls reject() and so follows the same path as closing
// the window.
void TExporterForm::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1) {
        services().Help(HelpTopic(this));
        return;
    }
    QDialog::keyPressEvent(event);
}

// QDialog also calls this for the window's close button and ignores the close if the window is
// still visible afterwards. Returning early thus keeps the form alive while Button1Click is still
// using it.
void TExporterForm::reject() {
    if (m_running) {
        // The run stops after the current match and the window closes then.
        m_stop = true;
        m_closeAfterRun = true;
        return;
    }
    QDialog::reject();
}

// If the constructor throws, the language frees the half-built form and ExporterForm stays null.
void OpenExporterForm(QWidget* opener) {
    TExporterForm* form = nullptr;
    try {
        form = new TExporterForm(opener);
    } catch (const EDatabaseError& error) {
        ShowMessageBox(opener, error.Message, services().Text(1), QMessageBox::Critical);
        return;
    }
    ExporterForm = form;
    ExecModal(form, opener);
    // Cleared before the delete, so the global does not point to a destroyed form.
    ExporterForm = nullptr;
    delete form;
}
