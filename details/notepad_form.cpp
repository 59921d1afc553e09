/*
 * Edits one note, identified by its key, as rich text in a dialog with a formatting toolbar. The
 * constructor builds the widgets, restores the sizes and loads the note; saving and deleting then
 * use the same connection and key. Formatting flows both ways: toolbar handlers merge their
 * setting into the text through ApplyFormat, and caret moves copy the text's format back to the
 * toolbar, with Updating set so that the copy does not alter the text. The document's modified
 * flag decides whether closing asks about saving, and NewNote whether there is a note to delete.
 */
#include "details/notepad_form.h"

#include "core/command_pictures.h"
#include "core/help_topic.h"
#include "core/settings_values.h"
#include "data/notes_store.h"
#include "details/details_services.h"
#include "details/note_view.h"
#include "platform/settings/registry.h"
#include "platform/ui/command_icon.h"
#include "platform/ui/message_box.h"
#include "platform/ui/question.h"
#include "platform/ui/read_only_notice.h"
#include "platform/ui/sealed_document.h"
#include "platform/ui/window_place.h"

#include <QComboBox>
#include <QFontComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTextCursor>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <optional>

TNotepadForm* NotepadForm = nullptr;

namespace {

// The standard colours of the colour box, with readable names.
struct NamedColor {
    const char* Name;
    QRgb Rgb;
};
// The order is also the order in the colour box. Black must stay first, because
// DBRichEdit1SelectionChange falls back to index 0. The values carry no alpha; QColor makes them
// opaque when built from a QRgb.
constexpr NamedColor kColors[] = {
    {"Black", 0x000000},  {"Maroon", 0x800000},  {"Green", 0x008000}, {"Olive", 0x808000},
    {"Navy", 0x000080},   {"Purple", 0x800080},  {"Teal", 0x008080},  {"Gray", 0x808080},
    {"Silver", 0xC0C0C0}, {"Red", 0xFF0000},     {"Lime", 0x00FF00},  {"Yellow", 0xFFFF00},
    {"Blue", 0x0000FF},   {"Fuchsia", 0xFF00FF}, {"Aqua", 0x00FFFF},  {"White", 0xFFFFFF},
};

constexpr int kDefaultWidth = 493;
constexpr int kDefaultHeight = 356;
constexpr int kDefaultFontSize = 8;

} // namespace

TNotepadForm::TNotepadForm(QWidget* owner, const QString& title, const TNoteKey& key)
    : QDialog(owner), Title(title), Key(key) {
    setObjectName(QStringLiteral("NotepadForm"));
    SetHelpTopic(this, 11);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // Has to come first: the lines below already use the editor and the size box it creates.
    BuildLayout();
    DBRichEdit1->setLineWrapMode(detailsServices().Wrap() ? QTextEdit::WidgetWidth
                                                          : QTextEdit::NoWrap);

    // The window's size and the size box as they were left; the defaults when
    // they were never written or cannot be read.
    const TWindowPlace place = ReadWindowPlace(QStringLiteral("Note"), false, true);
    resize(place.Size.value_or(QSize(kDefaultWidth, kDefaultHeight)));
    RestoreWindowPlace(this, std::nullopt, place.Size);
    try {
        TRegistry reg;
        // The spin box clamps the stored number to its range. A value other than the default also
        // runs FontSizeChange, so it reaches the editor's current format before the note is
        // loaded.
        if (reg.OpenKey(SettingsKeyPath(), false) && reg.ValueExists(QStringLiteral("NoteSize")))
            FontSize->setValue(reg.ReadInteger(QStringLiteral("NoteSize")));
    } catch (const std::exception&) {
    }

    // Read-only data: the note is read on a connection of its own, and a notes
    // file that does not exist yet is not created.
    std::optional<QString> text;
    if (DatabasesReadOnlyReason().isEmpty()) {
        OpenNotesDatabase(ADOConnection1, detailsServices().Folder(), Key);
        text = ReadNote(ADOConnection1, Key);
    } else if (const QString stored = ReadNoteQuietly(detailsServices().Folder(), Key);
               !stored.isEmpty()) {
        text = stored;
    }
    // No stored text means a new note, for which DeleteButtonClick does nothing. On read-only data
    // an empty result counts as new as well.
    NewNote = !text.has_value();
    if (text && Qt::mightBeRichText(*text))
        DBRichEdit1->setHtml(*text);
    else
        DBRichEdit1->setPlainText(text.value_or(QString()));
    MarkLinks(DBRichEdit1->document());
    // Loading and link marking are not the user's edits. The flag is cleared after both, otherwise
    // closing an untouched note could ask about saving it.
    DBRichEdit1->document()->setModified(false);
    // Keeps the Undo button from taking back the link marking.
    DBRichEdit1->document()->clearUndoRedoStacks();
    DBRichEdit1SelectionChange();
}

