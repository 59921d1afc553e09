/*
 * Lets the person edit the program's settings on pages picked from a tree. Tables tie check boxes
 * and colour panels to members of the settings structures, and the same tables serve to build,
 * fill and read the controls. The constructor builds the pages, sizes the dialog to their captions
 * and loads the main window's values. Edits stay in the controls until OK, which stores the
 * category names, then the settings, and last updates the main window. The buttons of the system
 * page act at once, without waiting for OK.
 */
#include "app/options_form.h"

#include "app/category_sync.h"
#include "app/compaction.h"
#include "app/main_form.h"
#include "app/settings_notice.h"
#include "core/help_topic.h"
#include "data/edit_form.h"
#include "panels/display_board.h"
#include "platform/db/ado.h"
#include "platform/desktop/desktop_services.h"
#include "platform/settings/registry.h"
#include "platform/settings/secret_store.h"
#include "platform/settings/settings_file.h"
#include "platform/ui/color.h"
#include "platform/ui/fixed_colors.h"
#include "platform/ui/message_box.h"
#include "platform/ui/modal.h"
#include "platform/ui/named_widget.h"
#include "platform/ui/window_place.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

TOptionsForm* OptionsForm = nullptr;

namespace {

using F = TOptionsForm;
using V = TSettingsValues;
using C = TColorSettings;

// Page nodes (absolute tree indexes).
enum Node {
    // These numbers also index m_nodes and m_pages, and FormShow takes a node's caption from
    // language entry 76 + node, so renumbering one shifts its caption too.
    CommonNode = 0,
    AddNode = 1,
    ProNode = 2,
    // The five colour pages from here to OtherNode must stay consecutive: BuildTree hangs this
    // range under ColorNode, and BuildColorPages computes each page's node as CourtNode + i.
    CourtNode = 4,
    TourNode = 5,
    RoundNode = 6,
    BoardNode = 7,
    OtherNode = 8,
    BioNode = 9,
    CatNode = 10,
    SysNode = 11,
};

// A check box: its control, caption entry and the switch it edits.
struct CheckSpec {
    QCheckBox* F::*member;
    const char* name;
    int node;
    // Index into the language table; FormShow reads the caption from there whenever the dialog is
    // shown.
    int entry;
    // LoadControls reads the switch through this pointer and EditedValues writes it back, so a row
    // needs no code of its own for either.
    bool V::*setting;
};

// A row here creates the box, captions it, loads it and reads it back. The box must still be
// placed in one of the Build methods, and its switch needs a row in kSwitchWriteOrder, or OK would
// change it for this run without storing it.
const CheckSpec kChecks[] = {
    {&F::ShowHints, "ShowHints", CommonNode, 75, &V::ShowHints},
    {&F::CheckBox1, "CheckBox1", CommonNode, 566, &V::MinTray},
    {&F::CheckBox2, "CheckBox2", CommonNode, 567, &V::ExitTray},
    {&F::CheckBox3, "CheckBox3", CommonNode, 569, &V::NotesWrap},
    {&F::CheckBox4, "CheckBox4", CommonNode, 602, &V::ContrCursor},
    {&F::KbrdCheckBox, "KbrdCheckBox", CommonNode, 620, &V::KbrdLayout},
    {&F::DocsCheckBox, "DocsCheckBox", CommonNode, 649, &V::Docs},
    {&F::DisableDoublesCheckBox, "DisableDoublesCheckBox", CommonNode, 992, &V::DisableDoubles},
    {&F::ShowIndPanelCheckBox, "ShowIndPanelCheckBox", CommonNode, 747, &V::ShowIndPanel},
    {&F::RatingInHintCheckBox, "RatingInHintCheckBox", CommonNode, 866, &V::RatingInHint},
    {&F::ShowOddsCheckBox, "ShowOddsCheckBox", CommonNode, 944, &V::ShowOdds},
    {&F::ShowRankCheckBox, "ShowRankCheckBox", CommonNode, 945, &V::ShowRank},
    {&F::ExpOddsCheckBox, "ExpOddsCheckBox", AddNode, 825, &V::ExpOdds},
    {&F::ExpOddsMoveCheckBox, "ExpOddsMoveCheckBox", AddNode, 779, &V::ExpOddsMove},
    {&F::ExpRatingCheckBox, "ExpRatingCheckBox", AddNode, 826, &V::ExpRating},
    {&F::ExpSFTCheckBox, "ExpSFTCheckBox", AddNode, 829, &V::ExpSFT},
    {&F::ExpSeedCheckBox, "ExpSeedCheckBox", AddNode, 830, &V::ExpSeed},
    {&F::ExpMSCheckBox, "ExpMSCheckBox", AddNode, 643, &V::ExpMS},
    {&F::ExpScoringCheckBox, "ExpScoringCheckBox", AddNode, 777, &V::ExpScoring},
    {&F::Save_WPCheckBox, "Save_WPCheckBox", AddNode, 767, &V::Save_WP},
    {&F::DNCRSCheckBox, "DNCRSCheckBox", AddNode, 776, &V::DNCRS},
    {&F::AutoUpdateCheckBox, "AutoUpdateCheckBox", AddNode, 834, &V::AutoUpdate},
    {&F::RegionalCheckBox, "RegionalCheckBox", AddNode, 998, &V::CheckRegionalSetting},
    {&F::ProxyCheckBox, "ProxyCheckBox", ProNode, 648, &V::UseProxy},
};

// A colour panel: its control, fixed caption, page and the colour it edits.
struct ColorSpec {
    QFrame* F::*member;
    const char* name;
    // Shown as it stands: FormShow does not replace it with a text of the chosen language.
    const char* caption;
    // Decides the page the panel is built on, and through the number of rows sharing a node,
    // whether that page has one column or two.
    int node;
    int C::*setting;
};

// The order of rows with the same node is the order of the panels on that page, running down the
// first column and then down the second.
const ColorSpec kColors[] = {
    {&F::HardPanel, "HardPanel", "Hard", CourtNode, &C::HardCol},
    {&F::ClayPanel, "ClayPanel", "Clay", CourtNode, &C::ClayCol},
    {&F::IhardPanel, "IhardPanel", "Indoor hard", CourtNode, &C::IhardCol},
    {&F::CarpetPanel, "CarpetPanel", "Carpet", CourtNode, &C::CarpetCol},
    {&F::GrassPanel, "GrassPanel", "Grass", CourtNode, &C::GrassCol},
    {&F::AcrylicPanel, "AcrylicPanel", "Acrylic", CourtNode, &C::AcrylicCol},
    {&F::FSPanel, "FSPanel", "Futures/Satellites/ITF $10K", TourNode, &C::Rang0Col},
    {&F::ChalPanel, "ChalPanel", "Challengers/ITF > $10K", TourNode, &C::Rang1Col},
    {&F::ATPPanel, "ATPPanel", "World series/Tier II - Tier V", TourNode, &C::Rang2Col},
    {&F::MastersPanel, "MastersPanel", "Masters series/Tier I", TourNode, &C::Rang3Col},
    {&F::SlamPanel, "SlamPanel", "Grand slam", TourNode, &C::Rang4Col},
    {&F::DavisPanel, "DavisPanel", "Davis Cup/Fed Cup", TourNode, &C::Rang5Col},
    {&F::NonPanel, "NonPanel", "Non ATP/WTA Events ", TourNode, &C::Rang6Col},
    {&F::qFirstPanel, "qFirstPanel", "q-First", RoundNode, &C::Q1Col},
    {&F::qSecondPanel, "qSecondPanel", "q-Second", RoundNode, &C::Q2Col},
    {&F::QualifyingPanel, "QualifyingPanel", "Qualifying", RoundNode, &C::QCol},
    {&F::FirstPanel, "FirstPanel", "First", RoundNode, &C::FirstCol},
    {&F::SecondPanel, "SecondPanel", "Second", RoundNode, &C::SecondCol},
    {&F::ThirdPanel, "ThirdPanel", "Third", RoundNode, &C::ThirdCol},
    {&F::FourthPanel, "FourthPanel", "Fourth", RoundNode, &C::FourthCol},
    {&F::F4Panel, "F4Panel", "1/4", RoundNode, &C::F4Col},
    {&F::F2Panel, "F2Panel", "1/2", RoundNode, &C::F2Col},
    {&F::FPanel, "FPanel", "Final", RoundNode, &C::FCol},
    {&F::RobinPanel, "RobinPanel", "Robin", RoundNode, &C::RobinCol},
    {&F::BronzePanel, "BronzePanel", "Bronze", RoundNode, &C::BronzeCol},
    {&F::AllPanel, "AllPanel", "All matches", BoardNode, &C::AllCol},
    {&F::FinalPanel, "FinalPanel", "Finals", BoardNode, &C::FinalCol},
    {&F::SemiPanel, "SemiPanel", "Semifinals", BoardNode, &C::SemiCol},
    {&F::TiePanel, "TiePanel", "Tiebreaks", BoardNode, &C::TieCol},
    {&F::Set3Panel, "Set3Panel", "Best-of-three", BoardNode, &C::Set3Col},
    {&F::Set5Panel, "Set5Panel", "Best-of-five", BoardNode, &C::Set5Col},
    {&F::WinPanel, "WinPanel", "Win", OtherNode, &C::WinCol},
    {&F::LosePanel, "LosePanel", "Lose", OtherNode, &C::LoseCol},
    {&F::RetPanel, "RetPanel", "ret.  w/o", OtherNode, &C::RetCol},
    {&F::Pla1Panel, "Pla1Panel", "Player 1", OtherNode, &C::Pla1Col},
    {&F::Pla2Panel, "Pla2Panel", "Player 2", OtherNode, &C::Pla2Col},
    {&F::CursorPanel, "CursorPanel", "Cursor", OtherNode, &C::CursorCol},
};
// 6 court, 7 tournament, 12 round, 6 board and 6 other colours make 37. PanelColors fills a fresh
// TColorSettings from this table alone, so a colour without a row would lose its value on OK.
static_assert(std::size(kColors) == 37);

// The order in which OK writes the colours.
const char* const kColorWriteOrder[] = {
    "HardCol",   "ClayCol",  "IhardCol",  "CarpetCol", "GrassCol", "AcrylicCol", "AllCol",
    "CursorCol", "FinalCol", "SemiCol",   "TieCol",    "Set3Col",  "Set5Col",    "RetCol",
    "WinCol",    "LoseCol",  "Pla1Col",   "Pla2Col",   "FirstCol", "SecondCol",  "ThirdCol",
    "FourthCol", "RobinCol", "BronzeCol", "F4Col",     "F2Col",    "FCol",       "Rang1Col",
    "Rang2Col",  "Rang3Col", "Rang4Col",  "Rang5Col",  "Rang0Col", "Rang6Col",   "Q1Col",
    "Q2Col",     "QCol",
};
// Checks the count only. A misspelt name still compiles, and colorMember then gives 0 for it,
// which would be stored as that colour.
static_assert(std::size(kColorWriteOrder) == 37);

// The order in which OK writes the switches.
const std::pair<const char*, bool V::*> kSwitchWriteOrder[] = {
    {"ShowHints", &V::ShowHints},
    {"MinTray", &V::MinTray},
    {"ExitTray", &V::ExitTray},
    {"NotesWrap", &V::NotesWrap},
    {"ContrCursor", &V::ContrCursor},
    {"DNCRS", &V::DNCRS},
    {"ShowIndPanel", &V::ShowIndPanel},
    {"RatingInHint", &V::RatingInHint},
    {"Save_WP", &V::Save_WP},
    {"KbrdLayout", &V::KbrdLayout},
    {"AlgBio", &V::AlgBio},
    {"UseProxy", &V::UseProxy},
    {"UseAltUpdateURL", &V::UseAltUpdateURL},
    {"Docs", &V::Docs},
    {"ExpOdds", &V::ExpOdds},
    {"ExpRating", &V::ExpRating},
    {"ExpSFT", &V::ExpSFT},
    {"ExpSeed", &V::ExpSeed},
    {"ExpOddsMove", &V::ExpOddsMove},
    {"ExpScoring", &V::ExpScoring},
    {"ExpMS", &V::ExpMS},
    {"AutoUpdate", &V::AutoUpdate},
    {"ShowOdds", &V::ShowOdds},
    {"ShowRank", &V::ShowRank},
    {"DisableDoubles", &V::DisableDoubles},
    {"CheckRegionalSetting", &V::CheckRegionalSetting},
};

// Finds a colour by its stored name with a linear search through ColorSettingFields. A name that
// is not listed there yields 0 and no error.
int colorMember(const TColorSettings& colors, const char* name) {
    for (const TColorSettingField& f : ColorSettingFields())
        if (qstrcmp(f.Name, name) == 0)
            return colors.*f.Member;
    return 0;
}

// Lets the tables and builders pass plain literals as object names; they are read as Latin-1.
template <class W> W* named(QWidget* parent, const char* name) {
    return NamedWidget<W>(parent, QString::fromLatin1(name));
}

// The empty table is static so that the returned reference stays valid after the call. It lets the
// dialog be built and captioned without a main window.
const TLangTable& texts() {
    static const TLangTable empty{};
    return MainForm ? MainForm->LangTable : empty;
}

} // namespace

