// The main grid's context menu (notes, photos, statistics, categories, odds,
// an error report and the partners of a doubles row), the SI and DO pictures
// that switch a view between singles, doubles and both, and the pair clause of
// a player's teams. The decisions are plain functions of grid_menu.h.

#include "app/main_form.h"

#include "browser/grid_menu.h"
#include "browser/tour_view.h"
#include "details/categories_form.h"
#include "details/notepad_form.h"
#include "details/photo_form.h"
#include "online/contact_form.h"
#include "panels/match_form.h"
#include "platform/ui/message_box.h"

#include <QAction>
#include <QLabel>
#include <QMenu>

// Builds the grid's context menu once and refreshes its captions for the current row before it
// opens. Handlers that read a match first move the shared ADODataSet1 to that row, which works
// because grid row n shows record n of the dataset. The captions of DB1 to DB4 are data as well:
// Singles1Click takes the partner's name from them, changes PlayerName and MatchFilter and reloads
// through ShowPlayer. The SI and DO pictures change the filter of the player view or the
// tournament view and reload only if the toggle reports a change.
void TMainForm::CreateGridMenu() {
    // SetGridMenuItems calls this on each refresh, so an existing menu must end the call here;
    // otherwise every right click would add another menu and reassign the item pointers.
    if (PopupMenu3 || !Grid)
        return;
    PopupMenu3 = new QMenu(this);
    PopupMenu3->setObjectName(QStringLiteral("PopupMenu3"));
    // Items start without text, since SetGridMenuItems writes the captions row by row. The action
    // passes itself to its handler as the sender.
    const auto item = [this](const char* name, void (TMainForm::*handler)(QObject*)) {
        QAction* action = PopupMenu3->addAction(QString());
        action->setObjectName(QLatin1String(name));
        if (handler)
            connect(action, &QAction::triggered, this,
                    [this, action, handler] { (this->*handler)(action); });
        return action;
    };
    const auto separator = [this](const char* name) {
        QAction* action = PopupMenu3->addSeparator();
        action->setObjectName(QLatin1String(name));
        return action;
    };
    A1 = item("A1", &TMainForm::A1Click);
    B1 = item("B1", &TMainForm::B1Click);
    D1 = item("D1", &TMainForm::D1Click);
    E1 = item("E1", &TMainForm::E1Click);
    separator("N18");
    C1 = item("C1", &TMainForm::C1Click);
    F1 = item("F1", &TMainForm::F1Click);
    G1 = item("G1", &TMainForm::G1Click);
    O1 = item("O1", &TMainForm::OImageClick);
    separator("N19");
    R1 = item("R1", &TMainForm::R1Click);
    DB0 = separator("DB0");

    // Addresses of the members, so that the loop can both build the submenus and store their
    // actions in DB1 to DB4.
    QAction** const partners[] = {&DB1, &DB2, &DB3, &DB4};
    void (TMainForm::*const partnerHandlers[])(QObject*) = {
        &TMainForm::DB1Click, &TMainForm::DB2Click, &TMainForm::DB3Click, &TMainForm::DB4Click};
    const char* const kinds[] = {"Singles", "Doubles", "SinglesDoubles"};
    const QString captions[] = {QStringLiteral("Singles"), QStringLiteral("Doubles"),
                                QStringLiteral("Singles+Doubles")};
    for (int p = 0; p < 4; ++p) {
        auto* submenu = new QMenu(PopupMenu3);
        submenu->setObjectName(QStringLiteral("DB%1Menu").arg(p + 1));
        QAction* parent = PopupMenu3->addMenu(submenu);
        parent->setObjectName(QStringLiteral("DB%1").arg(p + 1));
        const auto handler = partnerHandlers[p];
        // The handler hangs on the submenu's opening, as a menu entry with a submenu opens it and
        // is not itself chosen.
        connect(submenu, &QMenu::aboutToShow, this,
                [this, parent, handler] { (this->*handler)(parent); });
        *partners[p] = parent;
        for (int k = 0; k < 3; ++k) {
            // Partner and kind packed into one number from 0 to 11: the third partner (p = 2) with
            // Doubles (k = 1) gives 7. Singles1Click unpacks it through PartnerChoiceOf, and it
            // also indexes PartnerMenuItems, so the order of kinds and partners must stay the same
            // in all three places.
            const int tag = p * 3 + k;
            QAction* choice = submenu->addAction(captions[k]);
            choice->setObjectName(QLatin1String(kinds[k]) + QString::number(p + 1));
            choice->setData(tag);
            connect(choice, &QAction::triggered, this, [this, choice] { Singles1Click(choice); });
            PartnerMenuItems[size_t(tag)] = choice;
        }
    }
    // The partner entries stay hidden until SetGridMenuItems finds a pair.
    for (QAction* action : {DB0, DB1, DB2, DB3, DB4})
        action->setVisible(false);

    Grid->OnMouseDown = [this](TStringGrid* sender, Qt::MouseButton button,
                               Qt::KeyboardModifiers shift, int x,
                               int y) { GridMouseDown(sender, button, shift, x, y); };
    // A right click has set the items for its row already; the Menu key and
    // Shift+F10 ask for the menu of the current row.
    Grid->PopupMenu = PopupMenu3;
    Grid->OnContextPopup = [this](TStringGrid*, bool fromKeyboard) {
        if (fromKeyboard && Grid->Row() > 0)
            SetGridMenuItems();
    };
}

