// The player picker's presets: the preset box, loading a preset into every
// filter control, saving the controls under a name from the prompt, deleting.

#include "pickers/picker_services.h"
#include "pickers/player_filter_panel.h"
#include "pickers/player_form.h"
#include "pickers/player_list_kinds.h"
#include "pickers/player_presets.h"
#include "pickers/query_form.h"
#include "platform/format/date_format.h"
#include "platform/settings/registry.h"
#include "platform/ui/message_box.h"
#include "platform/ui/question.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

QString entry(int n) {
    return pickerServices().Main() ? pickerServices().Text(n) : QString();
}

// Letter case is ignored, so a name typed in other capitals still has its NOT boxes cleared by
// ShowPreset and is still refused by SpeedButton5Click.
bool isDefault(const QString& name) {
    return name.compare(DefaultPlayerPreset, Qt::CaseInsensitive) == 0;
}

// An index of a stored preset; one outside the list selects nothing.
void selectIndex(QComboBox* box, int index) {
    box->setCurrentIndex(index >= 0 && index < box->count() ? index : -1);
}

} // namespace

// Reads the names afresh from the database, picks one and loads it through PresetComboBoxChange.
// An empty name or "0" asks for the default preset; SpeedButton5Click passes "0" after a delete.
void TPlayerForm::FillPresets(const QString& Name) {
    const QString wanted =
        Name.isEmpty() || Name == QLatin1String("0") ? DefaultPlayerPreset : Name;
    QStringList names;
    // After a failed read names stays empty: the box is cleared, its index becomes -1, and
    // PresetComboBoxChange finds no name to load but still refreshes the player list.
    try {
        names = PlayerPresetNames(ADODataSet2);
    } catch (const std::exception& error) {
        ShowMessageBox(this, QString::fromUtf8(error.what()), entry(1), QMessageBox::Critical);
    }
    // Clearing and refilling the box changes its current entry; unblocked, that would signal
    // presets nobody chose.
    PresetComboBox->blockSignals(true);
    PresetComboBox->clear();
    PresetComboBox->addItems(names);
    // The wanted name, else "Default", else the first preset.
    int index = int(names.indexOf(wanted));
    if (index < 0)
        for (int i = 0; i < names.size() && index < 0; ++i)
            if (names[i].compare(wanted, Qt::CaseInsensitive) == 0)
                index = i;
    // indexOf() gives -1 when the default is missing, which qMax turns into 0, the first entry. An
    // empty list would get 0 as well, so the next call tests for it.
    if (index < 0)
        index = qMax(int(names.indexOf(DefaultPlayerPreset)), 0);
    PresetComboBox->setCurrentIndex(names.isEmpty() ? -1 : index);
    PresetComboBox->blockSignals(false);
    // Called by hand because signals were blocked; it also reloads the preset when the index is
    // the same as before, as after saving over the one shown.
    PresetComboBoxChange(PresetComboBox);
}

// When loading fails, LoadPlayerPreset has already told the user, and the early return leaves the
// controls, the remembered name and the list as they were.
void TPlayerForm::PresetComboBoxChange(QObject*) {
    const QString name = PresetComboBox->currentText();
    if (!name.isEmpty() && pickerServices().Main()) {
        TPlayerPreset preset;
        if (!LoadPlayerPreset(this, ADODataSet2, name, *pickerServices().Strings(), preset))
            return;
        ShowPreset(preset);
        try {
            TRegistry reg;
            reg.OpenKey(SettingsKeyPath(), true);
            reg.WriteString(PlayerProfileValue, name);
        } catch (const ERegistryException&) {
            // An unwritable settings file costs the remembered name only.
        }
    }
    // selectIndex leaves -1 for a stored list kind the box does not have; the top-ranked kind
    // replaces it before the list is refreshed.
    if (ComboBox1->currentIndex() < 0 && ComboBox1->count() > 0)
        ComboBox1->setCurrentIndex(TopRankedKind);
    // Mixed doubles lists pairs only.
    if (pickerServices().Main() && pickerServices().Tour() == QLatin1String("mxt")) {
        ComboBox1->setCurrentIndex(PairsKind);
        Label3->hide();
        ComboBox1->hide();
    }
    RefreshPlayerList();
}

