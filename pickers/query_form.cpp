/*
 * Asks for one line of text in a small modal dialog and hands it back through a string the caller
 * owns. QueryName passes the dialog a pointer to its own local string, runs it, deletes it and
 * then returns the string, so the OK handler writes while that string is still alive. The captions
 * come from the language table on showing, provided the main state exists; without it the buttons
 * keep their English texts.
 */
#include "pickers/query_form.h"

#include "pickers/picker_services.h"
#include "pickers/player_presets.h"
#include "platform/ui/modal.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

TQueryForm* QueryForm = nullptr;

TQueryForm::TQueryForm(QWidget* owner, QString* result) : QDialog(owner), Result(result) {
    setObjectName(QStringLiteral("QueryForm"));
    // A dialog frame without minimise, maximise or help buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    Label1 = new QLabel(this);
    Label1->setTextFormat(Qt::PlainText);
    Label1->setObjectName(QStringLiteral("Label1"));
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setMaxLength(PresetNameMaxLength);
    Button1 = new QPushButton(QStringLiteral("OK"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setDefault(true);
    Button2 = new QPushButton(QStringLiteral("Cancel"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(Button1); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(Button2); });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(Edit1);
    layout->addStretch();
    layout->addLayout(buttons);
    resize(298, 90);
    setMinimumWidth(298);
}

void TQueryForm::FormShow(QObject*) {
    if (pickerServices().Main()) {
        const TLangTable& t = *pickerServices().Strings();
        setWindowTitle(t[405]);
        Label1->setText(t[406]);
        Button2->setText(t[70]);
    }
    // Centred on the screen.
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
    Edit1->setFocus();
}

void TQueryForm::showEvent(QShowEvent* event) {
    FormShow(this);
    QDialog::showEvent(event);
}

// The text goes out as typed, with no trimming, so a caller that dislikes blanks has to check for
// them. A null Result just closes the dialog.
void TQueryForm::Button1Click(QObject*) {
    if (Result)
        *Result = Edit1->text();
    accept();
}

// Dropping the pointer cuts the link to the caller's string. Esc takes QDialog's own reject path
// instead and leaves the string alone too, because the OK handler is the one place that writes it.
void TQueryForm::Button2Click(QObject*) {
    Result = nullptr;
    reject();
}

QString QueryName(QWidget* opener) {
    QString name;
    // The prompt usually opens over another modal window: the main window's
    // flag is put back as it was, not cleared.
    const bool wasModal = pickerServices().Main() && pickerServices().Main()->ModalDialogOpen;
    if (pickerServices().Main())
        pickerServices().Main()->ModalDialogOpen = true;
    QueryForm = new TQueryForm(opener, &name);
    ExecModal(QueryForm, opener);
    delete QueryForm;
    // Cleared right after the delete so that the global does not keep pointing to a destroyed
    // dialog.
    QueryForm = nullptr;
    if (pickerServices().Main())
        pickerServices().Main()->ModalDialogOpen = wasModal;
    return name;
}
