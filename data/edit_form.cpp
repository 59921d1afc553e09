/*
 * Builds the correction window and runs its actions. Choosing a year fills the tournament list
 * from one data set, and choosing a tournament fills the match grid and m_matches from a second;
 * CurrentMatch turns the grid's row into the key that a correction line needs. Those lines collect
 * in an editable memo, which is then written to a file and handed to the mail program. Deleting a
 * tour and replacing surfaces bypass the memo and change the database after a question. Lists and
 * data are paired by position, so they must be refilled together.
 */
#include "data/edit_form.h"

#include "data/data_services.h"
#include "platform/desktop/mail.h"
#include "platform/settings/file_for_writing.h"
#include "platform/ui/message_box.h"
#include "platform/ui/named_widget.h"
#include "platform/ui/question.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <stdexcept>

TEditForm* EditForm = nullptr;

namespace {

QLabel* label(QWidget* parent, const char* name, const char* text) {
    auto* l = NamedWidget<QLabel>(parent, name);
    l->setText(QString::fromLatin1(text));
    return l;
}

QPushButton* button(QWidget* parent, const char* name, const char* text) {
    auto* b = NamedWidget<QPushButton>(parent, name);
    b->setText(QString::fromLatin1(text));
    // The caption whole with the style's margins, however the row is squeezed.
    const QStyle* style = b->style();
    b->setMinimumWidth(b->fontMetrics().horizontalAdvance(b->text()) +
                       2 * (style->pixelMetric(QStyle::PM_ButtonMargin) +
                            style->pixelMetric(QStyle::PM_DefaultFrameWidth)) +
                       4);
    return b;
}

// The headings of the match list: what each column holds, in the window's words.
const char* const MatchHeadings[] = {"Winner",        "Loser",   "Tournament date", "Match date",
                                     "Round",         "Score",   "Winner id",       "Loser id",
                                     "Tournament id", "Round id"};

// The position in this list plus one is the surface code that Button8Click sends to the database,
// so the order must not change.
const char* const SurfaceItems[] = {"Hard", "Clay", "I.hard", "Carpet", "Grass", "Acrylic"};

} // namespace

