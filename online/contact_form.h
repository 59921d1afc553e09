#pragma once
// The feedback form: a message, a comment or an error report on one match,
// posted to the maker's contact address, which answers "OK" when it has taken it.

#include "platform/net/http_client.h"

#include <QDialog>

class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTimer;

// The message's fields in the order the contact address reads them. "&", "?"
// and "=" in the message and "&" in the tour text are written as words, as the
// receiving side expects; the client URL-encodes every field besides.
HttpFormFields ContactFields(int mode, int error, const QString& email, const QString& message,
                             const QString& match, const QString& tour, double random);

class TContactForm : public QDialog {
    Q_OBJECT
public:
    explicit TContactForm(QWidget* owner = nullptr);
    ~TContactForm() override;

    QString MatchText;
    QString TourText;

    QLabel *Label1, *Label2, *Label3, *Label4;
    QRadioButton *RadioButton1, *RadioButton2, *RadioButton3, *RadioButton4;
    QFrame* Panel1;
    QRadioButton* ErrorButtons[8]; // RadioButton5 to RadioButton12
    QLineEdit* Edit1;
    QPlainTextEdit* Memo1;
    QPushButton *Button1, *Button2;
    QTimer* Timer1;
    HttpClient IdHTTP;

    void SetContext(int Mode, const QString& Match, const QString& Tour);
    void FormShow();
    void RadioButton1Click();
    void Button1Click();
    void Button2Click();
    void Timer1Timer();
    void FormClose();

    int Mode() const;      // 1 to 4, 0 when none is chosen
    int ErrorKind() const; // 1 to 8, 0 when none is chosen

    // Esc, the cancel button and the window's close button come here: typed
    // text is not thrown away without a question.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    bool MayClose();
    bool m_closed = false;
};

extern TContactForm* ContactForm;
