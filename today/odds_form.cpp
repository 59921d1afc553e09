#include "today/odds_form.h"

TOddsForm* OddsForm = nullptr;

TOddsForm::TOddsForm(QWidget* owner) : QWidget(owner, Qt::Window) {
    setObjectName(QStringLiteral("OddsForm"));
}