void TNotepadForm::BuildLayout() {
    const DetailsServices& services = detailsServices();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(4);
    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto* bar = new QHBoxLayout(Panel1);
    bar->setContentsMargins(0, 0, 0, 0);
    bar->setSpacing(2);
    // A command's picture of the program's one table, or a word (the text styles).
    const auto button = [&](QToolButton*& member, const char* name,
                            std::optional<ProgramCommand> command, const QString& text, int hint,
                            bool checkable = false) {
        member = new QToolButton(Panel1);
        member->setObjectName(QLatin1String(name));
        if (command)
            member->setIcon(CommandPicture(*command));
        else
            member->setText(text);
        member->setCheckable(checkable);
        member->setAutoRaise(true);
        member->setToolTip(services.Hints() ? services.Text(hint) : QString());
        // A click must not take the focus from the editor, where the caret and the selection are.
        member->setFocusPolicy(Qt::NoFocus);
        bar->addWidget(member);
    };
    const auto separator = [&] {
        auto* line = new QFrame(Panel1);
        line->setFrameShape(QFrame::VLine);
        line->setFrameShadow(QFrame::Sunken);
        bar->addWidget(line);
    };
    button(SaveButton, "SaveButton", ProgramCommand::Save, {}, 333);
    separator();
    button(UndoButton, "UndoButton", ProgramCommand::Undo, {}, 334);
    button(CutButton, "CutButton", ProgramCommand::Cut, {}, 335);
    button(CopyButton, "CopyButton", ProgramCommand::Copy, {}, 336);
    button(PasteButton, "PasteButton", ProgramCommand::Paste, {}, 337);
    separator();
    FontName = new QFontComboBox(Panel1);
    FontName->setObjectName(QStringLiteral("FontName"));
    FontName->setToolTip(services.Hints() ? services.Text(338) : QString());
    bar->addWidget(FontName, 1);
    FontSize = new QSpinBox(Panel1);
    FontSize->setObjectName(QStringLiteral("FontSize"));
    FontSize->setRange(MinFontSize, MaxFontSize);
    FontSize->setValue(kDefaultFontSize);
    FontSize->setToolTip(services.Hints() ? services.Text(339) : QString());
    bar->addWidget(FontSize);
    FontColor = new QComboBox(Panel1);
    FontColor->setObjectName(QStringLiteral("FontColor"));
    FontColor->setToolTip(services.Hints() ? services.Text(340) : QString());
    for (const NamedColor& color : kColors) {
        QPixmap swatch(12, 12);
        swatch.fill(QColor(color.Rgb));
        // The colour is stored as item data, which FontColorChange reads and findData searches
        // when the caret moves.
        FontColor->addItem(QIcon(swatch), QLatin1String(color.Name), QColor(color.Rgb));
    }
    bar->addWidget(FontColor);
    separator();
    button(BoldButton, "BoldButton", std::nullopt, QStringLiteral("B"), 341, true);
    button(ItalicButton, "ItalicButton", std::nullopt, QStringLiteral("I"), 342, true);
    button(UnderButton, "UnderButton", std::nullopt, QStringLiteral("U"), 343, true);
    QFont bold = BoldButton->font();
    bold.setBold(true);
    BoldButton->setFont(bold);
    QFont italic = ItalicButton->font();
    italic.setItalic(true);
    ItalicButton->setFont(italic);
    QFont under = UnderButton->font();
    under.setUnderline(true);
    UnderButton->setFont(under);
    separator();
    button(DeleteButton, "DeleteButton", ProgramCommand::Delete, {}, 708);
    layout->addWidget(Panel1);

    DBRichEdit1 = new QTextEdit(this);
    SealDocument(DBRichEdit1);
    DBRichEdit1->setObjectName(QStringLiteral("DBRichEdit1"));
    DBRichEdit1->setAcceptRichText(true);
    DBRichEdit1->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Mouse presses in a scroll area arrive at its viewport, so a filter on the editor itself
    // would miss them.
    DBRichEdit1->viewport()->installEventFilter(this);
    layout->addWidget(DBRichEdit1, 1);
    // Measures the finished layout, so it follows the last widget added.
    FitToolbar();

    // Signals are connected after the boxes are filled; otherwise adding the first colour would
    // already run FontColorChange.
    connect(SaveButton, &QToolButton::clicked, this, [this] { SaveButtonClick(); });
    connect(UndoButton, &QToolButton::clicked, DBRichEdit1, &QTextEdit::undo);
    connect(CutButton, &QToolButton::clicked, DBRichEdit1, &QTextEdit::cut);
    connect(CopyButton, &QToolButton::clicked, DBRichEdit1, &QTextEdit::copy);
    connect(PasteButton, &QToolButton::clicked, DBRichEdit1, &QTextEdit::paste);
    connect(DeleteButton, &QToolButton::clicked, this, [this] { DeleteButtonClick(); });
    connect(BoldButton, &QToolButton::clicked, this, [this] { BoldButtonClick(); });
    connect(ItalicButton, &QToolButton::clicked, this, [this] { ItalicButtonClick(); });
    connect(UnderButton, &QToolButton::clicked, this, [this] { UnderButtonClick(); });
    // This also fires when a caret move changes the font box. The toolbar is then refitted to the
    // new name, while ApplyFormat ignores the change.
    connect(FontName, &QFontComboBox::currentFontChanged, this, [this] {
        FitToolbar();
        FontNameChange();
    });
    connect(FontSize, &QSpinBox::valueChanged, this, [this] { FontSizeChange(); });
    connect(FontColor, &QComboBox::currentIndexChanged, this, [this] { FontColorChange(); });
    connect(DBRichEdit1, &QTextEdit::cursorPositionChanged, this,
            [this] { DBRichEdit1SelectionChange(); });
    connect(DBRichEdit1, &QTextEdit::selectionChanged, this,
            [this] { DBRichEdit1SelectionChange(); });
}