// Puts the dataset on the record of the grid's current row by counting from the start: row 4 takes
// First and three Next calls, while rows 0 and 1 both give the first record. The grid must list
// the records in dataset order. With no grid or a closed dataset the cursor stays put, so callers
// still check Active and Eof before reading fields.
void TMainForm::MoveToGridRecord() {
    if (!Grid || !ADODataSet1.Active())
        return;
    ADODataSet1.First();
    for (int i = 1; i < Grid->Row(); ++i)
        ADODataSet1.Next();
}

void TMainForm::GridMouseDown(TStringGrid* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers,
                              int X, int Y) {
    if (Button != Qt::RightButton || !Sender)
        return;
    // Starting at -1 makes a click that hits no cell fail the row test below.
    int col = -1, row = -1;
    Sender->MouseToCell(X, Y, col, row);
    // The header row, and the empty room below a short list, leave the menu as it was.
    if (row <= 0)
        return;
    // The row is selected before the items are set, because SetGridMenuItems and the click
    // handlers go by Grid->Row() and not by the mouse position.
    Sender->SetRow(row);
    SetGridMenuItems();
}

// Works in three passes: the placeholder on every item, the real captions if the row holds a
// match, then the partner entries for one or two pairs.
void TMainForm::SetGridMenuItems() {
    CreateGridMenu();

    const QString placeholder = LangTable[669];
    // Clears what the previous row left. On DB1 to DB4 the placeholder also means "no partner",
    // and Singles1Click refuses it.
    for (QAction* action : {A1, B1, C1, D1, E1, F1, G1, O1, R1, DB1, DB2, DB3, DB4})
        action->setText(placeholder);

    MoveToGridRecord();
    QString name1, name2;
    if (ADODataSet1.Active() && !ADODataSet1.Eof()) {
        name1 = ADODataSet1.FieldByName(QStringLiteral("player1.name_p"))->AsString();
        name2 = ADODataSet1.FieldByName(QStringLiteral("player2.name_p"))->AsString();
        // The names are taken from the record even when id_t is 0; only the captions depend on a
        // real match.
        if (ADODataSet1.FieldByName(QStringLiteral("id_t"))->AsInteger() != 0) {
            A1->setText(LangTable[644] + u' ' + name1);
            B1->setText(LangTable[644] + u' ' + name2);
            C1->setText(LangTable[646]);
            D1->setText(LangTable[645]);
            E1->setText(LangTable[647]);
            F1->setText(LangTable[643]);
            G1->setText(LangTable[709]);
            O1->setText(LangTable[787]);
            R1->setText(LangTable[857]);
        }
    }
    // Without a match the cards name the players (or the tournament's pair).
    // A head-to-head view keeps its players' stored names: its cards write a
    // pair short, and a short pair name can stand for more than one pair.
    if (name1.isEmpty() && ViewMode == 3) {
        name1 = H2HName1;
        name2 = H2HName2;
    } else if (name1.isEmpty()) {
        name1 = FullName(Label2 ? Label2->text() : QString());
        name2 = FullName(Label8 ? Label8->text() : QString());
    }
    // A name without a slash is one player, not a pair. The heading in Label1 is tried instead,
    // and name2 is emptied so that PartnerItems gets a single name.
    if (!name1.contains(u'/')) {
        name1 = FullName(Label1 ? Label1->text() : QString());
        name2.clear();
    }
    const TPartnerItems partners = PartnerItems(name1, name2);
    // DB0 is the separator above the partners, so it comes and goes with the first pair.
    for (QAction* action : {DB0, DB1, DB2})
        action->setVisible(partners.ShowFirstPair);
    for (QAction* action : {DB3, DB4})
        action->setVisible(partners.ShowSecondPair);
    if (partners.ShowFirstPair) {
        DB1->setText(partners.First1);
        DB2->setText(partners.Second1);
    }
    if (partners.ShowSecondPair) {
        DB3->setText(partners.First2);
        DB4->setText(partners.Second2);
    }
}