// ---- Plain functions --------------------------------------------------------

QStringList LanguageNames(const QString& programDir) {
    // Called before the folder list is read, because the first folder, :/Lang, lies in the Qt
    // resources.
    InitResources();
    QStringList names;
    // Both spellings are tried because file names are case-sensitive on some systems. Where they
    // are not, the two paths name the same folder and its files are listed twice.
    const QStringList folders = {QStringLiteral(":/Lang"),
                                 QDir(programDir).filePath(QStringLiteral("Lang")),
                                 QDir(programDir).filePath(QStringLiteral("lang"))};
    for (const QString& folder : folders) {
        const QStringList files =
            QDir(folder).entryList({QStringLiteral("*.lng")}, QDir::Files, QDir::Name);
        // Drops the four characters of the extension: "French.lng" becomes "French".
        for (const QString& file : files)
            names.append(file.chopped(4));
    }
    // Sorting first merges the names of all folders into one order; the next step then leaves one
    // entry for a language found in several of them.
    names.sort();
    names.removeDuplicates();
    return names;
}

// Gives the three cycle lengths as display text, in the order of the PDLabel, EDLabel and IDLabel
// labels. The decimal commas are part of the text; nothing here computes with these strings.
std::array<QString, 3> BiorhythmCycleTexts(bool exactCycles) {
    if (exactCycles)
        return {QStringLiteral("23,688437"), QStringLiteral("28,426125"),
                QStringLiteral("33,163812")};
    return {QStringLiteral("23"), QStringLiteral("28"), QStringLiteral("33")};
}