void TNotepadForm::FitToolbar() {
    // The font box is as wide as its name needs (with the caret's room in its
    // edit line); the window is never narrower than the whole toolbar.
    QStyleOptionComboBox option;
    option.initFrom(FontName);
    option.editable = FontName->isEditable();
    const QFontMetrics metrics = FontName->fontMetrics();
    const QSize name(metrics.horizontalAdvance(FontName->currentText()) + 8, metrics.height());
    FontName->setMinimumWidth(
        FontName->style()->sizeFromContents(QStyle::CT_ComboBox, &option, name, FontName).width());
    const int LF = detailsServices().Large();
    // Large() widens the minimum in steps: a value of 1 gives at least 643 by 436 pixels. A long
    // font name can raise the width further through the layout's own minimum.
    setMinimumSize(std::max(523 + 120 * LF, layout()->minimumSize().width()), 356 + 80 * LF);
}

void TNotepadForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    setWindowTitle(detailsServices().Text(332) + u' ' + Title);
    // The caret at the start, the toolbar showing the first character's format.
    DBRichEdit1->setFocus();
    DBRichEdit1->moveCursor(QTextCursor::Start);
    // Called directly because moving a caret that is already at the start emits no signal.
    DBRichEdit1SelectionChange();
}

// Returns HTML even for a note that was loaded as plain text, so the first save changes its stored
// form.
QString TNotepadForm::NoteText() const {
    return DBRichEdit1->toHtml();
}

