#include <QApplication>
#include <QMainWindow>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Dovudor");
    QMainWindow window;
    window.setWindowTitle("Dovudor");
    window.resize(1024, 720);
    window.show();
    return app.exec();
}
