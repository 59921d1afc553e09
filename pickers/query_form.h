#pragma once
// The prompt for one name (a preset's name): a line of at most 50 characters
// with OK and Cancel. OK writes the text, also an empty one, into the caller's
// string; Cancel and Esc leave the string as it was.

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

class TQueryForm : public QDialog {
    Q_OBJECT
public:
    TQueryForm(QWidget* owner, QString* result);

    QLabel* Label1 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QPushButton* Button1 = nullptr; // OK
    QPushButton* Button2 = nullptr; // Cancel
    QString* Result = nullptr;

    void FormShow(QObject* Sender = nullptr);
    void Button1Click(QObject* Sender = nullptr);
    void Button2Click(QObject* Sender = nullptr);

protected:
    void showEvent(QShowEvent* event) override;
};

extern TQueryForm* QueryForm;

// The caller's side: shows the prompt modally over `opener` and returns the name
// typed, empty when it was cancelled or nothing was typed.
QString QueryName(QWidget* opener);