TEditForm::TEditForm(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("EditForm"));
    resize(664, 520);
    auto* top = new QVBoxLayout(this);

    auto* choice = new QGridLayout;
    Label1 = label(this, "Label1", "Year:");
    ComboBox1 = NamedWidget<QComboBox>(this, QStringLiteral("ComboBox1"));
    Label2 = label(this, "Label2", "Tournaments:");
    ComboBox2 = NamedWidget<QComboBox>(this, QStringLiteral("ComboBox2"));
    ComboBox2->setMaxVisibleItems(24);
    choice->addWidget(Label1, 0, 0);
    choice->addWidget(ComboBox1, 0, 1);
    choice->addWidget(Label2, 0, 2);
    choice->addWidget(ComboBox2, 0, 3);
    choice->setColumnStretch(3, 1);
    top->addLayout(choice);

    Label3 = label(this, "Label3", "Matches:");
    DBGrid1 = NamedWidget<QTableWidget>(this, QStringLiteral("DBGrid1"));
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->verticalHeader()->setDefaultSectionSize(20);
    DBGrid1->verticalHeader()->hide();
    top->addWidget(Label3);
    top->addWidget(DBGrid1, 2);

    PageControl1 = NamedWidget<QTabWidget>(this, QStringLiteral("PageControl1"));
    TabSheet1 = NamedWidget<QWidget>(PageControl1, QStringLiteral("TabSheet1"));
    Label5 = label(TabSheet1, "Label5", "New date:");
    DateTimePicker1 = NamedWidget<QDateEdit>(TabSheet1, QStringLiteral("DateTimePicker1"));
    DateTimePicker1->setCalendarPopup(true);
    DateTimePicker1->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    // The picker starts on 1 January of this year and does not follow the selected match; the date
    // has to be set by hand.
    DateTimePicker1->setDate(QDate(QDate::currentDate().year(), 1, 1));
    Button4 = button(TabSheet1, "Button4", "Add to SQL");
    auto* dates = new QHBoxLayout(TabSheet1);
    dates->addWidget(Label5);
    dates->addWidget(DateTimePicker1);
    dates->addWidget(Button4);
    dates->addStretch();

    TabSheet2 = NamedWidget<QWidget>(PageControl1, QStringLiteral("TabSheet2"));
    Label6 = label(TabSheet2, "Label6", "New result:");
    Edit1 = NamedWidget<QLineEdit>(TabSheet2, QStringLiteral("Edit1"));
    // The limit counts the typed characters. ScoreCorrectionLine doubles quotes afterwards, so the
    // value in the script line can be longer.
    Edit1->setMaxLength(55);
    Button5 = button(TabSheet2, "Button5", "Add to SQL");
    auto* results = new QHBoxLayout(TabSheet2);
    results->addWidget(Label6);
    results->addWidget(Edit1, 1);
    results->addWidget(Button5);

    TabSheet3 = NamedWidget<QWidget>(PageControl1, QStringLiteral("TabSheet3"));
    Button6 = button(TabSheet3, "Button6", "Delete ATP tennis");
    Button7 = button(TabSheet3, "Button7", "Delete WTA tennis");
    auto* deletes = new QHBoxLayout(TabSheet3);
    deletes->addWidget(Button6);
    deletes->addWidget(Button7);
    deletes->addStretch();

    TabSheet4 = NamedWidget<QWidget>(PageControl1, QStringLiteral("TabSheet4"));
    Label7 = label(TabSheet4, "Label7", "Replace all surfaces");
    ComboBox3 = NamedWidget<QComboBox>(TabSheet4, QStringLiteral("ComboBox3"));
    Label8 = label(TabSheet4, "Label8", "to surfaces");
    ComboBox4 = NamedWidget<QComboBox>(TabSheet4, QStringLiteral("ComboBox4"));
    // Both lists are filled from the same array, so a position means the same surface in either of
    // them.
    for (const char* surface : SurfaceItems) {
        ComboBox3->addItem(QString::fromLatin1(surface));
        ComboBox4->addItem(QString::fromLatin1(surface));
    }
    // The preset choice is to replace Carpet (position 3) with I.hard (position 2).
    ComboBox3->setCurrentIndex(3);
    ComboBox4->setCurrentIndex(2);
    Button8 = button(TabSheet4, "Button8", "Execute");
    auto* surfaces = new QHBoxLayout(TabSheet4);
    // The casts give the braced list a single element type, without which the loop could not
    // deduce it.
    for (QWidget* w : {static_cast<QWidget*>(Label7), static_cast<QWidget*>(ComboBox3),
                       static_cast<QWidget*>(Label8), static_cast<QWidget*>(ComboBox4),
                       static_cast<QWidget*>(Button8)})
        surfaces->addWidget(w);
    surfaces->addStretch();

    PageControl1->addTab(TabSheet1, QStringLiteral("Dates"));
    PageControl1->addTab(TabSheet2, QStringLiteral("Results"));
    PageControl1->addTab(TabSheet3, QStringLiteral("Delete"));
    PageControl1->addTab(TabSheet4, QStringLiteral("Surfaces"));
    top->addWidget(PageControl1);

    Label4 = label(this, "Label4", "SQL:");
    Memo1 = NamedWidget<QPlainTextEdit>(this, QStringLiteral("Memo1"));
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    top->addWidget(Label4);
    top->addWidget(Memo1, 1);

    auto* buttons = new QHBoxLayout;
    Button2 = button(this, "Button2", "Clear");
    Button3 = button(this, "Button3", "Copy to clipboard");
    Button1 = button(this, "Button1", "Send to Pelmarex");
    buttons->addWidget(Button2);
    buttons->addWidget(Button3);
    buttons->addStretch();
    buttons->addWidget(Button1);
    top->addLayout(buttons);

    // activated reports a choice made by the user, not a change made by code. Clearing and filling
    // the lists therefore starts no query, and the constructor has to call ComboBox1Change itself.
    connect(ComboBox1, &QComboBox::activated, this, [this] { ComboBox1Change(); });
    connect(ComboBox2, &QComboBox::activated, this, [this] { ComboBox2Change(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    connect(Button4, &QPushButton::clicked, this, [this] { Button4Click(); });
    connect(Button5, &QPushButton::clicked, this, [this] { Button5Click(); });
    connect(Button6, &QPushButton::clicked, this, [this] { Button6Click(); });
    connect(Button7, &QPushButton::clicked, this, [this] { Button7Click(); });
    connect(Button8, &QPushButton::clicked, this, [this] { Button8Click(); });

    // The connection string must be in place before the first query below. Both data sets share
    // this connection, and ADODataSet1 stays open while ADODataSet2 is refilled, because
    // ComboBox2Change reads the chosen tournament from it.
    ADOConnection1.ConnectionString = dataServices().Connection();
    ADODataSet1.Connection = &ADOConnection1;
    ADODataSet2.Connection = &ADOConnection1;

    // The year list runs to the current year, which is chosen at first.
    ComboBox1->addItems(CorrectionYears(QDate::currentDate().year()));
    ComboBox1->setCurrentIndex(ComboBox1->count() - 1);
    // An exception leaving the constructor would mean no window at all. Caught here, it is
    // reported and the window opens with an empty tournament list.
    try {
        ComboBox1Change();
    } catch (const std::exception& e) {
        ShowError(QString::fromStdString(e.what()));
    }
    PageControl1->setCurrentWidget(TabSheet1);
}

void TEditForm::showEvent(QShowEvent* event) {
    FormShow();
    QDialog::showEvent(event);
}

void TEditForm::FormShow() {
    // Looked up at each showing, so the title is in the language in force at that moment.
    setWindowTitle(dataServices().Text(564));
}

void TEditForm::ComboBox1Change() {
    // What belongs to the earlier year goes before the query runs. If the query fails, no old
    // tournament or match is left to choose, and CurrentMatch finds nothing.
    ComboBox2->clear();
    // clear() empties the cells and headings but keeps the rows, so the row count is set to 0
    // separately.
    DBGrid1->clear();
    DBGrid1->setRowCount(0);
    m_matches.clear();
    // The list starts at 1986, so position 38 is the year 2024.
    const int year = ComboBox1->currentIndex() + 1986;
    ADODataSet1.Close();
    // The year is compared as the end of the date's text: for 2024 the pattern is '%2024', which
    // needs date_t to read with the year last.
    ADODataSet1.SetCommandText(QStringLiteral("select * from tours_") + dataServices().Tour() +
                               QStringLiteral(" where date_t like '%") + QString::number(year) +
                               QStringLiteral("' order by date_t, rank_t, name_t"));
    ADODataSet1.Open();
    // The items are added in record order without skipping a record, even one with an empty name,
    // because ComboBox2Change finds the record by the item's position.
    for (ADODataSet1.First(); !ADODataSet1.Eof(); ADODataSet1.Next())
        ComboBox2->addItem(ADODataSet1.FieldByName(QStringLiteral("name_t"))->AsString());
    // A combo box makes the first item it receives current. Taking that choice away keeps the list
    // from showing a tournament whose matches are not loaded.
    ComboBox2->setCurrentIndex(-1);
}

void TEditForm::ComboBox2Change() {
    const int index = ComboBox2->currentIndex();
    if (index < 0 || index >= ADODataSet1.RecordCount())
        return;
    // Records count from 1 and items from 0, so the first item is record 1.
    ADODataSet1.SetRecNo(index + 1);
    const int tourId = ADODataSet1.FieldByName(QStringLiteral("id_t"))->AsInteger();
    const QString s = dataServices().Tour();
    ADODataSet2.Close();
    // The players table is joined twice, once for the winner and once for the loser. A match is
    // listed only if its players, round and tournament surface have their rows too; courts takes
    // part in the joins but gives no column. The order of the selected columns is fixed by the
    // headings, the widths and the field numbers 6 to 9 used below.
    ADODataSet2.SetCommandText(
        QStringLiteral("select player1.name_p, player2.name_p, tour.date_t, game.date_g, "
                       "rounds.name_r, game.result_g, player1.id_p, player2.id_p, tour.id_t, id_r "
                       "from players_%1 as player1, players_%1 as player2, tours_%1 as tour, "
                       "rounds, courts, games_%1 as game where id_t_g=:1 and "
                       "player1.id_p=game.id1_g and player2.id_p=game.id2_g and "
                       "tour.id_t=game.id_t_g and rounds.id_r=game.id_r_g and "
                       "courts.id_c=tour.id_c_t order by tour.date_t, rounds.id_r, game.date_g")
            .arg(s));
    ADODataSet2.Parameters()[0].Value = tourId;
    ADODataSet2.Open();

    const int columns = ADODataSet2.FieldCount();
    DBGrid1->clear();
    DBGrid1->setColumnCount(columns);
    DBGrid1->setRowCount(ADODataSet2.RecordCount());
    QStringList headers;
    // A column beyond the ten known headings falls back to its database field name, so adding one
    // to the end of the query needs no change here.
    for (int c = 0; c < columns; ++c)
        headers << (c < int(std::size(MatchHeadings)) ? QString::fromLatin1(MatchHeadings[c])
                                                      : ADODataSet2.Fields(c)->FieldName);
    DBGrid1->setHorizontalHeaderLabels(headers);
    m_matches.clear();
    int row = 0;
    for (ADODataSet2.First(); !ADODataSet2.Eof(); ADODataSet2.Next(), ++row) {
        // The grid takes ownership of the items and deletes them when it is cleared.
        for (int c = 0; c < columns; ++c)
            DBGrid1->setItem(row, c, new QTableWidgetItem(ADODataSet2.Fields(c)->AsString()));
        // Fields 6 to 9 are the ids of winner, loser, tournament and round, in the order of
        // TMatchKey's members. Entry n of m_matches belongs to grid row n, a pairing that sorting
        // the grid would break.
        m_matches.append({ADODataSet2.Fields(6)->AsInteger(), ADODataSet2.Fields(7)->AsInteger(),
                          ADODataSet2.Fields(8)->AsInteger(), ADODataSet2.Fields(9)->AsInteger()});
    }
    const int widths[] = {140, 140, 60, 60, 55, 155};
    // The widths of winner, loser, dates, round and score, widened where the
    // font needs more for a text to show whole.
    for (int c = 0; c < 6 && c < columns; ++c) {
        // The column is first fitted to its contents and then raised to the listed width if it is
        // narrower: contents 90 wide in the first column give 140, contents 180 wide stay at 180.
        DBGrid1->resizeColumnToContents(c);
        DBGrid1->setColumnWidth(c, std::max(widths[c], DBGrid1->columnWidth(c)));
    }
    // Selecting the first row makes the highlight agree with the match that CurrentMatch returns
    // before the user picks one.
    if (!m_matches.isEmpty())
        DBGrid1->selectRow(0);
}

bool TEditForm::CurrentMatch(TMatchKey& match) const {
    // On false the caller's match is left as it was, so the result has to be checked before the
    // key is used.
    if (m_matches.isEmpty())
        return false;
    const int row = DBGrid1->currentRow();
    // A grid without a current row reports -1, which stands for the first match here. value()
    // returns a key of zeros for a row beyond the list instead of failing.
    match = m_matches.value(row < 0 ? 0 : row);
    return true;
}

void TEditForm::Button4Click() {
    // The correction goes into the memo as a script line and the local database stays as it is.
    // With no match listed, nothing is added.
    TMatchKey match;
    if (CurrentMatch(match))
        Memo1->appendPlainText(
            DateCorrectionLine(dataServices().Tour(), DateTimePicker1->date(), match));
}

void TEditForm::Button5Click() {
    TMatchKey match;
    if (CurrentMatch(match))
        Memo1->appendPlainText(ScoreCorrectionLine(dataServices().Tour(), Edit1->text(), match));
}

QString TEditForm::UpdateFilePath() {
    // The name is appended without a separator, so the folder must end in a slash, as the fallback
    // in DataServices::Folder does; a ProgramDir hook has to follow the same rule.
    return dataServices().Folder() + QStringLiteral("update.vdb");
}

void TEditForm::Button1Click() {
    // The memo can be edited, so what is sent is its present text, including changes made by hand,
    // and not just the lines added by the buttons.
    const QString text = Memo1->toPlainText();
    if (text.isEmpty())
        return;
    const QString path = UpdateFilePath();
    // Each line is stored as UTF-8 with a line feed after it, the last one too: "a" and "b" become
    // "a\nb\n".
    QByteArray data;
    for (const QString& line : text.split(u'\n'))
        data += line.toUtf8() + '\n';
    // The result is the reason for a failure, empty on success. The mail is prepared only after
    // the file was written, since the message attaches it by path.
    const QString problem = WriteWholeFile(path, data, WritePlace::OwnFile);
    if (!problem.isEmpty()) {
        ShowError(QDir::toNativeSeparators(path) + u' ' + problem);
        return;
    }
    MailMessage message;
    message.To = {dataServices().ContactMail};
    message.Subject = QStringLiteral("Update for Vantero database");
    message.Body = QStringLiteral("Hello.");
    message.Attachments = {path};
    // Say where the file is and whether the mail program took it.
    const bool handed = SendMailWithDialog(message);
    const DataServices& services = dataServices();
    ShowMessageBox(
        this,
        handed ? services.Text(439).arg(QDir::toNativeSeparators(path))
               : services.Text(440).arg(QDir::toNativeSeparators(path), services.ContactMail),
        windowTitle(), handed ? QMessageBox::Information : QMessageBox::Warning);
}

void TEditForm::Button2Click() {
    // clear() also discards the undo history, so the removed lines cannot be brought back with
    // Ctrl+Z.
    Memo1->clear();
}

void TEditForm::Button3Click() {
    // copy() takes only the selection, hence the selectAll, which leaves the text selected
    // afterwards. An empty memo has nothing to select, and the clipboard keeps its contents.
    Memo1->selectAll();
    Memo1->copy();
}

// Asks the question that names what the operation destroys, under the caption
// of the button that started it; counting the rows may fail like the
// operation itself, and then nothing is done.
bool TEditForm::Confirmed(const std::function<QString()>& question, const QString& caption) {
    QString text;
    // The text arrives as a function so that its database counts run inside this try, not while
    // the caller is still preparing the arguments.
    try {
        text = question();
    } catch (const std::exception& e) {
        ShowError(QString::fromStdString(e.what()));
        return false;
    }
    return AskBeforeDestroying(this, text, caption);
}

void TEditForm::ShowError(const QString& text) {
    ShowMessageBox(this, text, dataServices().Text(1), QMessageBox::Critical);
}

// The tour comes from the button pressed and not from dataServices().Tour(), so it can differ from
// the tour whose matches are listed.
void TEditForm::DeleteTour(const QString& tour, const QString& caption) {
    if (!Confirmed([&] { return DeleteTourQuestion(ADOConnection1, tour); }, caption))
        return;
    try {
        // Confirmed has reported its own errors by now; this handler covers the deletion, which
        // DeleteTourData runs as one transaction.
        DeleteTourData(ADOConnection1, tour);
    } catch (const std::exception& e) {
        ShowError(QString::fromStdString(e.what()));
    }
}

void TEditForm::Button6Click() {
    DeleteTour(QStringLiteral("atp"), Button6->text());
}

void TEditForm::Button7Click() {
    DeleteTour(QStringLiteral("wta"), Button7->text());
}

void TEditForm::Button8Click() {
    // List positions become surface codes by adding one: the preset Carpet and I.hard give from 4
    // and to 3.
    const int from = ComboBox3->currentIndex() + 1, to = ComboBox4->currentIndex() + 1;
    if (!Confirmed(
            [&] {
                // The lambda may capture the local codes by reference because Confirmed calls it
                // before returning.
                return ReplaceSurfacesQuestion(ADOConnection1, from, to, ComboBox3->currentText(),
                                               ComboBox4->currentText());
            },
            Label7->text()))
        return;
    try {
        // Changes the tournaments of both tours, whichever one the lists above show.
        ReplaceSurfaces(ADOConnection1, from, to);
    } catch (const std::exception& e) {
        ShowError(QString::fromStdString(e.what()));
    }
}
