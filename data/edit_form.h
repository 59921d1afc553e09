#pragma once
// The correction tool: composes update-script lines that correct a match's
// date or score and mails them to the maker as "update.vdb"; it also removes
// one tour's data and remaps surface codes in the local database.

#include "data/correction_lines.h"
#include "platform/db/ado.h"

#include <QDialog>
#include <QList>

#include <functional>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;
class QTabWidget;

class TEditForm : public QDialog {
    Q_OBJECT
public:
    explicit TEditForm(QWidget* owner = nullptr);

    QLabel *Label1, *Label2, *Label3, *Label4, *Label5, *Label6, *Label7, *Label8;
    QComboBox *ComboBox1, *ComboBox2, *ComboBox3, *ComboBox4;
    QTableWidget* DBGrid1;
    QTabWidget* PageControl1;
    QWidget *TabSheet1, *TabSheet2, *TabSheet3, *TabSheet4;
    QDateEdit* DateTimePicker1;
    QLineEdit* Edit1;
    QPlainTextEdit* Memo1;
    QPushButton *Button1, *Button2, *Button3, *Button4, *Button5, *Button6, *Button7, *Button8;

    TADOConnection ADOConnection1;
    TADODataSet ADODataSet1; // tournaments of the chosen year
    TADODataSet ADODataSet2; // matches of the chosen tournament

    void FormShow();
    void ComboBox1Change();
    void ComboBox2Change();
    void Button1Click(); // save and mail
    void Button2Click(); // clear
    void Button3Click(); // copy
    void Button4Click(); // date line
    void Button5Click(); // score line
    void Button6Click(); // delete the men's data
    void Button7Click(); // delete the women's data
    void Button8Click(); // replace surfaces

    // The file the lines are saved to: "update.vdb" in the program folder.
    static QString UpdateFilePath();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QList<TMatchKey> m_matches; // the grid's rows
    bool CurrentMatch(TMatchKey& match) const;
    bool Confirmed(const std::function<QString()>& question, const QString& caption);
    void DeleteTour(const QString& tour, const QString& caption);
    void ShowError(const QString& text);
};

extern TEditForm* EditForm;
