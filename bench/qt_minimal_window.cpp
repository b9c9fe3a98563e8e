// The yardstick for the program's start-up: the least a Qt 6 Widgets program does to show one
// borderless window the size of the main window, and then wait.

#include <QApplication>
#include <QWidget>

namespace {

constexpr int kWidth = 456;  // the main window, compact
constexpr int kHeight = 75;

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window(nullptr, Qt::FramelessWindowHint);
    window.resize(kWidth, kHeight);
    window.show();
    return QApplication::exec();
}
