#pragma once
// The point-by-point replay window: lives for the whole run.

#include <QWidget>

class TPlayForm : public QWidget {
    Q_OBJECT
public:
    explicit TPlayForm(QWidget* owner = nullptr);
};

extern TPlayForm* PlayForm;