// Writes the values under the key that the caller has already opened. An exception passes to the
// caller, and the writes after it do not take place.
void WriteOptionsValues(TRegistry& reg, const TSettingsValues& values) {
    reg.WriteString(QStringLiteral("ProxyAddr"), values.ProxyAddr);
    reg.WriteString(QStringLiteral("ProxyPort"), values.ProxyPort);
    reg.WriteString(QStringLiteral("ProxyUserID"), values.ProxyUserID);
    // The password goes to the secret store instead of being written beside the other proxy
    // values. It comes before the switches, so a failure here also keeps the switches, colours and
    // language from being written.
    Secrets().WriteSecret(ProxyPasswordSecretKey(), values.ProxyPassword);
    // The stored name and the member come from the same row, so the name need not match that of
    // the check box: CheckBox1 edits MinTray and is stored as "MinTray".
    for (const auto& [name, member] : kSwitchWriteOrder)
        reg.WriteBool(QString::fromLatin1(name), values.*member);
    reg.WriteInteger(QStringLiteral("DefDB"), values.DefDB);
    // The list holds only names; colorMember turns each one into the value from values.Colors.
    for (const char* name : kColorWriteOrder)
        reg.WriteInteger(QString::fromLatin1(name), colorMember(values.Colors, name));
    reg.WriteInteger(QStringLiteral("Bookie"), values.Bookie);
    reg.WriteString(QStringLiteral("Lang_ID"), values.LangId);
}

// Stores all 30 names or none. names[0] belongs to id_cat 1 and names[29] to id_cat 30. These are
// updates, so a category without a row in the table is not added.
void StoreCategoryNames(TADOConnection& db, const std::array<QString, 30>& names) {
    db.BeginTrans();
    try {
        for (int n = 1; n <= 30; ++n)
            db.Execute(QStringLiteral("update categories set name_cat=:1 where id_cat=:2"),
                       {names[n - 1], n});
        db.CommitTrans();
    } catch (...) {
        // Undoes the names already updated in this call, then passes the same exception on, so
        // that the caller can report it and stop.
        db.RollbackTrans();
        throw;
    }
}

// Paints the boards from form.Colors, so new colours must be in the main window before the call.
// AcrylicCol is not used here, as no board in the list stands for it.
void RecolourScoreBoards(TMainForm& form) {
    const TColorSettings& c = form.Colors;
    const std::pair<TBoard*, int> boards[] = {
        {form.HardBoard, c.HardCol},   {form.ClayBoard, c.ClayCol},
        {form.IhardBoard, c.IhardCol}, {form.CarpetBoard, c.CarpetCol},
        {form.GrassBoard, c.GrassCol}, {form.AllBoard, c.AllCol},
        {form.FinalBoard, c.FinalCol}, {form.SemiBoard, c.SemiCol},
        {form.TieBoard, c.TieCol},     {form.Set3Board, c.Set3Col},
        {form.Set5Board, c.Set5Col},
    };
    // A board that does not exist is passed over, so the call also works when only some of them
    // have been created.
    for (auto [board, color] : boards)
        if (board)
            board->SetColor(color);
}

// Collects the parts of the view in one list and hides them at the end. Hiding a hidden widget
// changes nothing, so repeated calls do no harm.
void HideCurrentView(TMainForm& form) {
    QList<QWidget*> parts = {form.Tool, form.IndicatorPanel};
    for (QLabel* label : {form.ATLabel, form.ATImage, form.CSLabel, form.CSImage})
        parts.append(label);
    for (QToolButton* button :
         {form.TwitterSpeedButton, form.FacebookSpeedButton, form.InstaSpeedButton})
        parts.append(button);
    for (TBoard* board : {form.AllBoard, form.HardBoard, form.ClayBoard, form.IhardBoard,
                          form.CarpetBoard, form.GrassBoard, form.FinalBoard, form.SemiBoard,
                          form.TieBoard, form.Set3Board, form.Set5Board})
        parts.append(board);
    for (TSmallBoard* board :
         {form.GamesBoard, form.SetsBoard, form.GamesDiffBoard, form.MatchCountBoard})
        parts.append(board);
    // The match browser's own controls, found by their names in the view area.
    QStringList names = {QStringLiteral("Grid"),        QStringLiteral("Panel1"),
                         QStringLiteral("Flag1Image"),  QStringLiteral("Flag2Image"),
                         QStringLiteral("Flag1pImage"), QStringLiteral("Flag2pImage")};
    for (int n = 1; n <= 12; ++n)
        names.append(QStringLiteral("Label") + QString::number(n));
    for (int n = 1; n <= 4; ++n)
        names.append(QStringLiteral("RankLabel") + QString::number(n));
    // The search starts at the central widget and not at the form, because names such as Label1
    // and Label2 also occur in dialogs, this one included, that may be children of the main
    // window.
    if (QWidget* area = form.centralWidget())
        for (const QString& name : names)
            for (QWidget* w : area->findChildren<QWidget*>(name))
                parts.append(w);
    // Members that were never created are null in the list and are skipped here, so the lists
    // above need no tests.
    for (QWidget* part : parts)
        if (part)
            part->hide();
}

// ---- The dialog ---------------------------------------------------------------

