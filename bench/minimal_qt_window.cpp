// The floor for start-up: a Qt 6 program that shows one borderless 456 x 75 window and does nothing else.

#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window(nullptr, Qt::Window | Qt::FramelessWindowHint);
    window.resize(456, 75);
    window.show();
    return QApplication::exec();
}
