#pragma once
// The splash window: the program picture, borderless and on top, centred on
// the screen; it closes itself after its interval and tells the main window.

#include <QWidget>

class QLabel;
class QTimer;

class TSplashForm : public QWidget {
    Q_OBJECT
public:
    explicit TSplashForm(QWidget* owner = nullptr, int interval = 3000);

    QLabel* Image1 = nullptr;
    QLabel* Image3 = nullptr; // overlay pictures, shown with the ini switch NoName
    QLabel* Image4 = nullptr;
    QTimer* Timer1 = nullptr;

    void Timer1Timer(QObject* Sender = nullptr);
};

extern TSplashForm* SplashForm;
