// Today's matches and the windows it opens for a match: result entry and the
// live score.

#include "app/main_form.h"
#include "data/result_form.h"
#include "online/live_res_form.h"
#include "platform/db/ado.h"
#include "platform/format/date_format.h"
#include "tests/screens/screen_registry.h"
#include "today/today_form.h"

#include <QDateTime>
#include <QLabel>

namespace {

const ScreenRegistrar todayForm("today", [] {
    return Owned(new TTodayForm(MainForm));
});

const ScreenRegistrar resultForm("result-entry", [] {
    return Owned(new TResultForm(MainForm, 1, 2, 100, 4, QStringLiteral("Abelardo Cordero-Núñez"),
                                 QStringLiteral("Bruno Dane"),
                                 QStringLiteral("Internationaux de Strasbourg"), 1));
});

const ScreenRegistrar liveScore("live-score", [] {
    auto* form = new TLiveResForm();
    form->Follow({"1", "2", "Abelardo Cordero-Núñez", "Bruno Dane", "100", "4", "ESP", "FRA"});
    form->Label1->setText(form->Match().Name1);
    form->Label2->setText(form->Match().Name2);
    form->Label3->setText(QStringLiteral("6-4 2-1"));
    form->Label4->setText(QStringLiteral("*30-15"));
    return Owned(form);
});

} // namespace