namespace {

// The selected record's field as text, or as a number.
QString text(TADODataSet& data, const char* name) {
    return data.FieldByName(QLatin1String(name))->AsString();
}
int number(TADODataSet& data, const char* name) {
    return data.FieldByName(QLatin1String(name))->AsInteger();
}

// A match on the selected row: a record whose tournament id is not 0.
bool hasMatch(TADODataSet& data) {
    // The order matters: Active and Eof are tested before the field is read, so a closed or
    // exhausted dataset never reaches FieldByName.
    return data.Active() && !data.Eof() && number(data, "id_t") != 0;
}

} // namespace

// The notes editor takes its key from the opener; PlayerId stays as the view
// left it.
void TMainForm::A1Click(QObject*) {
    MoveToGridRecord();
    if (!hasMatch(ADODataSet1))
        return;
    OpenNotes(text(ADODataSet1, "player1.name_p"),
              TNoteKey::Person(PlayerNoteKey(number(ADODataSet1, "player1.id_p"), TourSuffix),
                               TourSuffix));
}

void TMainForm::B1Click(QObject*) {
    MoveToGridRecord();
    if (!hasMatch(ADODataSet1))
        return;
    OpenNotes(text(ADODataSet1, "player2.name_p"),
              TNoteKey::Person(PlayerNoteKey(number(ADODataSet1, "player2.id_p"), TourSuffix),
                               TourSuffix));
}

void TMainForm::D1Click(QObject*) {
    MoveToGridRecord();
    if (!hasMatch(ADODataSet1))
        return;
    // The title is for display only. The note is found by the key, made from the tournament id and
    // the tour suffix.
    OpenNotes(text(ADODataSet1, "name_t") + QStringLiteral(" (") + text(ADODataSet1, "date_t") +
                  u')',
              TNoteKey::Person(TourNoteKey(number(ADODataSet1, "id_t"), TourSuffix), TourSuffix));
}

// A match note is keyed by both players' ids in row order, id_t, id_r_g and the tour.
void TMainForm::E1Click(QObject*) {
    MoveToGridRecord();
    if (!hasMatch(ADODataSet1))
        return;
    // The grid's date without the letter it ends with.
    QString date = Grid ? Grid->Cells(3, Grid->Row()) : QString();
    // On an empty cell chop leaves the string empty, and the title then ends in "()".
    date.chop(1);
    const TNoteKey key =
        TNoteKey::Match(number(ADODataSet1, "player1.id_p"), number(ADODataSet1, "player2.id_p"),
                        number(ADODataSet1, "id_t"), number(ADODataSet1, "id_r_g"), TourSuffix);
    OpenNotes(text(ADODataSet1, "player1.name_p") + QStringLiteral(" - ") +
                  text(ADODataSet1, "player2.name_p") + QStringLiteral(" (") + date + u')',
              key);
}

