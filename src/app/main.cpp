#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Quorvel");
    QApplication::setDesktopFileName("com.quorvel.app");
    QMainWindow window;
    window.resize(1000, 700);
    window.setWindowTitle("Quorvel");
    window.show();
    return QApplication::exec();
}
