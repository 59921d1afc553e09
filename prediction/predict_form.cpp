/*
 * Runs a modal editor for the factors in a TPredictParams, spread over six tab pages. The
 * constructor builds the controls and fills them through LoadControls; from then on the controls
 * alone hold the edits, until Button1 gathers them with ControlValues and writes them to the
 * caller's struct. Sliders and counters hold whole positions, so fractional factors are scaled by
 * ten or a hundred: the scale must agree in LoadControls, ControlValues and the function that
 * shows the position. RunPredictForm wraps this and tells whether the dialog was accepted.
 */
#include "prediction/predict_form.h"

#include "core/help_topic.h"
#include "platform/format/number_format.h"
#include "platform/ui/fixed_colors.h"
#include "platform/ui/message_box.h"
#include "platform/ui/modal.h"
#include "prediction/prediction_services.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cmath>

// Points at the form on RunPredictForm's stack while it runs, and is null again before that form
// is destroyed.
TPredictForm* PredictForm = nullptr;

namespace {

QString text(int entry) {
    return predictionServices().Text(entry);
}

// The separator is asked for at each call, so an echo uses the one in force when its slider moves.
QString factorText(long double value) {
    return FloatToStr(double(value), predictionServices().Separator());
}

// Position 125 stands for the factor 1.25, the same scale ControlValues uses when it reads these
// sliders back.
QString hundredths(int position) {
    return factorText(position * 0.01L);
}

QString tenths(int position) {
    return factorText(position * 0.1L);
}

QString whole(int position) {
    return QString::number(position);
}

} // namespace

// ---- Counter of tenths ----------------------------------------------------------

QString TTenthsUpDown::textFromValue(int value) const {
    return tenths(value);
}

// Takes a comma or a point whatever separator textFromValue writes, and rounds to the nearest
// tenth: "2,46" becomes 24.6 and so position 25. Text that is no number gives 0, which is why
// validate has to refuse it first.
int TTenthsUpDown::valueFromText(const QString& text) const {
    QString t = text.trimmed();
    t.replace(u',', u'.');
    return int(std::lround(t.toDouble() * 10));
}

// Empty text and numbers out of range count as unfinished rather than wrong, so the person can
// clear the field or go on typing. The comma is replaced in a copy only, which leaves the typed
// text as it is.
QValidator::State TTenthsUpDown::validate(QString& text, int&) const {
    QString t = text.trimmed();
    if (t.isEmpty())
        return QValidator::Intermediate;
    t.replace(u',', u'.');
    bool ok = false;
    const double value = t.toDouble(&ok);
    if (!ok)
        return QValidator::Invalid;
    // Rounded just as valueFromText does, so that accepted text always yields a position in range:
    // with a maximum of 80, "8.04" rounds to 80 and passes, while "9.5" gives 95 and stays
    // unfinished.
    const int position = int(std::lround(value * 10));
    return position >= minimum() && position <= maximum() ? QValidator::Acceptable
                                                          : QValidator::Intermediate;
}

// ---- The dialog ---------------------------------------------------------------------

QLabel* TPredictForm::fixedLabel(const char* name, const char* caption) {
    // Going through label() gives fixed captions the same font, colour and naming as the others.
    // The text service is still asked for entry 0, but its answer is replaced at once.
    QLabel* l = label(name, 0);
    l->setText(QString::fromUtf8(caption));
    return l;
}

QLabel* TPredictForm::label(const char* name, int entry) {
    // The form is only the first parent: adding the label to a page's layout moves it to that
    // page.
    auto* l = new QLabel(text(entry), this);
    l->setTextFormat(Qt::PlainText);
    l->setObjectName(QString::fromLatin1(name));
    QFont font = l->font();
    font.setBold(true);
    l->setFont(font);
    SetFixedTextColor(l, QColor(0x80, 0, 0));
    return l;
}

