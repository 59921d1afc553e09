// Entry point of Vantero.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vantero"));
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Vantero"));
    window.resize(1024, 700);
    window.show();
    return app.exec();
}
