#include "online/live_res_form.h"

TLiveResForm* LiveResForm = nullptr;

TLiveResForm::TLiveResForm(QWidget* owner) : QWidget(owner, Qt::Window) {
    setObjectName(QStringLiteral("LiveResForm"));
}