// Makes a slider together with the panel that shows its value; `tick` serves as both the mark
// spacing and the page step. Neither widget is placed here: the caller lays them out, finding the
// panel through m_panels.
QSlider* TPredictForm::addSlider(QWidget* page, const char* name, int min, int max, int tick,
                                 const char* panel, const std::function<QString(int)>& echo) {
    auto* slider = new QSlider(Qt::Horizontal, page);
    slider->setObjectName(QString::fromLatin1(name));
    slider->setRange(min, max);
    slider->setTickPosition(QSlider::TicksBelow);
    slider->setTickInterval(tick);
    slider->setPageStep(tick);
    auto* echoPanel = new QLabel(page);
    echoPanel->setTextFormat(Qt::PlainText);
    echoPanel->setObjectName(QString::fromLatin1(panel));
    echoPanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    echoPanel->setAlignment(Qt::AlignCenter);
    echoPanel->setFixedSize(49, 25);
    m_panels[slider] = echoPanel;
    // The function is captured by value, since `echo` may refer to a temporary that is gone once
    // this call returns. With the panel as context, the connection ends when the panel is
    // destroyed.
    connect(slider, &QSlider::valueChanged, echoPanel,
            [echoPanel, echo](int position) { echoPanel->setText(echo(position)); });
    // The range was set before the connection, and setting a value the slider already has emits no
    // signal, so the first text is written by hand. A slider from 10 to 200 starts at 10; loading
    // a 10 later would leave its panel blank without this.
    echoPanel->setText(echo(slider->value()));
    return slider;
}