void TNotepadForm::ApplyFormat(const QTextCharFormat& format) {
    // Setting the toolbar from the text fires the same signals as a user's choice. Without this
    // test, moving the caret or selecting mixed text could write the displayed size or colour back
    // into the note.
    if (Updating)
        return;
    // Merging changes just the properties set in the format, so making text bold keeps its font
    // and colour. It applies to the selection, or to the text typed next when there is none.
    DBRichEdit1->mergeCurrentCharFormat(format);
}

void TNotepadForm::BoldButtonClick() {
    QTextCharFormat format;
    // The button has already toggled when the click arrives, so its checked state is the wanted
    // one.
    format.setFontWeight(BoldButton->isChecked() ? QFont::Bold : QFont::Normal);
    ApplyFormat(format);
}

void TNotepadForm::ItalicButtonClick() {
    QTextCharFormat format;
    format.setFontItalic(ItalicButton->isChecked());
    ApplyFormat(format);
}

void TNotepadForm::UnderButtonClick() {
    QTextCharFormat format;
    format.setFontUnderline(UnderButton->isChecked());
    ApplyFormat(format);
}

void TNotepadForm::FontNameChange() {
    QTextCharFormat format;
    format.setFontFamilies({FontName->currentFont().family()});
    ApplyFormat(format);
}

void TNotepadForm::FontSizeChange() {
    // The box keeps the size between its bounds, so what it shows is what the
    // text gets.
    QTextCharFormat format;
    format.setFontPointSize(FontSize->value());
    ApplyFormat(format);
}

void TNotepadForm::FontColorChange() {
    // The index is -1 when nothing is selected, and there is then no colour to read.
    if (FontColor->currentIndex() < 0)
        return;
    QTextCharFormat format;
    format.setForeground(FontColor->currentData().value<QColor>());
    ApplyFormat(format);
}

// Copies the format at the caret into the toolbar. Updating must be set before the first control
// changes and cleared after the last, because the boxes emit their change signals at once.
void TNotepadForm::DBRichEdit1SelectionChange() {
    Updating = true;
    const QTextCharFormat format = DBRichEdit1->currentCharFormat();
    BoldButton->setChecked(format.fontWeight() >= QFont::Bold);
    ItalicButton->setChecked(format.fontItalic());
    UnderButton->setChecked(format.fontUnderline());
    const int size = qRound(format.fontPointSize());
    // Text without a size of its own reports 0 and is shown as 8. Other sizes are rounded and
    // limited to the box's range, while the text keeps its real size.
    FontSize->setValue(size <= 1 ? 8 : qBound(MinFontSize, size, MaxFontSize));
    const QStringList families = format.fontFamilies().toStringList();
    if (!families.isEmpty())
        FontName->setCurrentFont(QFont(families.first()));
    // Text without a foreground brush has no colour set, and is shown as black.
    const QColor color = format.foreground().style() == Qt::NoBrush ? QColor(Qt::black)
                                                                    : format.foreground().color();
    const int index = FontColor->findData(color);
    // A colour missing from the list is shown as Black, without recolouring the text.
    FontColor->setCurrentIndex(index < 0 ? 0 : index);
    Updating = false;
}

