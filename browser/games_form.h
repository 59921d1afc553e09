#pragma once
// The filter panel of the main match list: lives for the whole run; its
// controls show and edit MainForm's MatchFilter.

#include <QWidget>

class TGamesForm : public QWidget {
    Q_OBJECT
public:
    explicit TGamesForm(QWidget* owner = nullptr);
};

extern TGamesForm* GamesForm;