TOptionsForm::TOptionsForm(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("OptionsForm"));
    SetHelpTopic(this, 9);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    // The check boxes come first because the page builders put them into layouts and connect to
    // them. They start as children of the dialog; the layouts move them to their pages.
    for (const CheckSpec& spec : kChecks)
        this->*spec.member = named<QCheckBox>(this, spec.name);

    // The tree must exist before FormShow sets its captions and before SelectNode picks a page.
    BuildTree();
    BuildCommonPage();
    BuildAddPage();
    BuildProxyPage();
    BuildColorPages();
    BuildBioPage();
    BuildCategoryPage();
    BuildSystemPage();

    Label2 = named<QLabel>(this, "Label2");
    Label2->setWordWrap(true);
    Label2->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    SetFixedTextColor(Label2, Qt::red);
    Button3 = named<QPushButton>(this, "Button3");
    connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(Button3); });

    Button1 = named<QPushButton>(this, "Button1");
    Button1->setText(QStringLiteral("OK"));
    // Enter presses OK unless another button takes the key.
    Button1->setDefault(true);
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(Button1); });
    Button2 = named<QPushButton>(this, "Button2");
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(Button2); });

    ColorDialog1 = named<QColorDialog>(this, "ColorDialog1");
    // Uses Qt's own chooser, which is a widget of this program and not a dialog of the system.
    ColorDialog1->setOption(QColorDialog::DontUseNativeDialog);
    // The chooser is a child made in advance, so it is kept hidden until HardPanelClick runs it.
    ColorDialog1->hide();

    // Geometry: the documented size, grown when a page's captions need more room.
    FormShow(this);
    // FormShow has just filled in the captions, so the size hints below measure the texts of the
    // current language.
    const int largeFonts = MainForm ? MainForm->LargeFonts : 0;
    const int pageLeft = 145 + 34 * largeFonts;
    QSize pageSize(330 + 76 * largeFonts, 262 + 70 * largeFonts);
    // All pages share one size, the largest that any of them asks for, so the dialog does not
    // change size when another node is picked. ColorNode has no page, hence the null test.
    for (QFrame* page : m_pages)
        if (page)
            pageSize = pageSize.expandedTo(page->sizeHint());
    // With largeFonts 0 and pages that fit 330 by 262, the width is max(497, 145 + 330 + 8 = 483)
    // = 497 and the height is max(327, 16 + 262 + 49) = 327. A page 400 wide raises the width to
    // 145 + 400 + 8 = 553.
    const int width = std::max(497 + 110 * largeFonts, pageLeft + pageSize.width() + 8);
    const int height = std::max(327 + 70 * largeFonts, 16 + pageSize.height() + 49);
    setFixedSize(width, height);
    for (QFrame* page : m_pages)
        if (page)
            page->setGeometry(pageLeft, page == TourPanel ? 15 : 16, pageSize.width(),
                              pageSize.height());
    TreeView1->setGeometry(8, 8, pageLeft - 16, height - 49);
    Label2->setGeometry(pageLeft, 16, pageSize.width(), 60);
    Label2->lower(); // lies under the pages; seen only when none is shown
    Button3->setGeometry(pageLeft, 84, 160, 25);
    Button2->setGeometry(width - 83, height - 33, 75, 25);
    Button1->setGeometry(width - 166, height - 33, 75, 25);

    // Comes after setFixedSize because centring uses the dialog's final size, and the controls are
    // loaded only after all the pages have been built.
    PlaceDialog();
    LoadControls();

    // Every key of the dialog's own controls reaches FormKeyDown first.
    installEventFilter(this);
    // The window test leaves out the colour chooser and its children, which belong to a window of
    // their own, so Escape there does not cancel this dialog. Only widgets that exist now are
    // covered; one created later needs its own filter.
    for (QWidget* w : findChildren<QWidget*>())
        if (w->window() == this)
            w->installEventFilter(this);

    // Shows the first page. Until this call every page is hidden, as NewPage leaves it.
    SelectNode(CommonNode);
}

// Makes an empty page and leaves it hidden. The caller has to enter it in m_pages, or the tree
// could not show it and the constructor would not size it.
QFrame* TOptionsForm::NewPage(const char* name) {
    auto* page = named<QFrame>(this, name);
    page->setAutoFillBackground(true); // covers Label2, which lies under the pages
    page->hide();
    return page;
}

void TOptionsForm::BuildTree() {
    TreeView1 = named<QTreeWidget>(this, "TreeView1");
    TreeView1->setHeaderHidden(true);
    TreeView1->setColumnCount(1);
    TreeView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TreeView1->setRootIsDecorated(true);
    for (int n = 0; n < NodeCount; ++n) {
        // The colour nodes hang under ColorNode, whose item must already be in m_nodes, so its
        // number has to be lower than CourtNode. The others become top-level items.
        QTreeWidgetItem* item = n >= CourtNode && n <= OtherNode
                                    ? new QTreeWidgetItem(m_nodes[ColorNode])
                                    : new QTreeWidgetItem(TreeView1);
        // Each item carries its node number, so the handler below need not work it out from the
        // item's place in the tree.
        item->setData(0, Qt::UserRole, n);
        m_nodes[n] = item;
    }
    TreeView1->expandAll();
    connect(TreeView1, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* current, QTreeWidgetItem*) {
                // Qt passes null when the tree is left without a current item; the page shown then
                // stays.
                if (current)
                    TreeView1Change(current->data(0, Qt::UserRole).toInt());
            });
}

void TOptionsForm::BuildCommonPage() {
    CommonPanel = NewPage("CommonPanel");
    m_pages[CommonNode] = CommonPanel;
    auto* column = new QVBoxLayout(CommonPanel);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);

    Label1 = named<QLabel>(CommonPanel, "Label1");
    LangComboBox = named<QComboBox>(CommonPanel, "LangComboBox");
    LangComboBox->setEditable(false);
    LangComboBox->setMinimumWidth(145);
    Label9 = named<QLabel>(CommonPanel, "Label9");
    ComboBox1 = named<QComboBox>(CommonPanel, "ComboBox1");
    ComboBox1->setEditable(false);
    ComboBox1->setMinimumWidth(145);
    // Keeps CheckBox2 enabled only while CheckBox1 is ticked. The signal comes only when the state
    // changes, so LoadControls calls the handler once itself.
    connect(CheckBox1, &QCheckBox::toggled, this, [this] { CheckBox1Click(CheckBox1); });

    // Puts a label and its list in one row. The stretch at the end keeps the two together on the
    // left when the page is wider.
    auto labelled = [&](QLabel* label, QComboBox* box) {
        auto* row = new QHBoxLayout;
        row->setSpacing(8); // the list starts 8 pixels right of its label
        row->addWidget(label);
        row->addWidget(box);
        row->addStretch();
        column->addLayout(row);
    };
    column->addWidget(ShowHints);
    labelled(Label1, LangComboBox);
    // Without a system tray the window minimises to the taskbar whatever the
    // switch says; the note beside it tells why.
    TrayLabel = named<QLabel>(CommonPanel, "TrayLabel");
    // The note is visible only when the desktop offers no tray. CheckBox1 stays usable either way,
    // so its stored choice can still be edited.
    TrayLabel->setVisible(!SystemTrayAvailable());
    auto* trayRow = new QHBoxLayout;
    trayRow->setSpacing(8);
    trayRow->addWidget(CheckBox1);
    trayRow->addWidget(TrayLabel);
    trayRow->addStretch();
    column->addLayout(trayRow);
    for (QCheckBox* box :
         {CheckBox2, CheckBox3, CheckBox4, KbrdCheckBox, DocsCheckBox, DisableDoublesCheckBox})
        column->addWidget(box);
    labelled(Label9, ComboBox1);
    for (QCheckBox* box :
         {ShowIndPanelCheckBox, RatingInHintCheckBox, ShowOddsCheckBox, ShowRankCheckBox})
        column->addWidget(box);
    column->addStretch();
}

