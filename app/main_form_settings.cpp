// The main window's part of the settings: the start-up read and the writers
// other windows call through MainForm.

#include "app/main_form.h"

#include "app/settings_notice.h"
#include "core/settings_saving.h"
#include "platform/settings/registry.h"
#include "platform/settings/settings_file.h"
#include "platform/ui/message_box.h"

#include <QApplication>
#include <QFileDialog>
#include <QLocale>
#include <QPointer>
#include <QRegularExpression>

void TMainForm::ReadStartupSettings() {
    // An unreadable settings file or an unwritable folder is dealt with before
    // anything reads the settings.
    const QString storeNotice = TRegistry::CheckStore();
    // A change of the settings that cannot be written, and a file of which a
    // reading left something out, is told over the window.
    const QPointer<TMainForm> form(this);
    TSettingsFile::SetWriteProblemListener([form](const QString& message) {
        if (form)
            ShowSettingsNotice(form, message);
    });
    // A first start finds no settings: the defaults go in before the read.
    WriteDefaultsOnFirstStart();
    TSettingsValues& values = *this;
    values = DefaultSettingsValues();
    TRegistry reg;
    reg.OpenKey(LangTable[LangKeySlot], false);
    MissingSettings = ReadSettingsValues(reg, values);
    reg.CloseKey();
    TellSettingsNotice(storeNotice);

    // The user's own formats are kept for the conversions that need them; the
    // program uses "dd.MM.yyyy" and a decimal comma unless DNCRS asks for the
    // user's separator. The desktop's settings are never changed.
    const QLocale user = QLocale::system();
    SavedLocale.ShortDateFormat = user.dateFormat(QLocale::ShortFormat);
    const QString sample = user.toString(QDate(2001, 2, 3), QLocale::ShortFormat);
    const qsizetype cut = sample.indexOf(QRegularExpression(QStringLiteral("[^0-9]")));
    SavedLocale.DateSeparator = cut < 0 ? QStringLiteral(".") : sample.mid(cut, 1);
    const QString point = user.decimalPoint();
    SavedLocale.DecimalSeparator = point.isEmpty() ? QChar(u'.') : point.at(0);
    LocaleChanged = !DNCRS;
    DecimalSeparator = DNCRS ? SavedLocale.DecimalSeparator : QChar(u',');
}

// Said once: what happened to the settings store and to "vantero.ini", and the
// values read as their defaults, which are written back so the next start finds
// them.
void TMainForm::TellSettingsNotice(const QString& storeNotice) {
    QStringList parts;
    if (!storeNotice.isEmpty())
        parts << storeNotice;
    if (!IniNotice.isEmpty())
        parts << IniNotice;
    if (!MissingSettings.isEmpty()) {
        parts << QStringLiteral("These settings were missing or unreadable and use their "
                                "default values: %1.")
                     .arg(MissingSettings.join(QStringLiteral(", ")));
        try {
            TRegistry reg;
            reg.OpenKey(LangTable[LangKeySlot], true);
            WriteSettingsValues(reg, *this);
        } catch (const ERegistryException&) {
            // The values stay in use for this run; the next start tells again.
        }
    }
    if (!parts.isEmpty())
        ShowMessageBox(this, parts.join(QStringLiteral("\n\n")), QStringLiteral("Vantero"),
                       QMessageBox::Information);
}

void TMainForm::SaveRecentPlayers() {
    ::SaveRecentPlayers(RecentPlayers);
}

void TMainForm::SavePosition(const QString& prefix, int left, int top) {
    ::SavePosition(prefix, left, top);
}

void TMainForm::SaveWindowPos(const QString& prefix, int left, int top, int width, int height) {
    ::SaveWindowPos(prefix, left, top, width, height);
}

QString TMainForm::PredictProfileName() {
    return ::PredictProfileName();
}

void TMainForm::LocalPathClick() {
    const QString path = ChooseLocalFolder
                             ? ChooseLocalFolder()
                             : QFileDialog::getExistingDirectory(
                                   this, LangTable[314], QString(),
                                   // Qt's own dialog, where F1 opens the window's page.
                                   QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
    if (path.isEmpty())
        return;
    LocalUpdateDir = path;
    SaveSettings([&](TRegistry& reg) { reg.WriteString(QStringLiteral("LocalUpdate"), path); });
}