// Photos are for singles only: a slash in the first name marks a doubles row, and nothing opens.
void TMainForm::C1Click(QObject*) {
    MoveToGridRecord();
    if (!hasMatch(ADODataSet1) || text(ADODataSet1, "player1.name_p").contains(u'/'))
        return;
    // The match's own date comes first; the tournament's date stands in when date_g is empty.
    QString date = text(ADODataSet1, "date_g");
    if (date.isEmpty())
        date = text(ADODataSet1, "date_t");
    OpenModal(
        PhotoForm,
        new TPhotoForm(number(ADODataSet1, "player1.id_p"), number(ADODataSet1, "player2.id_p"),
                       text(ADODataSet1, "player1.name_p"), text(ADODataSet1, "player2.name_p"),
                       date, text(ADODataSet1, "name_t"), text(ADODataSet1, "result_g"), this),
        this);
}

// Shared end of the four note items. An exception from building or running the editor becomes a
// message box, and the panel is then left alone.
void TMainForm::OpenNotes(const QString& title, const TNoteKey& key) {
    try {
        OpenModal(NotepadForm, new TNotepadForm(this, title, key), this);
    } catch (const std::exception& error) {
        ShowMessageBox(this, QString::fromStdString(error.what()), LangTable[1],
                       QMessageBox::Critical);
        return;
    }
    // The panel shows the note as the editor left it.
    if (Grid && Grid->Row() > 0) {
        // The grid's row has not changed, so its selection is replayed by hand, with IndicatorRow
        // reset first so that no remembered row stands in the way.
        IndicatorRow = -1;
        bool select = true;
        GridSelectCell(Grid, 0, Grid->Row(), select);
    }
}

void TMainForm::F1Click(QObject*) {
    MoveToGridRecord();
    if (!hasMatch(ADODataSet1))
        return;
    OpenModal(MatchForm,
              new TMatchForm(number(ADODataSet1, "player1.id_p"),
                             number(ADODataSet1, "player2.id_p"), number(ADODataSet1, "id_t"),
                             number(ADODataSet1, "id_r"), text(ADODataSet1, "player1.name_p"),
                             text(ADODataSet1, "player2.name_p"), nullptr),
              this);
}

// Unlike its neighbours it neither moves the dataset nor checks for a match, so it opens even on a
// row where the item shows the placeholder.
void TMainForm::G1Click(QObject*) {
    // The user categories window with no player chosen, on the first category.
    OpenModal(CategoriesForm, new TCategoriesForm(this, QStringLiteral("0"), 0), this);
}

void TMainForm::C1ImageClick(QObject* Sender) {
    // The categories window for player 1 or player 2 of the selected singles match.
    MoveToGridRecord();
    if (!hasMatch(ADODataSet1) || text(ADODataSet1, "player1.name_p").contains(u'/'))
        return;
    // Any sender other than C2Image or C2Label counts as player 1.
    const bool second = Sender == C2Image || Sender == C2Label;
    const QString name = text(ADODataSet1, second ? "player2.name_p" : "player1.name_p");
    OpenModal(CategoriesForm, new TCategoriesForm(this, name, 0), this);
}

// An empty first cell means there is nothing to report. The report is built from the seven cells
// as displayed, columns 0 to 6, and not from the dataset's fields.
void TMainForm::R1Click(QObject*) {
    if (!Grid || Grid->Cells(0, Grid->Row()).isEmpty())
        return;
    MoveToGridRecord();
    QStringList cells;
    for (int col = 0; col <= 6; ++col)
        cells << Grid->Cells(col, Grid->Row());
    const TErrorReportTexts texts = ErrorReportTexts(cells);
    auto* form = new TContactForm(this);
    form->SetContext(3, texts.Match, texts.Tournament);
    OpenModal(ContactForm, form, this);
}

