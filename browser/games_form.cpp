/*
 * Builds a named top-level window; the constructor leaves the global GamesForm pointer unset.
 */
#include "browser/games_form.h"

TGamesForm* GamesForm = nullptr;

TGamesForm::TGamesForm(QWidget* owner) : QWidget(owner, Qt::Window) {
    setObjectName(QStringLiteral("GamesForm"));
}
