#pragma once
// The notes editor: a sizeable window with a formatting toolbar over the rich
// text of one note (a player's, pair's or tournament's in "mynotes.mdb", or a
// match's in "mymatches.mdb"). The note's row is written on the first save;
// leaving a new note unsaved leaves nothing behind. A missing notes database
// is created.

#include "data/notes_store.h"
#include "platform/db/ado.h"

#include <QDialog>

class QComboBox;
class QFontComboBox;
class QFrame;
class QSpinBox;
class QTextCharFormat;
class QTextEdit;
class QToolButton;

class TNotepadForm : public QDialog {
    Q_OBJECT
public:
    // Font sizes the size box offers.
    static constexpr int MinFontSize = 1;
    static constexpr int MaxFontSize = 64;

    // Opens the note of the key. Raises EDatabaseError when its database can
    // be neither opened nor created.
    TNotepadForm(QWidget* owner, const QString& title, const TNoteKey& key);

    QString Title;
    TNoteKey Key;
    bool NewNote = true;   // the note has no row yet
    bool Updating = false; // the toolbar is being set from the text

    QTextEdit* DBRichEdit1 = nullptr;
    QFrame* Panel1 = nullptr;
    QToolButton *SaveButton = nullptr, *UndoButton = nullptr, *CutButton = nullptr,
                *CopyButton = nullptr, *PasteButton = nullptr, *BoldButton = nullptr,
                *ItalicButton = nullptr, *UnderButton = nullptr, *DeleteButton = nullptr;
    QFontComboBox* FontName = nullptr;
    QSpinBox* FontSize = nullptr;
    QComboBox* FontColor = nullptr;
    TADOConnection ADOConnection1;

    bool SaveButtonClick(); // false when the note was not saved (the person was told why)
    void DeleteButtonClick();
    void FontNameChange();
    void FontSizeChange();
    void FontColorChange();
    void BoldButtonClick();
    void ItalicButtonClick();
    void UnderButtonClick();
    void DBRichEdit1SelectionChange();
    // Whether the window may close; asks about unsaved changes.
    bool FormCloseQuery();

    // The editor's text as stored.
    QString NoteText() const;
    // Esc and the close box: asks about unsaved changes, then closes.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildLayout();
    // Sizes the font box to its name and the window to the toolbar.
    void FitToolbar();
    void ApplyFormat(const QTextCharFormat& format);
    void FormClose();
    bool m_closing = false;
};

extern TNotepadForm* NotepadForm;