// The partner items only open their submenus.
void TMainForm::DB1Click(QObject*) {}
void TMainForm::DB2Click(QObject*) {}
void TMainForm::DB3Click(QObject*) {}
void TMainForm::DB4Click(QObject*) {}

// Opens the view of the chosen partner. The item's data says which of DB1 to DB4 to read the name
// from and which kind of matches to list.
void TMainForm::Singles1Click(QObject* Sender) {
    const auto* item = qobject_cast<QAction*>(Sender);
    if (!item)
        return;
    const TPartnerChoice choice = PartnerChoiceOf(item->data().toInt());
    QAction* const partners[] = {DB1, DB2, DB3, DB4};
    const QString name = partners[choice.Partner] ? partners[choice.Partner]->text() : QString();
    if (name.isEmpty() || name == LangTable[669])
        return;
    // History is pushed before any field changes, so that it records the view being left.
    PushHistory(false);
    // In a Qt menu text "&" marks a shortcut letter. The name is read back from such a text, so
    // the marks are dropped before it is used for a lookup.
    PlayerName = QString(name).remove(u'&');
    PlayerNameId = 0; // a partner is known by his name in the pair's only
    // A partner from a mixed pair belongs to one of the two single tours, so the window switches
    // there first. PairIdList below searches by TourSuffix and must therefore run after the
    // switch.
    if (TourSuffix == u"mxt") {
        if (choice.MixedTour == u"atp")
            ATPImageClick();
        else
            WTAImageClick();
        ViewTour = choice.MixedTour;
        MatchFilter.Mixed = false;
    }
    // The two fields together encode the kind. Singles gives false with an empty list, Doubles
    // gives true with the list of team ids, and Singles+Doubles gives false with the list.
    MatchFilter.Doubles = choice.Kind == 1;
    MatchFilter.DoublesIds = choice.Kind == 0 ? QString() : PairIdList(PlayerName);
    ShowPlayer(false);
}

QString TMainForm::PairIdList(const QString& Name) {
    return PairIdClause(PairIdsOf(ADOConnection1, TourSuffix, Name));
}

namespace {

// The player view's SI and DO: both need the player's teams.
template <class Toggle> void switchPlayerKinds(TMainForm& form, Toggle toggle) {
    // The player's teams are looked up afresh on each click. A single player without teams gets a
    // message and the filter stays as it was; a pair's name passes even with an empty list.
    const QList<int> ids = PairIdsOf(form.ADOConnection1, form.TourSuffix, form.PlayerName);
    if (ids.isEmpty() && !form.PlayerName.contains(u'/')) {
        ShowMessageBox(&form, form.LangTable[166], form.LangTable[1], QMessageBox::Critical);
        return;
    }
    // The toggle works on the filter's fields in place, and its result decides whether the view is
    // loaded again.
    if (toggle(form.MatchFilter.DoublesIds, form.MatchFilter.Doubles, PairIdClause(ids)))
        form.ShowPlayer(false);
}

} // namespace

// View mode 1 is the player view, whose filter needs the team ids; mode 2 is the tournament view,
// which needs just its two flags. In other modes the click does nothing.
void TMainForm::SIImageClick(QObject*) {
    if (ViewMode == 1)
        switchPlayerKinds(*this, TogglePlayerSingles);
    else if (ViewMode == 2 && ToggleTourSingles(TourSingles, TourDoubles))
        ShowTour();
}

// Same paths as SIImageClick, with the doubles toggles.
void TMainForm::DOImageClick(QObject*) {
    if (ViewMode == 1)
        switchPlayerKinds(*this, TogglePlayerDoubles);
    else if (ViewMode == 2 && ToggleTourDoubles(TourSingles, TourDoubles))
        ShowTour();
}