TPredictForm::TPredictForm(QWidget* owner, TPredictParams& predict)
    : QDialog(owner), m_predict(predict) {
    setObjectName(QStringLiteral("PredictForm"));
    SetHelpTopic(this, 17);
    setWindowTitle(text(452));
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->setUsesScrollButtons(false); // every page's tab stays in view

    // Takes the member pointer by reference and fills it in, so the sheet can be used as a parent
    // as soon as this returns. Only the middle column stretches: sliders widen with the window
    // while captions and panels keep to their size.
    const auto page = [this](QWidget*& sheet, const char* name) {
        sheet = new QWidget(PageControl1);
        sheet->setObjectName(QString::fromLatin1(name));
        auto* grid = new QGridLayout(sheet);
        grid->setColumnStretch(1, 1);
        return grid;
    };
    // A row of a label, a slider and its echo panel.
    const auto sliderRow = [this](QGridLayout* grid, int row, QLabel* caption, QSlider* slider) {
        grid->addWidget(caption, row, 0);
        grid->addWidget(slider, row, 1);
        // The panel is looked up by its slider, so the slider must have come from addSlider.
        grid->addWidget(m_panels.value(slider), row, 2);
    };
    // A row of labels and counters from left to right.
    const auto counterRow = [](QGridLayout* grid, int row, std::initializer_list<QWidget*> items) {
        // This line has no parent widget until it joins the grid, which then moves its items onto
        // the page. The closing stretch keeps them together at the left.
        auto* line = new QHBoxLayout;
        for (QWidget* item : items)
            line->addWidget(item);
        line->addStretch(1);
        grid->addLayout(line, row, 0, 1, 3);
    };
    // Gives a box made without a parent an owner at once; the page's layout takes it over later.
    // For a TTenthsUpDown the limits are positions: 0 to 20 means 0.0 to 2.0.
    const auto counter = [this](QSpinBox* box, const char* name, int min, int max) {
        box->setParent(this);
        box->setObjectName(QString::fromLatin1(name));
        box->setRange(min, max);
        box->setMinimumWidth(64);
        return box;
    };

    // Periods and their weights.
    QGridLayout* g = page(TabSheet2, "TabSheet2");
    Edit1 = new QLineEdit(TabSheet2);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit2 = new QLineEdit(TabSheet2);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    for (QLineEdit* edit : {Edit1, Edit2}) {
        // The validator stops letters while typing, but a field can still be left empty, so
        // ControlValues checks the text again.
        edit->setValidator(new QIntValidator(0, 99999, edit));
        edit->setMaximumWidth(80);
    }
    g->addWidget(label("Label9", 464), 0, 0);
    g->addWidget(Edit1, 0, 1, Qt::AlignLeft);
    g->addWidget(label("Label10", 465), 1, 0);
    g->addWidget(Edit2, 1, 1, Qt::AlignLeft);
    k1TrackBar = addSlider(TabSheet2, "k1TrackBar", 10, 200, 5, "k1Panel", hundredths);
    k2TrackBar = addSlider(TabSheet2, "k2TrackBar", 10, 200, 5, "k2Panel", hundredths);
    k3TrackBar = addSlider(TabSheet2, "k3TrackBar", 10, 200, 5, "k3Panel", hundredths);
    kfsumTrackBar = addSlider(TabSheet2, "kfsumTrackBar", 0, 100, 5, "kfsumPanel", hundredths);
    kfchalTrackBar = addSlider(TabSheet2, "kfchalTrackBar", 0, 100, 5, "kfchalPanel", hundredths);
    sliderRow(g, 2, label("Label11", 466), k1TrackBar);
    sliderRow(g, 3, label("Label12", 467), k2TrackBar);
    sliderRow(g, 4, label("Label13", 468), k3TrackBar);
    sliderRow(g, 5, label("Label14", 469), kfsumTrackBar);
    sliderRow(g, 6, label("Label15", 472), kfchalTrackBar);
    CheckBox1 = new QCheckBox(text(498), TabSheet2);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    g->addWidget(CheckBox1, 7, 0, 1, 3);
    g->setRowStretch(8, 1);

    // Head-to-head weights.
    g = page(TabSheet1, "TabSheet1");
    kf30TrackBar = addSlider(TabSheet1, "kf30TrackBar", 0, 10, 1, "Panel30", whole);
    kf31TrackBar = addSlider(TabSheet1, "kf31TrackBar", 0, 10, 1, "Panel31", whole);
    kf32TrackBar = addSlider(TabSheet1, "kf32TrackBar", 0, 10, 1, "Panel32", whole);
    kf20TrackBar = addSlider(TabSheet1, "kf20TrackBar", 0, 10, 1, "Panel20", whole);
    kf21TrackBar = addSlider(TabSheet1, "kf21TrackBar", 0, 10, 1, "Panel21", whole);
    // This slider holds the hundredths above one: position 25 shows as 1.25, and the range 1 to
    // 100 covers 1.01 to 2. LoadControls and ControlValues use the same offset.
    kfsurTrackBar = addSlider(TabSheet1, "kfsurTrackBar", 1, 100, 5, "kfsurPanel",
                              [](int position) { return factorText(position * 0.01L + 1); });
    kfosTrackBar = addSlider(TabSheet1, "kfosTrackBar", 0, 100, 5, "kfosPanel", hundredths);
    kfgamTrackBar = addSlider(TabSheet1, "kfgamTrackBar", 0, 100, 5, "kfgamPanel", hundredths);
    sliderRow(g, 0, fixedLabel("Label1", "3-0"), kf30TrackBar);
    sliderRow(g, 1, fixedLabel("Label2", "3-1"), kf31TrackBar);
    sliderRow(g, 2, fixedLabel("Label3", "3-2"), kf32TrackBar);
    sliderRow(g, 3, fixedLabel("Label4", "2-0"), kf20TrackBar);
    sliderRow(g, 4, fixedLabel("Label5", "2-1"), kf21TrackBar);
    sliderRow(g, 5, label("Label7", 460), kfsurTrackBar);
    sliderRow(g, 6, label("Label6", 459), kfosTrackBar);
    sliderRow(g, 7, label("Label8", 461), kfgamTrackBar);
    g->setRowStretch(8, 1);

    // Ranking, home and country.
    g = page(TabSheet3, "TabSheet3");
    UpDown1 = counter(new QSpinBox, "UpDown1", 1, 100);
    UpDown2 = counter(new TTenthsUpDown, "UpDown2", 0, 20);
    UpDown3 = counter(new TTenthsUpDown, "UpDown3", 0, 80);
    UpDown9 = counter(new TTenthsUpDown, "UpDown9", 0, 30);
    counterRow(
        g, 0,
        {label("Label16", 473), UpDown1, label("Label17", 474), UpDown2, label("Label18", 475)});
    counterRow(g, 1, {label("Label19", 476), UpDown3, label("Label20", 477)});
    counterRow(g, 2, {label("Label38", 488), UpDown9, label("Label39", 475)});
    g->setRowStretch(3, 1);

    // Recent form.
    g = page(TabSheet4, "TabSheet4");
    UpDown4 = counter(new QSpinBox, "UpDown4", 3, 50);
    UpDown10 = counter(new QSpinBox, "UpDown10", 5, 100);
    kcfTrackBar = addSlider(TabSheet4, "kcfTrackBar", 0, 30, 1, "kcfPanel", tenths);
    counterRow(g, 0, {label("Label21", 479), UpDown4, label("Label22", 480)});
    g->addWidget(label("Label41", 490), 1, 0, 1, 3);
    g->addWidget(kcfTrackBar, 2, 0, 1, 2);
    g->addWidget(m_panels.value(kcfTrackBar), 2, 2);
    counterRow(g, 3, {label("Label42", 491), UpDown10, label("Label43", 492)});
    g->setRowStretch(4, 1);

    // Recent load and retirements.
    g = page(TabSheet5, "TabSheet5");
    UpDown5 = counter(new QSpinBox, "UpDown5", 5, 50);
    UpDown6 = counter(new TTenthsUpDown, "UpDown6", 0, 80);
    UpDown7 = counter(new QSpinBox, "UpDown7", 10, 100);
    UpDown8 = counter(new TTenthsUpDown, "UpDown8", 0, 50);
    counterRow(g, 0, {label("Label23", 483), UpDown5, label("Label24", 484)});
    counterRow(g, 1, {label("Label25", 485), UpDown6, fixedLabel("Label26", "%")});
    counterRow(g, 2, {label("Label27", 486), UpDown7, label("Label28", 484)});
    counterRow(g, 3, {label("Label29", 487), UpDown8, fixedLabel("Label30", "%")});
    g->setRowStretch(4, 1);

    // Rounds reached at the coming tournament.
    g = page(TabSheet6, "TabSheet6");
    // Each entry holds the address of a slider member, so the loop can both create the slider and
    // store it. The member must be assigned before its row is laid out, because the row reads it
    // back.
    const struct {
        QSlider** slider;
        const char* name;
        const char* panel;
        const char* label;
        const char* caption;
    } rounds[] = {{&FirstTrackBar, "FirstTrackBar", "FirstPanel", "Label31", "First round"},
                  {&SecondTrackBar, "SecondTrackBar", "SecondPanel", "Label32", "Second round"},
                  {&ThirdTrackBar, "ThirdTrackBar", "ThirdPanel", "Label33", "Third round"},
                  {&FourthTrackBar, "FourthTrackBar", "FourthPanel", "Label34", "Fourth round"},
                  {&QuarterTrackBar, "QuarterTrackBar", "QuarterPanel", "Label35", "1/4"},
                  {&SemiTrackBar, "SemiTrackBar", "SemiPanel", "Label36", "1/2"},
                  {&WinTrackBar, "WinTrackBar", "WinPanel", "Label37", "Win"}};
    int row = 0;
    for (const auto& r : rounds) {
        *r.slider = addSlider(TabSheet6, r.name, 0, 50, 5, r.panel, whole);
        sliderRow(g, row++, fixedLabel(r.label, r.caption), *r.slider);
    }
    kturTrackBar = addSlider(TabSheet6, "kturTrackBar", 0, 100, 5, "kturPanel", tenths);
    // Seven rounds leave `row` at 7: the caption takes row 7, the slider and its panel share row
    // 8, and the stretch goes to row 9. Hence only the panel's line moves the count on.
    g->addWidget(label("Label40", 489), row++, 0, 1, 3);
    g->addWidget(kturTrackBar, row, 0, 1, 2);
    g->addWidget(m_panels.value(kturTrackBar), row++, 2);
    g->setRowStretch(row, 1);

    // Pages in their order, the periods first and shown on opening.
    PageControl1->addTab(TabSheet2, text(463));
    PageControl1->addTab(TabSheet1, text(462));
    PageControl1->addTab(TabSheet3, text(471));
    PageControl1->addTab(TabSheet4, text(478));
    PageControl1->addTab(TabSheet5, text(481));
    PageControl1->addTab(TabSheet6, text(482));
    PageControl1->setCurrentWidget(TabSheet2);

    Button1 = new QPushButton(text(333), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setDefault(true);
    Button2 = new QPushButton(text(70), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button3 = new QPushButton(text(458), this);
    Button3->setObjectName(QStringLiteral("Button3"));
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Button3);
    buttons->addStretch(1);
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    auto* main = new QVBoxLayout(this);
    main->addWidget(PageControl1, 1);
    main->addLayout(buttons);

    // Comes after everything is built, since it touches controls on every page and relies on the
    // connected echoes to update the panels.
    LoadControls(m_predict);
    resize(553, 394);
}

// Fills the controls from `p` without changing it, both on opening and for the defaults. A control
// clamps what it is given to its range: a knum of 60 shows as 50 in UpDown4, and accepting the
// form then stores 50.
void TPredictForm::LoadControls(const TPredictParams& p) {
    CheckBox1->setChecked(p.log1);
    kf30TrackBar->setValue(TruncToInt(p.kf30));
    kf31TrackBar->setValue(TruncToInt(p.kf31));
    kf32TrackBar->setValue(TruncToInt(p.kf32));
    kf20TrackBar->setValue(TruncToInt(p.kf20));
    kf21TrackBar->setValue(TruncToInt(p.kf21));
    FirstTrackBar->setValue(p.kfir);
    SecondTrackBar->setValue(p.ksec);
    ThirdTrackBar->setValue(p.kthr);
    FourthTrackBar->setValue(p.kfor);
    QuarterTrackBar->setValue(p.kqtr);
    SemiTrackBar->setValue(p.ksem);
    WinTrackBar->setValue(p.kwin);
    kfosTrackBar->setValue(RoundedHundredths(p.kfos));
    // Rounds the position to two decimals before cutting off the fraction, so that a tiny error
    // below a whole number does not cost a step. A factor of 1.25 gives 25, then 2500, then 25
    // again; 24.9999999 also ends at 25, while 1.255 gives 25.5 and is cut to 25.
    kfsurTrackBar->setValue(
        int(std::trunc(std::nearbyint(double(p.kfsur * 100 - 100) / 0.01) * 0.01)));
    kfgamTrackBar->setValue(RoundedHundredths(p.kfgam));
    k1TrackBar->setValue(RoundedHundredths(p.k1));
    k2TrackBar->setValue(RoundedHundredths(p.k2));
    k3TrackBar->setValue(RoundedHundredths(p.k3));
    kfsumTrackBar->setValue(RoundedHundredths(p.kfsum));
    kfchalTrackBar->setValue(RoundedHundredths(p.kfchal));
    kturTrackBar->setValue(RoundedTenths(p.ktur));
    kcfTrackBar->setValue(RoundedTenths(p.kcf));
    Edit1->setText(QString::number(p.k1time));
    Edit2->setText(QString::number(p.k2time));
    UpDown1->setValue(p.kdifr);
    UpDown2->setValue(TruncatedTenths(p.kpntr));
    UpDown3->setValue(TruncatedTenths(p.khome));
    UpDown4->setValue(p.knum);
    UpDown5->setValue(p.kust);
    UpDown6->setValue(TruncatedTenths(p.kuoc));
    UpDown7->setValue(p.kotk);
    UpDown8->setValue(TruncatedTenths(p.kooc));
    UpDown9->setValue(TruncatedTenths(p.knat));
    UpDown10->setValue(p.k12p);
}

// The reverse of LoadControls. Returns nothing when either day count cannot be read as an int,
// which includes empty text, so the caller never gets a half-filled set.
std::optional<TPredictParams> TPredictForm::ControlValues() const {
    bool ok1 = false;
    bool ok2 = false;
    const int k1time = Edit1->text().trimmed().toInt(&ok1);
    const int k2time = Edit2->text().trimmed().toInt(&ok2);
    if (!ok1 || !ok2)
        return std::nullopt;
    // Starts from a fresh struct that replaces the caller's as a whole on acceptance: a field
    // added to the parameters has to be set here too, or its earlier value is lost.
    TPredictParams p;
    p.log1 = CheckBox1->isChecked();
    p.kf30 = kf30TrackBar->value();
    p.kf31 = kf31TrackBar->value();
    p.kf32 = kf32TrackBar->value();
    p.kf20 = kf20TrackBar->value();
    p.kf21 = kf21TrackBar->value();
    p.kfos = kfosTrackBar->value() * 0.01L;
    p.kcf = kcfTrackBar->value() * 0.1L;
    // Adds the offset in whole numbers before scaling: position 25 becomes 125 and then 1.25.
    p.kfsur = (kfsurTrackBar->value() + 100) * 0.01L;
    p.kfgam = kfgamTrackBar->value() * 0.01L;
    p.k1time = k1time;
    p.k2time = k2time;
    p.k1 = k1TrackBar->value() * 0.01L;
    p.k2 = k2TrackBar->value() * 0.01L;
    p.k3 = k3TrackBar->value() * 0.01L;
    p.kfsum = kfsumTrackBar->value() * 0.01L;
    p.kfchal = kfchalTrackBar->value() * 0.01L;
    p.ktur = kturTrackBar->value() * 0.1L;
    p.kdifr = UpDown1->value();
    p.kpntr = UpDown2->value() * 0.1L;
    p.khome = UpDown3->value() * 0.1L;
    p.knum = UpDown4->value();
    p.kust = UpDown5->value();
    p.kuoc = UpDown6->value() * 0.1L;
    p.kotk = UpDown7->value();
    p.kooc = UpDown8->value() * 0.1L;
    p.knat = UpDown9->value() * 0.1L;
    p.k12p = UpDown10->value();
    p.kfir = FirstTrackBar->value();
    p.ksec = SecondTrackBar->value();
    p.kthr = ThirdTrackBar->value();
    p.kfor = FourthTrackBar->value();
    p.kqtr = QuarterTrackBar->value();
    p.ksem = SemiTrackBar->value();
    p.kwin = WinTrackBar->value();
    return p;
}

void TPredictForm::Button1Click() {
    const std::optional<TPredictParams> values = ControlValues();
    if (!values) {
        // A day count that is no whole number: nothing is written.
        bool firstOk = false;
        // ControlValues does not say which field failed, so the first is tried again: if it reads
        // well, the second is at fault. When both are bad, the first is reported.
        Edit1->text().trimmed().toInt(&firstOk);
        QLineEdit* bad = firstOk ? Edit2 : Edit1;
        // The person may be on another page; the field must be in view to take the focus.
        PageControl1->setCurrentWidget(TabSheet2);
        ShowMessageBox(this, QStringLiteral("'%1' is not a valid whole number.").arg(bad->text()),
                       text(1), QMessageBox::Critical);
        bad->setFocus();
        return;
    }
    // Written before accept(), so the caller finds the new values once the modal run ends.
    m_predict = *values;
    accept();
}

void TPredictForm::Button2Click() {
    // Nothing needs undoing, as the edits so far live in the controls alone.
    reject();
}

void TPredictForm::Button3Click() {
    // Changes the controls only: the defaults are stored if Button1 follows and dropped if Button2
    // does.
    LoadControls(DefaultPredictParams());
}

void TPredictForm::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1) {
        // The help callback may be unset; F1 is swallowed either way.
        if (predictionServices().ShowHelp)
            predictionServices().ShowHelp(HelpTopic(this));
        return;
    }
    if (event->key() == Qt::Key_Escape)
        return; // the editor closes only by its buttons
    // Enter still gets here, and QDialog answers it by clicking the default button.
    QDialog::keyPressEvent(event);
}

// Blocks until the dialog closes. On true `predict` holds the edited values; on false it is as it
// was passed in.
bool RunPredictForm(QWidget* owner, TPredictParams& predict) {
    TPredictForm form(owner, predict);
    PredictForm = &form;
    const int result = ExecModal(&form, owner);
    PredictForm = nullptr;
    return result == QDialog::Accepted;
}
