// The start-up benchmark's yardstick: a Qt Widgets program that shows one empty
// main window and waits, linked against Qt Widgets only.

#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.resize(800, 600);
    window.show();
    return app.exec();
}
