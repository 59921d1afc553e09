/*
 * Runs a modal one-line text dialog and returns what was typed. An accepted empty text and a
 * cancelled dialog look alike to the caller.
 */
#include "prediction/preset_name_prompt.h"

#include "platform/ui/modal.h"
#include "prediction/prediction_services.h"

#include <QInputDialog>
#include <QLineEdit>

QString AskPresetName(QWidget* owner) {
    QInputDialog dialog(owner);
    dialog.setObjectName(QStringLiteral("QueryForm"));
    dialog.setWindowTitle(predictionServices().Text(405));
    dialog.setLabelText(predictionServices().Text(406));
    dialog.setInputMode(QInputDialog::TextInput);
    if (QLineEdit* edit = dialog.findChild<QLineEdit*>())
        edit->setMaxLength(50);
    if (ExecModal(&dialog) != QDialog::Accepted)
        return QString();
    // Cut here too, for a dialog whose line edit was not found above.
    return dialog.textValue().left(50);
}