void TPlayerForm::ShowPreset(const TPlayerPreset& p) {
    // The boxes stand in the order of the preset's arrays, which is also that of the column names
    // in player_presets.cpp and of PresetFromControls; a box moved here alone would show another
    // box's flag.
    ShowPresetBoxes(p, {{HardCourt, ClayCourt, IhardCourt, CarpetCourt, GrassCourt, AcrylicCourt},
                        YearBoxes,
                        {CheckBoxGS, CheckBoxMS, CheckBoxWS, CheckBoxCS, CheckBoxQ, CheckBoxCup,
                         CheckBoxFS, CheckBoxNon}});
    YearsCheckBox->setChecked(p.EveryYear);
    // The default preset is shown with both NOT boxes clear, whatever its row holds.
    const bool keepNots = !isDefault(p.Name);
    NoCheckBox1->setChecked(keepNots && p.NotOpponent1);
    NoCheckBox2->setChecked(keepNots && p.NotOpponent2);

    if (p.InDateMode()) {
        DateTimePicker1->setDate(DayNumberToDate(p.DateFrom));
        DateTimePicker2->setDate(DayNumberToDate(p.DateTo));
        // Button2Click serves both directions, so it is called only when YearsMode() shows the
        // form in the other mode.
        if (YearsMode())
            Button2Click(Button2);
    } else {
        const QDate today = QDate::currentDate();
        DateTimePicker1->setDate(today.addDays(-365));
        DateTimePicker2->setDate(today);
        if (!YearsMode())
            Button2Click(Button2);
    }

    const std::pair<QRadioButton*, bool> kinds[] = {
        {SRadio, p.Singles}, {DRadio, p.Doubles}, {SDRadio, p.SinglesDoubles}, {MRadio, p.Mixed}};
    // setChecked() does not emit clicked(), so the click handler is called here. With no flag set
    // the earlier choice stays.
    for (auto [radio, on] : kinds)
        if (on) {
            radio->setChecked(true);
            SRadioClick(radio);
        }
    ORRadioButton->setChecked(p.OrOpponents);
    ANDRadioButton->setChecked(!p.OrOpponents);

    selectIndex(ComboBox2, p.Place);
    selectIndex(ComboBox3, p.Opponent1);
    BolEdit->setText(pickerServices().Main() ? pickerServices().DotToDecimal(p.OddsAbove)
                                             : p.OddsAbove);
    MenEdit->setText(pickerServices().Main() ? pickerServices().DotToDecimal(p.OddsBelow)
                                             : p.OddsBelow);
    selectIndex(ComboBox5, PresetIndex(p.Round));
    selectIndex(ComboBox4, PresetIndex(p.Opponent2));
    int listKind = 0, firstSet = 0;
    // "2|1" selects entry 2 of ComboBox1 and entry 1 of ComboBox6.
    SplitListKindText(p.ListKind, listKind, firstSet);
    selectIndex(ComboBox1, listKind);
    selectIndex(ComboBox6, firstSet);

    // RadioButton3 is retired and RadioButton4 is loss, the reverse of the order in which the two
    // flags are saved.
    const std::pair<QRadioButton*, bool> results[] = {{RadioButton1, p.ResultAll},
                                                      {RadioButton2, p.ResultWin},
                                                      {RadioButton3, p.ResultRetired},
                                                      {RadioButton4, p.ResultLoss}};
    for (auto [radio, on] : results)
        if (on)
            radio->setChecked(true);
}

