// The minimal Qt window with the text that the main window shows, made the plainest Qt way: its labels'
// captions painted in their fonts, its two code boxes, its test text box and its scroll bars, at their
// places (the palette's caption, below the compact window, is left out). Beside it, the program's
// start-up shows what its own work adds to what Qt's text costs.

#include <QApplication>
#include <QFont>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QWidget>

namespace {

constexpr int kWidth = 456;  // the main window, compact
constexpr int kHeight = 75;

QFont PixelFont(const char* family, int pixels, bool bold) {
    QFont font(QString::fromLatin1(family));
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

class Window final : public QWidget {
public:
    Window() : QWidget(nullptr, Qt::FramelessWindowHint) {
        resize(kWidth, kHeight);
        auto* memo = new QPlainTextEdit(this);
        memo->setGeometry(-1, -1, 96, 76);
        memo->setFont(PixelFont("DejaVu Sans Condensed", 13, true));
        memo->setPlainText(QStringLiteral("Test text"));
        for (int row = 0; row < 3; ++row) {
            for (int hidden = 0; hidden < 2; ++hidden) {
                auto* bar = new QScrollBar(Qt::Horizontal, this);
                bar->setGeometry(126, 28 + 14 * row, 126, 12);
                bar->setRange(0, 255);
                bar->setValue(hidden ? 255 : 0);
                bar->setVisible(!hidden);
            }
        }
        const char* codes[] = {"#000000", "#FFFFFF"};
        for (int row = 0; row < 2; ++row) {
            auto* code = new QLineEdit(this);
            code->setGeometry(347, 30 + 21 * row, 62, 20);
            code->setFont(PixelFont("Liberation Sans", 11, true));
            code->setText(QString::fromLatin1(codes[row]));
        }
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setPen(Qt::white);
        painter.setFont(PixelFont("DejaVu Sans Condensed", 12, true));
        const struct {
            int x, y;
            const char* text;
        } captions[] = {{114, 27, "R"}, {114, 42, "G"}, {114, 56, "B"},  {257, 27, "0"},
                        {257, 42, "0"}, {257, 56, "0"}, {308, 33, "BG"}, {308, 53, "FG"}};
        for (const auto& caption : captions)
            painter.drawText(caption.x, caption.y + painter.fontMetrics().ascent(),
                             QString::fromLatin1(caption.text));
    }
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    Window window;
    window.show();
    return QApplication::exec();
}