// Returns true once the note is written. FormCloseQuery relies on this result to decide whether
// the window may close.
bool TNotepadForm::SaveButtonClick() {
    if (RefusedAsReadOnly(this))
        return false;
    // Addresses typed since loading become links here, before NoteText takes the HTML.
    MarkLinks(DBRichEdit1->document());
    try {
        WriteNote(ADOConnection1, Key, NoteText());
    } catch (const std::exception& error) {
        // The note stays in the editor, unsaved, for another try.
        ShowMessageBox(this, QString::fromUtf8(error.what()), detailsServices().Text(1),
                       QMessageBox::Critical);
        return false;
    }
    // Cleared after a successful write, so a failed save still prompts when the window closes.
    DBRichEdit1->document()->setModified(false);
    NewNote = false;
    return true;
}

void TNotepadForm::DeleteButtonClick() {
    // A note that was never stored has nothing to delete, so no question is asked.
    if (NewNote || RefusedAsReadOnly(this))
        return;
    const DetailsServices& services = detailsServices();
    // The question names whose note it deletes.
    const QString question =
        Title.isEmpty() ? services.Text(693) : Title + QStringLiteral(": ") + services.Text(693);
    if (!AskBeforeDestroying(this, question, services.Text(347)))
        return;
    try {
        DeleteNote(ADOConnection1, Key);
    } catch (const std::exception& error) {
        ShowMessageBox(this, QString::fromUtf8(error.what()), services.Text(1),
                       QMessageBox::Critical);
        return;
    }
    DBRichEdit1->document()->setModified(false);
    NewNote = true;
    // The closing steps are called directly instead of through this class's reject, since a
    // deleted note needs no question about saving.
    FormClose();
    QDialog::reject();
}

bool TNotepadForm::FormCloseQuery() {
    // Read-only data: there is nothing the question could lead to.
    if (!DBRichEdit1->document()->isModified() || !DatabasesReadOnlyReason().isEmpty())
        return true;
    const DetailsServices& services = detailsServices();
    const auto answer = AskToSaveChanges(this, services.Text(344), services.Text(347));
    // Stay keeps the window open, Save closes it if the write succeeds, and the remaining answer
    // closes it without writing.
    if (answer == SaveAnswer::Stay)
        return false;
    // A note that could not be saved keeps the window open.
    return answer != SaveAnswer::Save || SaveButtonClick();
}

void TNotepadForm::FormClose() {
    // The sizes are written once per window, however often closing is requested.
    if (m_closing)
        return;
    m_closing = true;
    try {
        TRegistry reg;
        if (reg.OpenKey(SettingsKeyPath(), true)) {
            // Despite their names, NoteX and NoteY hold the window's width and height, not its
            // position.
            reg.WriteInteger(QStringLiteral("NoteX"), width());
            reg.WriteInteger(QStringLiteral("NoteY"), height());
            reg.WriteInteger(QStringLiteral("NoteSize"), FontSize->value());
        }
    } catch (const std::exception&) {
        // A settings file that cannot be written keeps the old size.
    }
}

// Escape and the title bar's close button both end here in a QDialog, so neither can skip the
// question about unsaved text.
void TNotepadForm::reject() {
    if (!FormCloseQuery())
        return;
    FormClose();
    QDialog::reject();
}

void TNotepadForm::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1) {
        if (detailsServices().ShowHelp)
            detailsServices().ShowHelp(HelpTopic(this));
        // F1 is consumed even when no help service is set; other keys go on to QDialog, which
        // turns Escape into reject.
        return;
    }
    QDialog::keyPressEvent(event);
}

bool TNotepadForm::eventFilter(QObject* watched, QEvent* event) {
    // A left click on a link opens it; the click still places the caret.
    if (watched == DBRichEdit1->viewport() && event->type() == QEvent::MouseButtonPress) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton) {
            // anchorAt expects viewport coordinates, which the event already has because the
            // viewport is the watched object.
            const QString href = DBRichEdit1->anchorAt(mouse->position().toPoint());
            if (!href.isEmpty())
                detailsServices().Open(href, false);
        }
    }
    // The press is handed on rather than consumed, so the editor still receives it after a link
    // has opened.
    return QDialog::eventFilter(watched, event);
}
