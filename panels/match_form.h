#pragma once
// The match statistics window: the stored statistics of one match on its view tab
// (a one-match statistics panel), and on its entry tab fields for both players'
// figures and the match time. Saving appends update-script lines to the
// statistics file "stats.txt" in the program folder; the window also empties the
// file, opens it with the desktop's program and mails it to the maker, who adds
// the statistics to the database for everyone. The main window opens it modally
// for the match of its current row.

#include "platform/db/ado.h"

#include <QDialog>
#include <QString>

#include <array>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QWidget;
class TStats;

class TMatchForm : public QDialog {
    Q_OBJECT
public:
    // The match's first and second player (ids of the current tour), tournament
    // and round, and the names that head the entry columns.
    TMatchForm(int Id1, int Id2, int IdT, int IdR, const QString& Name1, const QString& Name2,
               QWidget* Owner);
    ~TMatchForm() override;

    QTabWidget* PageControl1 = nullptr;
    QWidget* TabSheet1 = nullptr; // view
    QWidget* TabSheet2 = nullptr; // entry
    TStats* Stats = nullptr;
    QLabel* P1Label = nullptr;
    QLabel* P2Label = nullptr;
    QCheckBox* CheckBox1 = nullptr; // speeds typed in miles per hour
    QLabel* Label27 = nullptr;
    QLineEdit* MaskEdit1 = nullptr; // match time h:mm:ss
    QPushButton* Button1 = nullptr; // clear
    QPushButton* Button2 = nullptr; // save
    QPushButton* Button3 = nullptr; // mail
    QPushButton* Button4 = nullptr; // empty the file
    QPushButton* Button5 = nullptr; // open the file
    QPushButton* Button6 = nullptr; // load the stored row into the entry tab
    TADOConnection ADOConnection1;
    TADODataSet ADODataSet1;

    QString KeyValues; // " (id1,id2,id_t,id_r," opening the insert's values
    QString KeyWhere;  // the condition selecting the match's `stat_` row
    QString ErrorMark; // shown by a percentage panel that cannot be computed

    QLineEdit* Edit(int n) const { return m_edits[size_t(n - 1)]; } // Edit1 .. Edit40
    QLabel* Label(int n) const { return m_labels[size_t(n - 1)]; }  // Label1 .. Label14
    QLabel* Panel(int n) const { return m_panels[size_t(n - 1)]; }  // Panel1 .. Panel12
    // The statistics file: the program folder's "stats.txt".
    QString StatsFilePath() const;

    void FormShow(QObject* Sender);
    void FormClose(QObject* Sender);
    void Button1Click(QObject* Sender);
    void Button2Click(QObject* Sender);
    void Button3Click(QObject* Sender);
    void Button4Click(QObject* Sender);
    void Button5Click(QObject* Sender);
    void Button6Click(QObject* Sender);

    // Percentage panels of the pairs; four of them also recompute a player's
    // receiving points won from the other player's serve points.
    void Edit1Change(QObject* Sender);
    void Edit3Change(QObject* Sender);
    void Edit11Change(QObject* Sender);
    void Edit13Change(QObject* Sender);
    void Edit15Change(QObject* Sender);
    void Edit17Change(QObject* Sender);
    void Edit21Change(QObject* Sender);
    void Edit23Change(QObject* Sender);
    void Edit25Change(QObject* Sender);
    void Edit27Change(QObject* Sender);
    void Edit29Change(QObject* Sender);
    void Edit31Change(QObject* Sender);

    // Fields derived when the user leaves a field.
    void Edit1Exit(QObject* Sender);
    void Edit2Exit(QObject* Sender);
    void Edit3Exit(QObject* Sender);
    void Edit4Exit(QObject* Sender);
    void Edit25Exit(QObject* Sender);
    void Edit27Exit(QObject* Sender);

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

public slots:
    void done(int result) override;

private:
    // Widens the captions' column and the buttons to their texts, moving the
    // fields right and growing the window as needed.
    void FitTexts();
    int m_captionShift = 0;
    int m_nameShift = 0; // how far the second player's column moved for long names
    int m_id1, m_id2, m_idT, m_idR;
    QString m_tour;
    std::array<QLineEdit*, 40> m_edits{};
    std::array<QLabel*, 14> m_labels{};
    std::array<QLabel*, 12> m_panels{};

    void BuildEntryTab();
    void PlaceWindow();
    void SetPercent(int won, int played, int panel);
    void SetSum(int target, std::initializer_list<int> plus, std::initializer_list<int> minus);
    QString Text(int field) const;
    void ShowFileError(const QString& path, const QString& reason);
};

// The window while it is open.
extern TMatchForm* MatchForm;