void TOptionsForm::BuildAddPage() {
    AddPanel = NewPage("AddPanel");
    m_pages[AddNode] = AddPanel;
    auto* column = new QVBoxLayout(AddPanel);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);

    GroupBox1 = named<QGroupBox>(AddPanel, "GroupBox1");
    auto* exports = new QGridLayout(GroupBox1);
    exports->setVerticalSpacing(0);
    QCheckBox* const order[] = {ExpOddsCheckBox,   ExpOddsMoveCheckBox, ExpRatingCheckBox,
                                ExpSFTCheckBox,    ExpSeedCheckBox,     ExpMSCheckBox,
                                ExpScoringCheckBox};
    // Fills downwards, four to a column: box 3 lands in row 3, column 0, and box 4,
    // ExpSeedCheckBox, in row 0, column 1.
    for (int i = 0; i < int(std::size(order)); ++i)
        exports->addWidget(order[i], i % 4, i / 4);
    column->addWidget(GroupBox1);

    GroupBox2 = named<QGroupBox>(AddPanel, "GroupBox2");
    auto* bookmakers = new QHBoxLayout(GroupBox2);
    // Both radio buttons have GroupBox2 as parent, and Qt lets only one of a parent's radio
    // buttons be checked, so they exclude each other without touching the pairs on other pages.
    MFRadioButton = named<QRadioButton>(GroupBox2, "MFRadioButton");
    MFRadioButton->setText(QStringLiteral("Marathonbet"));
    MFRadioButton->setChecked(true);
    PinRadioButton = named<QRadioButton>(GroupBox2, "PinRadioButton");
    PinRadioButton->setText(QStringLiteral("Pinnacle"));
    bookmakers->addWidget(MFRadioButton);
    bookmakers->addWidget(PinRadioButton);
    bookmakers->addStretch();
    column->addWidget(GroupBox2);

    for (QCheckBox* box : {Save_WPCheckBox, DNCRSCheckBox, AutoUpdateCheckBox, RegionalCheckBox})
        column->addWidget(box);
    column->addStretch();
}

void TOptionsForm::BuildProxyPage() {
    ProPanel = NewPage("ProPanel");
    m_pages[ProNode] = ProPanel;
    auto* column = new QVBoxLayout(ProPanel);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);

    RadioButton3 = named<QRadioButton>(ProPanel, "RadioButton3");
    // Checked from the start because LoadControls sets only RadioButton4. When the alternative
    // address is off, that call changes nothing and this choice stands.
    RadioButton3->setChecked(true);
    RadioButton4 = named<QRadioButton>(ProPanel, "RadioButton4");
    column->addWidget(RadioButton3);
    column->addWidget(RadioButton4);
    column->addSpacing(8);
    column->addWidget(ProxyCheckBox);

    auto* fields = new QGridLayout;
    fields->setVerticalSpacing(4);
    // Takes the member pointers by reference and fills them, so one call creates a label and its
    // field and puts them side by side in the given row.
    auto field = [&](QLabel*& label, const char* labelName, QLineEdit*& edit, const char* editName,
                     int row) {
        label = named<QLabel>(ProPanel, labelName);
        edit = named<QLineEdit>(ProPanel, editName);
        fields->addWidget(label, row, 0);
        fields->addWidget(edit, row, 1);
    };
    field(ProxyAddressLabel, "ProxyAddressLabel", ProxyAddressEdit, "ProxyAddressEdit", 0);
    field(ProxyPortLabel, "ProxyPortLabel", ProxyPortEdit, "ProxyPortEdit", 1);
    field(ProxyUserIDLabel, "ProxyUserIDLabel", ProxyUserIDEdit, "ProxyUserIDEdit", 2);
    field(ProxyPasswordLabel, "ProxyPasswordLabel", ProxyPasswordEdit, "ProxyPasswordEdit", 3);
    ProxyAddressEdit->setMaxLength(50);
    ProxyPortEdit->setMaxLength(4);
    ProxyPortEdit->setMaximumWidth(60);
    // Shows placeholder characters in place of the password; text() still returns what was typed,
    // and EditedValues relies on that.
    ProxyPasswordEdit->setEchoMode(QLineEdit::Password);
    column->addLayout(fields);
    column->addStretch();
}

void TOptionsForm::BuildColorPages() {
    // The order must follow the node numbers from CourtNode to OtherNode, since the position in
    // this list gives the node.
    const std::pair<QFrame * F::*, const char*> pages[] = {
        {&F::CourtPanel, "CourtPanel"}, {&F::TourPanel, "TourPanel"},
        {&F::RoundPanel, "RoundPanel"}, {&F::BoardPanel, "BoardPanel"},
        {&F::OtherPanel, "OtherPanel"},
    };
    for (int i = 0; i < int(std::size(pages)); ++i) {
        const int node = CourtNode + i;
        QFrame* page = NewPage(pages[i].second);
        this->*pages[i].first = page;
        m_pages[node] = page;
        auto* grid = new QGridLayout(page);
        grid->setContentsMargins(0, 0, 0, 0);
        grid->setSpacing(4);
        // Counts the panels beforehand, because the number of rows must be known before the first
        // one is placed.
        const int count = int(std::count_if(std::begin(kColors), std::end(kColors),
                                            [node](const ColorSpec& s) { return s.node == node; }));
        // Up to 7 panels stand in one column and more are split in two, with an odd one going to
        // the first column. The 12 round colours give (12 + 1) / 2 = 6 rows, so panel 7 lands in
        // row 1, column 1. The 7 tournament colours stay in one column.
        const int rows = count > 7 ? (count + 1) / 2 : count;
        int index = 0;
        for (const ColorSpec& spec : kColors) {
            if (spec.node != node)
                continue;
            auto* panel = named<QFrame>(page, spec.name);
            panel->setFrameShape(QFrame::Panel);
            panel->setFrameShadow(QFrame::Raised);
            panel->setAutoFillBackground(true);
            panel->setMinimumSize(count > 7 ? 150 : 260, 26);
            panel->setCursor(Qt::PointingHandCursor);
            auto* caption = new QLabel(QString::fromLatin1(spec.caption), panel);
            caption->setTextFormat(Qt::PlainText);
            caption->setAlignment(Qt::AlignCenter);
            // The caption covers most of the panel. Letting the mouse through it makes the panel
            // receive the release, and eventFilter recognises only the panels themselves.
            caption->setAttribute(Qt::WA_TransparentForMouseEvents);
            auto* inner = new QHBoxLayout(panel);
            inner->setContentsMargins(2, 2, 2, 2);
            inner->addWidget(caption);
            this->*spec.member = panel;
            grid->addWidget(panel, index % rows, index / rows);
            ++index;
        }
        // The empty row below the panels and the unused third column take the spare room, so the
        // panels stay together at the top left.
        grid->setRowStretch(rows, 1);
        grid->setColumnStretch(2, 1);
    }
}

void TOptionsForm::BuildBioPage() {
    BioPanel = NewPage("BioPanel");
    m_pages[BioNode] = BioPanel;
    auto* column = new QVBoxLayout(BioPanel);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    AlgLabel = named<QLabel>(BioPanel, "AlgLabel");
    AlgLabel->setWordWrap(true);
    RadioButton1 = named<QRadioButton>(BioPanel, "RadioButton1");
    // The start state that LoadControls counts on: it sets only RadioButton2, and Qt then unchecks
    // this one.
    RadioButton1->setChecked(true);
    RadioButton2 = named<QRadioButton>(BioPanel, "RadioButton2");
    for (QRadioButton* button : {RadioButton1, RadioButton2})
        connect(button, &QRadioButton::toggled, this, [this, button](bool on) {
            // A switch makes both buttons emit the signal, one going off and one going on. Acting
            // only on the latter updates the cycle texts once.
            if (on)
                RadioButton1Click(button);
        });
    CycleLabel = named<QLabel>(BioPanel, "CycleLabel");
    column->addWidget(AlgLabel);
    column->addWidget(RadioButton1);
    column->addWidget(RadioButton2);
    column->addSpacing(8);
    column->addWidget(CycleLabel);
    auto* cycles = new QGridLayout;
    cycles->setHorizontalSpacing(12);
    const std::tuple<QLabel * F::*, const char*, QLabel * F::*, const char*> rows[] = {
        {&F::PLabel, "PLabel", &F::PDLabel, "PDLabel"},
        {&F::ELabel, "ELabel", &F::EDLabel, "EDLabel"},
        {&F::ILabel, "ILabel", &F::IDLabel, "IDLabel"},
    };
    // Creates one row per cycle, the name on the left and its length on the right. FormShow fills
    // in the names and RadioButton1Click the lengths.
    for (int i = 0; i < 3; ++i) {
        const auto& [name, nameText, days, daysText] = rows[i];
        this->*name = named<QLabel>(BioPanel, nameText);
        this->*days = named<QLabel>(BioPanel, daysText);
        cycles->addWidget(this->*name, i, 0);
        cycles->addWidget(this->*days, i, 1);
    }
    cycles->setColumnStretch(2, 1);
    column->addLayout(cycles);
    column->addStretch();
}

