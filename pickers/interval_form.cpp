/*
 * Builds a fixed-size dialog of two calendars and passes the chosen interval to the picker state.
 * RunIntervalDialog creates the form and runs it through OpenModalKept. OK goes to Button1Click,
 * which checks the order of the dates and accepts, while the storing hangs on the window being
 * hidden: hideEvent calls FormClose, which writes the dates. The return value therefore tells only
 * whether OK was used, and a cancelled run changes the interval as well.
 */
#include "pickers/interval_form.h"

#include "pickers/picker_services.h"
#include "platform/format/date_format.h"
#include "platform/ui/message_box.h"

#include <QCalendarWidget>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include <algorithm>
#include <cmath>

TIntervalForm* IntervalForm = nullptr;

TIntervalForm::TIntervalForm(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("IntervalForm"));
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSize(8);
    setFont(font);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

    Label1 = new QLabel(this);
    Label1->setTextFormat(Qt::PlainText);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2 = new QLabel(this);
    Label2->setTextFormat(Qt::PlainText);
    Label2->setObjectName(QStringLiteral("Label2"));
    MonthCalendar1 = new QCalendarWidget(this);
    MonthCalendar1->setObjectName(QStringLiteral("MonthCalendar1"));
    MonthCalendar2 = new QCalendarWidget(this);
    MonthCalendar2->setObjectName(QStringLiteral("MonthCalendar2"));
    for (QCalendarWidget* calendar : {MonthCalendar1, MonthCalendar2}) {
        calendar->setGridVisible(false);
        calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
        calendar->setFirstDayOfWeek(Qt::Monday);
    }
    Button1 = new QPushButton(QStringLiteral("OK"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setDefault(true);
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(Button1); });

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(Label1, 0, 0);
    layout->addWidget(Label2, 0, 1);
    layout->addWidget(MonthCalendar1, 1, 0);
    layout->addWidget(MonthCalendar2, 1, 1);
    layout->addWidget(Button1, 2, 0, 1, 2, Qt::AlignHCenter);

    const QDate today = QDate::currentDate();
    MonthCalendar1->setSelectedDate(today.addDays(-30));
    MonthCalendar2->setSelectedDate(today);
    // The texts come from the main window's side, so without a picker state the captions stay
    // empty.
    if (pickerServices().Main()) {
        Label1->setText(pickerServices().Text(160));
        Label2->setText(pickerServices().Text(161));
        setWindowTitle(pickerServices().Text(722));
    }

    // A fixed-size dialog, centred on the screen.
    setFixedSize(sizeHint());
    // The size must be fixed before this, because half of it is subtracted from the middle of the
    // screen.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TIntervalForm::Button1Click(QObject*) {
    // A start after the end lists nothing: say so and let the person fix it.
    if (MonthCalendar1->selectedDate() > MonthCalendar2->selectedDate()) {
        ShowMessageBox(this, pickerServices().Main() ? pickerServices().Text(164) : QString(),
                       pickerServices().Main() ? pickerServices().Text(1) : QString(),
                       QMessageBox::Warning);
        // Without accept() the dialog stays open with both dates as picked. Equal dates pass the
        // check and give an interval of one day.
        return;
    }
    accept();
}

void TIntervalForm::FormClose(QObject*) {
    // The first hide stores the dates and later ones do nothing. The flag is not reset, which fits
    // a form made anew for each run.
    if (m_closed)
        return;
    m_closed = true;
    if (!pickerServices().Main())
        return;
    // Closed another way, the two dates are kept in order.
    const QDate first = std::min(MonthCalendar1->selectedDate(), MonthCalendar2->selectedDate());
    // With 10 May on the left and 3 May on the right, Esc stores 3 May as the start and 10 May as
    // the end.
    const QDate last = std::max(MonthCalendar1->selectedDate(), MonthCalendar2->selectedDate());
    pickerServices().Main()->IntervalFrom = std::trunc(DateToDayNumber(first));
    pickerServices().Main()->IntervalTo = std::trunc(DateToDayNumber(last));
}

void TIntervalForm::hideEvent(QHideEvent* event) {
    // Every way of closing stores the dates shown.
    FormClose(this);
    QDialog::hideEvent(event);
}

bool RunIntervalDialog(TPickerState& main, QWidget* opener) {
    // The tournament picker opens it from its own modal run, which must still
    // count as open when this one ends.
    const bool outerOpen = main.ModalDialogOpen;
    // The form is already deleted when this returns, so the dates must have reached the state
    // while it was being hidden.
    const int result = OpenModalKept(main, IntervalForm, new TIntervalForm(), opener);
    // The guard in OpenModalKept leaves the flag false, hence the value saved before the run is
    // put back.
    main.ModalDialogOpen = outerOpen;
    return result == QDialog::Accepted;
}
