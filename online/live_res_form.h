#pragma once
// The live-score window: lives for the whole run and follows the match chosen
// in today's matches.

#include <QWidget>

class TLiveResForm : public QWidget {
    Q_OBJECT
public:
    explicit TLiveResForm(QWidget* owner = nullptr);
};

extern TLiveResForm* LiveResForm;