// The reverse of ShowPreset; a control added to one belongs in the other too. A combo box with no
// selection (-1) is stored as 0, its first entry.
TPlayerPreset TPlayerForm::PresetFromControls(const QString& name) const {
    TPlayerPreset p;
    p.Name = name;
    p.Courts = {HardCourt->isChecked(),   ClayCourt->isChecked(),  IhardCourt->isChecked(),
                CarpetCourt->isChecked(), GrassCourt->isChecked(), AcrylicCourt->isChecked()};
    SetPresetYears(p, YearBoxes);
    p.Categories = {CheckBoxGS->isChecked(), CheckBoxMS->isChecked(), CheckBoxWS->isChecked(),
                    CheckBoxCS->isChecked(), CheckBoxQ->isChecked(),  CheckBoxCup->isChecked(),
                    CheckBoxFS->isChecked(), CheckBoxNon->isChecked()};
    // In years mode the dates keep the initial values of TPlayerPreset; what the hidden or unused
    // pickers show is not saved.
    if (!YearsMode()) {
        p.DateFrom = DateToDayNumber(DateTimePicker1->date());
        p.DateTo = DateToDayNumber(DateTimePicker2->date());
    }
    p.Singles = SRadio->isChecked();
    p.Doubles = DRadio->isChecked();
    p.SinglesDoubles = SDRadio->isChecked();
    p.Place = qMax(ComboBox2->currentIndex(), 0);
    p.Opponent1 = qMax(ComboBox3->currentIndex(), 0);
    p.ResultAll = RadioButton1->isChecked();
    p.ResultWin = RadioButton2->isChecked();
    p.ResultLoss = RadioButton4->isChecked();
    p.ResultRetired = RadioButton3->isChecked();
    p.EveryYear = YearsCheckBox->isChecked();
    p.NotOpponent1 = NoCheckBox1->isChecked();
    p.NotOpponent2 = NoCheckBox2->isChecked();
    p.Mixed = MRadio->isChecked();
    p.OrOpponents = ORRadioButton->isChecked();
    p.ListKind =
        ListKindText(qMax(ComboBox1->currentIndex(), 0), qMax(ComboBox6->currentIndex(), 0));
    p.OddsAbove = BolEdit->text();
    p.OddsBelow = MenEdit->text();
    p.Round = QString::number(qMax(ComboBox5->currentIndex(), 0));
    p.Opponent2 = QString::number(qMax(ComboBox4->currentIndex(), 0));
    return p;
}

// Nothing is written when the prompt returns an empty name or the user declines to overwrite. The
// try block covers the lookup as well as the save, so either failure ends with the same message
// and the box unchanged.
void TPlayerForm::SpeedButton4Click(QObject*) {
    const QString name = QueryName(this);
    if (name.isEmpty())
        return;
    try {
        if (PlayerPresetExists(ADODataSet2, name) &&
            !AskBeforeDestroying(this, entry(898) + name + QStringLiteral("'?"), entry(347)))
            return;
        SavePlayerPreset(ADOConnection2, PresetFromControls(name));
    } catch (const std::exception&) {
        ShowMessageBox(this, entry(34), entry(1), QMessageBox::Critical);
        return;
    }
    // Selects the saved name, which also reads the preset back from the database into the
    // controls.
    FillPresets(name);
}

void TPlayerForm::SpeedButton5Click(QObject*) {
    const QString name = PresetComboBox->currentText();
    if (name.isEmpty())
        return;
    // Refused before the question is asked, since FillPresets falls back on this preset, for one
    // after the delete below.
    if (isDefault(name)) {
        ShowMessageBox(this, entry(407), entry(1), QMessageBox::Critical);
        return;
    }
    if (!AskBeforeDestroying(this, entry(408) + name + QStringLiteral("'?"), entry(347)))
        return;
    try {
        DeletePlayerPreset(ADOConnection2, name);
    } catch (const std::exception& error) {
        ShowMessageBox(this, QString::fromUtf8(error.what()), entry(1), QMessageBox::Critical);
        return;
    }
    FillPresets(QStringLiteral("0"));
}
