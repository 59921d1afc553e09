#pragma once
// The odds window: lives for the whole run beside today's matches; the main
// window hides it before it opens today's matches.

#include <QWidget>

class TOddsForm : public QWidget {
    Q_OBJECT
public:
    explicit TOddsForm(QWidget* owner = nullptr);
};

extern TOddsForm* OddsForm;
