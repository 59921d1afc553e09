#pragma once
// The photo window: the two players of a match side by side with their photos,
// names, the tournament, date and result, and under each photo the player's
// note shipped in "Info.mdb". Everything is filled when it is made.

#include <QDialog>

class QFrame;
class QLabel;
class QLineEdit;
class TNoteView;

class TPhotoForm : public QDialog {
    Q_OBJECT
public:
    // Ids without tour offset; the date is the match's, or the tournament's
    // when the match has none.
    TPhotoForm(int Id1, int Id2, const QString& Name1, const QString& Name2, const QString& Date,
               const QString& TourName, const QString& Result, QWidget* Owner);

    QLabel *Label3 = nullptr, *Label4 = nullptr, *Label5 = nullptr, *Label6 = nullptr,
           *Label7 = nullptr;
    QLabel *Image1 = nullptr, *Image2 = nullptr;
    QFrame *Panel1 = nullptr, *Panel2 = nullptr;
    TNoteView *DBRichEdit1 = nullptr, *DBRichEdit2 = nullptr;
    QLineEdit* Edit1 = nullptr;
};

extern TPhotoForm* PhotoForm;