void TOptionsForm::BuildCategoryPage() {
    CatPanel = NewPage("CatPanel");
    m_pages[CatNode] = CatPanel;
    auto* column = new QVBoxLayout(CatPanel);
    column->setContentsMargins(0, 0, 0, 0);
    ScrollBox1 = named<QScrollArea>(CatPanel, "ScrollBox1");
    // Has no parent yet; setWidget below hands it to the scroll area, which then owns and deletes
    // it.
    auto* rows = new QWidget;
    rows->setObjectName(QStringLiteral("ScrollBox1Rows"));
    // Room for 30 rows of 22 pixels plus 6, which makes 666. The last edit starts at 22 * 29 + 3 =
    // 641 and ends at 662, so it fits. The size is fixed because the rows are placed by hand,
    // without a layout.
    rows->setFixedSize(310, 22 * 30 + 6);
    // A TColor keeps red in its lowest byte, so 0x000080 is a dark red and not a dark blue.
    const QColor maroon = ColorFromTColor(0x000080);
    for (int i = 0; i < 30; ++i) {
        auto* edit = new QLineEdit(rows);
        edit->setObjectName(QStringLiteral("CategoryEdit") + QString::number(i + 1));
        edit->setGeometry(40, 22 * i + 3, 260, 21);
        edit->setMaxLength(30);
        if (MainForm)
            edit->setText(MainForm->CategoryNames()[i]);
        // Index i holds category i + 1, the same shift that StoreCategoryNames uses when OK hands
        // it these texts.
        CategoryEdits[i] = edit;
        auto* label = new QLabel(QString::number(i + 1) + u':', rows);
        label->setTextFormat(Qt::PlainText);
        label->setObjectName(QStringLiteral("CategoryLabel") + QString::number(i + 1));
        label->setGeometry(7, 22 * i + 7, 25, 14);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        SetFixedTextColor(label, maroon);
        CategoryLabels[i] = label;
    }
    ScrollBox1->setWidget(rows);
    column->addWidget(ScrollBox1);
}

void TOptionsForm::BuildSystemPage() {
    SysPanel = NewPage("SysPanel");
    m_pages[SysNode] = SysPanel;
    auto* column = new QVBoxLayout(SysPanel);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    CompressButton = named<QPushButton>(SysPanel, "CompressButton");
    SyncButton = named<QPushButton>(SysPanel, "SyncButton");
    EditButton = named<QPushButton>(SysPanel, "EditButton");
    connect(CompressButton, &QPushButton::clicked, this,
            [this] { CompressButtonClick(CompressButton); });
    connect(SyncButton, &QPushButton::clicked, this, [this] { SyncButtonClick(SyncButton); });
    connect(EditButton, &QPushButton::clicked, this, [this] { EditButtonClick(EditButton); });
    for (QPushButton* button : {CompressButton, SyncButton, EditButton}) {
        button->setMinimumWidth(260);
        column->addWidget(button, 0, Qt::AlignLeft);
    }
    Label4 = named<QLabel>(SysPanel, "Label4");
    Label4->setText(QStringLiteral("Please, wait..."));
    QFont bold = Label4->font();
    bold.setBold(true);
    Label4->setFont(bold);
    // Shown only by ShowBusy, while compacting or copying runs.
    Label4->hide();
    column->addWidget(Label4);
    column->addStretch();
}

