// A second reference for the start-up benchmark: the bare program's window with
// one line of text in it, linked against Qt Widgets only. Drawing the first text
// sets up the fonts, which every window that shows words pays once.

#include <QApplication>
#include <QLabel>
#include <QMainWindow>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setCentralWidget(new QLabel(QStringLiteral("Roland Garros")));
    window.resize(800, 600);
    window.show();
    return app.exec();
}
