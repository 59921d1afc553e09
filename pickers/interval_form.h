#pragma once
// The date-interval dialog: a start date on the left calendar and an end date
// on the right one. Whenever it closes (OK, the close box, Esc) it writes both
// dates as whole days into MainForm's IntervalFrom and IntervalTo, the earlier
// one first. OK refuses a start after the end with a message.

#include <QDialog>

class QCalendarWidget;
class QLabel;
class QPushButton;
struct TPickerState;

class TIntervalForm : public QDialog {
    Q_OBJECT
public:
    // Presets the calendars to today - 30 days and today.
    explicit TIntervalForm(QWidget* owner = nullptr);

    QCalendarWidget* MonthCalendar1 = nullptr; // start date
    QCalendarWidget* MonthCalendar2 = nullptr; // end date
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QPushButton* Button1 = nullptr; // OK

    void Button1Click(QObject* Sender = nullptr);
    void FormClose(QObject* Sender = nullptr);

protected:
    void hideEvent(QHideEvent* event) override;

private:
    bool m_closed = false;
};

extern TIntervalForm* IntervalForm;

// Runs the dialog modally (kept in IntervalForm meanwhile) and returns whether
// OK closed it; either way the two dates are in the main window's
// IntervalFrom and IntervalTo afterwards. The opener's window owns it.
bool RunIntervalDialog(TPickerState& main, QWidget* opener);