// Restores the saved place when the main window is set to keep window places and one is stored.
// Otherwise the dialog is centred in the available area of the primary screen.
void TOptionsForm::PlaceDialog() {
    if (MainForm && MainForm->Save_WP) {
        const TWindowPlace place = ReadWindowPlace(QStringLiteral("Options"), true, false);
        if (place.Position) {
            RestoreWindowPlace(this, place.Position);
            return;
        }
    }
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

// Fills the controls from the main window, or from the defaults without one. Items are added to
// the lists here, so a second call would add them again. Colours and check boxes go through the
// tables, the rest by hand, and EditedValues must read back the same set.
void TOptionsForm::LoadControls() {
    const TSettingsValues& v =
        MainForm ? static_cast<const TSettingsValues&>(*MainForm) : DefaultSettingsValues();
    const QString programDir = MainForm ? MainForm->ProgramDir : QString();
    const QString language = texts()[LangNameSlot];

    LangComboBox->addItems(LanguageNames(programDir));
    int languageIndex = LangComboBox->findText(language, Qt::MatchExactly | Qt::MatchCaseSensitive);
    // A language without its file would be stored as an empty name; English,
    // which is built in, is offered in its place.
    if (languageIndex < 0)
        languageIndex = LangComboBox->findText(QStringLiteral("English"),
                                               Qt::MatchExactly | Qt::MatchCaseSensitive);
    // If neither language is found the index is -1, and the list shows no choice.
    LangComboBox->setCurrentIndex(languageIndex);

    for (int entry : {740, 741, 742})
        ComboBox1->addItem(texts()[entry]);
    // The position in the list is the stored value, so the three entries above must keep their
    // order. A DefDB outside 0 to 2 leaves the list without a choice.
    ComboBox1->setCurrentIndex(v.DefDB >= 0 && v.DefDB < ComboBox1->count() ? v.DefDB : -1);

    ProxyAddressEdit->setText(v.ProxyAddr);
    ProxyPortEdit->setText(v.ProxyPort);
    ProxyUserIDEdit->setText(v.ProxyUserID);
    ProxyPasswordEdit->setText(v.ProxyPassword);
    for (const CheckSpec& spec : kChecks)
        (this->*spec.member)->setChecked(v.*spec.setting);
    RadioButton4->setChecked(v.UseAltUpdateURL);
    // Needed when the box is loaded unticked: it was unticked already, no signal came, and
    // CheckBox2 would stay enabled.
    CheckBox1Click(CheckBox1);
    for (const ColorSpec& spec : kColors)
        SetPanelColor(this->*spec.member, v.Colors.*spec.setting);
    // Any other bookmaker code keeps Marathonbet, the form's own choice.
    if (v.Bookie == 1)
        MFRadioButton->setChecked(true);
    else if (v.Bookie == 2)
        PinRadioButton->setChecked(true);
    // RadioButton1 has been checked since it was built, so no signal has filled the cycle texts
    // yet. If AlgBio is set, the next line switches the buttons and the signal replaces the texts
    // with the exact ones.
    RadioButton1Click(RadioButton1);
    RadioButton2->setChecked(v.AlgBio);
}

// Reads the number that SetPanelColor left on the panel. A null panel or one without the property
// counts as 0.
int TOptionsForm::PanelColor(const QWidget* panel) const {
    return panel ? panel->property("tcolor").toInt() : 0;
}

// Keeps the stored number and the visible fill in step. Colours should be changed only through
// here, because PanelColor reads the property and not the fill.
void TOptionsForm::SetPanelColor(QWidget* panel, int color) {
    if (!panel)
        return;
    panel->setProperty("tcolor", color);
    SetFixedFill(panel, ColorFromTColor(color));
}

// Collects the colours for EditedValues by walking kColors, which has a row for each of the 37
// colours.
TColorSettings TOptionsForm::PanelColors() const {
    TColorSettings colors;
    for (const ColorSpec& spec : kColors)
        colors.*spec.setting = PanelColor(this->*spec.member);
    return colors;
}

// Numbers outside the tree are ignored. Picking the node that is already current would raise no
// signal, so the handler is then called directly; otherwise the tree's own signal leads to it.
void TOptionsForm::SelectNode(int node) {
    if (node < 0 || node >= NodeCount)
        return;
    if (TreeView1->currentItem() == m_nodes[node])
        TreeView1Change(node);
    else
        TreeView1->setCurrentItem(m_nodes[node]);
}

TSettingsValues TOptionsForm::EditedValues() const {
    // Starts from the main window's values, so settings without a control in this dialog pass
    // through OK unchanged.
    TSettingsValues v =
        MainForm ? static_cast<const TSettingsValues&>(*MainForm) : DefaultSettingsValues();
    v.ProxyAddr = ProxyAddressEdit->text();
    v.ProxyPort = ProxyPortEdit->text();
    v.ProxyUserID = ProxyUserIDEdit->text();
    v.ProxyPassword = ProxyPasswordEdit->text();
    for (const CheckSpec& spec : kChecks)
        v.*spec.setting = (this->*spec.member)->isChecked();
    v.AlgBio = RadioButton2->isChecked();
    v.UseAltUpdateURL = RadioButton4->isChecked();
    v.DefDB = ComboBox1->currentIndex();
    v.Colors = PanelColors();
    // LoadControls leaves Marathonbet checked for an unknown code, so OK turns such a code into 1.
    if (MFRadioButton->isChecked())
        v.Bookie = 1;
    else if (PinRadioButton->isChecked())
        v.Bookie = 2;
    v.LangId = LangComboBox->currentText();
    return v;
}

// ---- Handlers -------------------------------------------------------------------

void TOptionsForm::showEvent(QShowEvent* event) {
    // Sets the captions again at each show, so a dialog kept and shown later follows a language
    // changed in between.
    FormShow(this);
    QDialog::showEvent(event);
}

// Puts the language table's texts on the tree, the boxes, labels and buttons. It changes captions
// only and no value, so running it from both the constructor and showEvent is harmless.
void TOptionsForm::FormShow(QObject*) {
    const TLangTable& t = texts();
    setWindowTitle(t[73]);
    // Node 0 takes entry 76 and SysNode, which is 11, takes entry 87.
    for (int n = 0; n < NodeCount; ++n)
        m_nodes[n]->setText(0, t[76 + n]);
    for (const CheckSpec& spec : kChecks)
        (this->*spec.member)->setText(t[spec.entry]);
    const std::pair<QLabel*, int> labels[] = {
        {Label1, 74},
        {Label9, 739},
        {ProxyAddressLabel, 90},
        {ProxyPortLabel, 91},
        {ProxyUserIDLabel, 207},
        {ProxyPasswordLabel, 208},
        {AlgLabel, 97},
        {CycleLabel, 96},
        {PLabel, 24},
        {ELabel, 25},
        {ILabel, 26},
        {Label2, 565},
        {TrayLabel, 273},
    };
    for (auto [label, entry] : labels)
        label->setText(t[entry]);
    const std::pair<QAbstractButton*, int> buttons[] = {
        {RadioButton3, 673}, {RadioButton4, 674}, {RadioButton1, 94},
        {RadioButton2, 95},  {SyncButton, 562},   {CompressButton, 563},
        {EditButton, 564},   {Button3, 458},      {Button2, 70},
    };
    for (auto [button, entry] : buttons)
        button->setText(t[entry]);
    GroupBox1->setTitle(t[827]);
    GroupBox2->setTitle(t[828]);
}

// Hides all the pages first, then shows the one that belongs to the node. ColorNode has no page:
// there Label2 appears together with Button3, which resets the colours.
void TOptionsForm::TreeView1Change(int node) {
    for (QFrame* page : m_pages)
        if (page)
            page->hide();
    Button3->hide();
    m_currentNode = node;
    // Label2 lies where the pages go: it shows only while no page does.
    const bool page = node != ColorNode && node >= 0 && node < NodeCount && m_pages[node];
    Label2->setVisible(!page);
    if (node == ColorNode) {
        Button3->show();
        Button3->raise();
        return;
    }
    if (page) {
        m_pages[node]->show();
        // Brings the page in front of Label2, which shares its place in the dialog.
        m_pages[node]->raise();
    }
}

// Stores first and updates the main window last, so a failure before that leaves the main window's
// settings as they were. The dialog closes only when accept is reached; without a main window
// there is nothing to store and it closes at once.
void TOptionsForm::Button1Click(QObject*) {
    if (!MainForm) {
        accept();
        return;
    }
    std::array<QString, 30> names;
    for (int i = 0; i < 30; ++i)
        names[i] = CategoryEdits[i]->text();
    // The category names live in a database; the settings in the settings
    // file, which may be writable when the databases are not.
    const bool namesWritable = DatabasesReadOnlyReason().isEmpty();
    try {
        // With read-only databases the names are skipped but the settings are still stored.
        // Setting the names in the main window after the transaction keeps it from showing names
        // that were not saved.
        if (namesWritable) {
            StoreCategoryNames(MainForm->CatADOConnection, names);
            MainForm->SetCategoryNames(names);
        }

        const TSettingsValues values = EditedValues();
        // A settings file that cannot take the values (the disk, the lock, its
        // bound) does not keep the dialog open: the values hold for this run,
        // and the one notice over the main window names the file, why and what
        // to do.
        try {
            TRegistry reg;
            reg.OpenKey(MainForm->LangTable[LangKeySlot], true);
            WriteOptionsValues(reg, values);
            reg.CloseKey();
        } catch (const ERegistryException&) {
            // Opened only to ask about the failed write. The notice is left out when this problem
            // has already been told, so repeated failures do not repeat it.
            const TSettingsFile file(TRegistry::StorePath());
            if (!file.LastWriteProblemTold())
                ShowSettingsNotice(MainForm, file.LastWriteProblem());
        }

        // The cast replaces only the settings part of the main window and leaves its other members
        // alone. It runs even after a failed write to the settings file, so the new values hold
        // for this run.
        static_cast<TSettingsValues&>(*MainForm) = values;
        // LangId alone is not enough: LoadControls reads the language name from this slot, and the
        // F1 help takes the code from the next one.
        MainForm->LangTable[LangNameSlot] = values.LangId;
        MainForm->LangTable[LangCodeSlot] = LanguageCode(values.LangId);
    } catch (const std::exception& error) {
        // The names or the secret store failed: the dialog stays open and says
        // why; what was stored before the failure stays stored.
        ShowMessageBox(this, QString::fromUtf8(error.what()), texts()[1], QMessageBox::Critical);
        return;
    }
    // On this path the main window still holds the old names, so the comparison tells whether the
    // person edited any. The message that they were not stored appears only then.
    if (!namesWritable && names != MainForm->CategoryNames())
        ShowMessageBox(this, texts()[260], texts()[1], QMessageBox::Information);
    accept();
}

void TOptionsForm::Button2Click(QObject*) {
    reject();
}

// Serves all the colour panels, not just the one in its name; eventFilter passes the panel
// clicked. Cancelling the chooser leaves the colour as it was.
void TOptionsForm::HardPanelClick(QObject* Sender) {
    auto* panel = qobject_cast<QWidget*>(Sender);
    if (!panel)
        return;
    ColorDialog1->setCurrentColor(ColorFromTColor(PanelColor(panel)));
    if (ExecModal(ColorDialog1, this) != QDialog::Accepted)
        return;
    const QColor chosen = ColorDialog1->selectedColor();
    // The colour goes back to the integer form that the settings keep. Only the panel changes
    // here; OK stores it.
    SetPanelColor(panel, TColorFromRgb(chosen.red(), chosen.green(), chosen.blue()));
}

// Resets every colour panel on all five pages, not only those in view. The settings themselves
// stay as they are until OK, so Cancel still undoes this.
void TOptionsForm::Button3Click(QObject*) {
    const TColorSettings defaults = DefaultColorSettings();
    for (const ColorSpec& spec : kColors)
        SetPanelColor(this->*spec.member, defaults.*spec.setting);
}

// Works from the state of RadioButton1 and ignores the sender, so either button's signal, or a
// direct call, gives the right texts.
void TOptionsForm::RadioButton1Click(QObject*) {
    const std::array<QString, 3> cycles = BiorhythmCycleTexts(!RadioButton1->isChecked());
    PDLabel->setText(cycles[0]);
    EDLabel->setText(cycles[1]);
    IDLabel->setText(cycles[2]);
}

void TOptionsForm::CheckBox1Click(QObject*) {
    CheckBox2->setEnabled(CheckBox1->isChecked());
}

void TOptionsForm::EditButtonClick(QObject*) {
    // EditForm points to a live editor only while the modal call runs. It is deleted and cleared
    // right after, so other code can test it for null.
    EditForm = new TEditForm(this);
    ExecModal(EditForm, this);
    delete EditForm;
    EditForm = nullptr;
}

// Locks the tree, the system page and both dialog buttons while long work runs. Each call with
// true needs one with false on every way out, exceptions included, or the dialog would stay
// locked.
void TOptionsForm::ShowBusy(bool busy) {
    Label4->setVisible(busy);
    TreeView1->setEnabled(!busy);
    SysPanel->setEnabled(!busy);
    Button1->setEnabled(!busy);
    Button2->setEnabled(!busy);
    // The work that follows blocks the event loop, so the wait message must be painted now. This
    // comes after the disabling, so clicks already waiting find the controls locked.
    if (busy)
        QCoreApplication::processEvents();
}

void TOptionsForm::CompressButtonClick(QObject*) {
    if (!MainForm)
        return;
    ShowBusy(true);
    TCompactionResult result;
    // An exception is turned into a result with Ok false, so both kinds of failure go through the
    // one ShowBusy(false) and the same warning below.
    try {
        result = CompactTennisDatabase(MainForm->ADOConnection1);
        // Recorded only after a successful compaction; after a failure the database does not count
        // as checked.
        if (result.Ok)
            MainForm->RecordDatabaseChecked();
    } catch (const std::exception& error) {
        result.Ok = false;
        result.Message = QString::fromUtf8(error.what());
    }
    ShowBusy(false);
    if (!result.Ok)
        ShowMessageBox(this, result.Message, texts()[1], QMessageBox::Warning);
    else
        ShowMessageBox(this, CompactionReport(result), windowTitle(), QMessageBox::Information);
}

void TOptionsForm::SyncButtonClick(QObject*) {
    if (!MainForm)
        return;
    ShowBusy(true);
    TCategorySyncCounts counts;
    try {
        // Both tours in one transaction: a failure copies nothing.
        counts = SyncAllCategories(MainForm->ADOConnection1, MainForm->CatADOConnection);
    } catch (const std::exception& error) {
        // Unlocks the dialog before the message and the early return, since the call further down
        // is not reached on this path.
        ShowBusy(false);
        ShowMessageBox(this, QString::fromUtf8(error.what()), texts()[1], QMessageBox::Critical);
        return;
    }
    ShowBusy(false);
    // What the copy did.
    ShowMessageBox(this, texts()[443].arg(counts.Inserted).arg(counts.Updated), windowTitle(),
                   QMessageBox::Information);
}

// Copies the categories of one tour, chosen by its suffix, where SyncButtonClick copies both. It
// shows no wait message, and exceptions go to the caller. The :: is needed because this method
// hides the free function of the same name.
void TOptionsForm::SyncCategories(const QString& tourSuffix) {
    if (MainForm)
        ::SyncCategories(MainForm->ADOConnection1, MainForm->CatADOConnection, tourSuffix);
}

// Returns true when the key has been dealt with, and eventFilter then keeps it from the focused
// control. Escape cancels like Button2, and F1 is taken even when there is no main window to show
// the help.
bool TOptionsForm::FormKeyDown(int Key) {
    if (Key == Qt::Key_Escape) {
        Button2Click(this);
        return true;
    }
    if (Key == Qt::Key_F1) {
        if (MainForm)
            MainForm->ShowHelpTopic(HelpTopic(this), texts()[LangCodeSlot]);
        return true;
    }
    return false;
}

// Saves the dialog's position the first time it is closed; m_closed makes later calls do nothing.
void TOptionsForm::FormClose(QObject*) {
    if (m_closed)
        return;
    m_closed = true;
    if (MainForm)
        MainForm->SavePosition(QStringLiteral("Options"), x(), y());
}

void TOptionsForm::hideEvent(QHideEvent* event) {
    // Qt also sends hide events when the window is minimised, and isVisible stays true then. Only
    // a real hide, by OK, Cancel or closing, counts as the end of the dialog.
    if (!isVisible())
        FormClose(this);
    QDialog::hideEvent(event);
}

// Sees the events of the dialog and its controls before they do. Keys go to FormKeyDown, and a
// mouse release on a colour panel opens the chooser, which makes plain frames work as buttons.
bool TOptionsForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        if (FormKeyDown(static_cast<QKeyEvent*>(event)->key()))
            return true;
    } else if (event->type() == QEvent::MouseButtonRelease) {
        for (const ColorSpec& spec : kColors)
            if (watched == this->*spec.member) {
                // The watched object is the panel itself, so HardPanelClick knows which colour to
                // edit. Returning true ends the handling of this release.
                HardPanelClick(watched);
                return true;
            }
    }
    return QDialog::eventFilter(watched, event);
}
