#include "today/play_form.h"

TPlayForm* PlayForm = nullptr;

TPlayForm::TPlayForm(QWidget* owner) : QWidget(owner, Qt::Window) {
    setObjectName(QStringLiteral("PlayForm"));
}
