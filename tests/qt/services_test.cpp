#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QFile>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include "tests/qt/qt_test_environment.h"
#include "toolkit/controls/font_dialog.h"
#include "toolkit/controls/timer.h"
#include "toolkit/qt/qt_fonts.h"

namespace tk::qt_test {

// Collects the links Qt was asked to open.
class LinkCatcher : public QObject {
    Q_OBJECT
public:
    QStringList opened;
public slots:
    void Open(const QUrl& url) { opened.append(url.toString()); }
};

namespace {

constexpr ColourValue kGreen = Rgb(0, 200, 0);

class ColourForm final : public Form {
public:
    ColourForm() {
        SetBorderless(true);
        SetBounds(0, 0, 40, 30);
        SetColour(kGreen);
    }
};

using ServicesTest = QtTest;

TEST_F(ServicesTest, TimersTickUntilStoppedAndFollowTheirInterval) {
    int ticks = 0;
    Timer timer;
    timer.OnTimer = [&] { ++ticks; };
    timer.SetInterval(5);
    timer.SetEnabled(true);
    EXPECT_TRUE(WaitUntil([&] { return ticks >= 3; }));
    timer.SetEnabled(false);
    const int stoppedAt = ticks;
    // A second timer measures out the time in which the first must stay silent.
    int witness = 0;
    Timer other;
    other.OnTimer = [&] { ++witness; };
    other.SetInterval(5);
    other.SetEnabled(true);
    EXPECT_TRUE(WaitUntil([&] { return witness >= 5; }));
    EXPECT_EQ(ticks, stoppedAt);
}

TEST_F(ServicesTest, ATimerThatStopsItselfInItsHandlerTicksOnce) {
    int ticks = 0;
    Timer timer;
    timer.OnTimer = [&] {
        ++ticks;
        timer.SetEnabled(false);
    };
    timer.SetInterval(1);
    timer.SetEnabled(true);
    int witness = 0;
    Timer other;
    other.OnTimer = [&] { ++witness; };
    other.SetInterval(5);
    other.SetEnabled(true);
    EXPECT_TRUE(WaitUntil([&] { return witness >= 5; }));
    EXPECT_EQ(ticks, 1);
}

TEST_F(ServicesTest, ClipboardTextRoundTripsWithinTheProcess) {
    for (const char* text : {"#12AB34", "", "é ü"}) {
        App().Clipboard().SetText(text);
        EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), text);
    }
}

TEST_F(ServicesTest, TheScreenIsThePrimaryScreen) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    EXPECT_EQ(App().GetScreen().Width(), screen->geometry().width());
    EXPECT_EQ(App().GetScreen().Height(), screen->geometry().height());
    EXPECT_EQ(App().GetScreen().PixelsPerInch(), qRound(screen->logicalDotsPerInch()));
    QCursor::setPos(33, 44);
    EXPECT_TRUE(WaitUntil([] { return App().GetScreen().PointerPixel() == Point{33, 44}; }));
}

TEST_F(ServicesTest, WarpingThePointerPutsItsHotSpotOnThePixel) {
    App().GetScreen().WarpPointer({57, 68});
    EXPECT_TRUE(WaitUntil([] { return App().GetScreen().PointerPixel() == Point{57, 68}; }));
}

TEST_F(ServicesTest, AScreenCopyHasTheAskedSizeShowsOurWindowAndIsBlackOffTheScreen) {
    ColourForm& form = Make<ColourForm>();
    ShowAndWait(form);
    const Rect area = Rect::FromBounds(-10, -10, 30, 25);
    Bitmap copy;
    // The window system may take a moment to put the window's pixels on the screen.
    EXPECT_TRUE(WaitUntil([&] {
        copy = App().GetScreen().Snapshot(area);
        return copy.Pixel(20, 20) == kGreen;
    }));
    EXPECT_EQ(copy.Width(), 30);
    EXPECT_EQ(copy.Height(), 25);
    EXPECT_EQ(copy.Pixel(0, 0), kBlack);
    EXPECT_EQ(copy.Pixel(29, 9), kBlack);
    EXPECT_EQ(copy.Pixel(10, 10), kGreen);
    const Size screen = App().GetScreen().ScreenSize();
    const Bitmap outside = App().GetScreen().Snapshot(Rect::FromBounds(screen.width, 0, 4, 4));
    EXPECT_EQ(outside, Bitmap(4, 4, kBlack));
}

TEST_F(ServicesTest, OnlyMailAndWebLinksReachTheShell) {
    LinkCatcher catcher;
    for (const char* scheme : {"mailto", "http", "https", "file"})
        QDesktopServices::setUrlHandler(scheme, &catcher, "Open");
    for (const char* text : {"mailto:someone@example.org", "http://example.org/", "https://example.org/a",
                             "file:///etc/passwd", "/bin/sh", "ftp://example.org/"})
        App().ShellOpen(text);
    for (const char* scheme : {"mailto", "http", "https", "file"}) QDesktopServices::unsetUrlHandler(scheme);
    EXPECT_EQ(catcher.opened,
              (QStringList{"mailto:someone@example.org", "http://example.org/", "https://example.org/a"}));
}

// The faces the windows name, on a Debian machine with fonts-wine, fonts-liberation and fonts-dejavu.
TEST_F(ServicesTest, FacesMapToInstalledFontsAtTheirPixelHeight) {
    if (!QFile::exists("/usr/share/wine/fonts/tahoma.ttf")) GTEST_SKIP() << "fonts-wine is not installed";
    const qt::QtFonts fonts;
    struct Case {
        const char* face;
        int height;
        bool bold;
        const char* family;
        QFont::Weight weight;
    };
    const Case cases[] = {
        {"Tahoma", 11, false, "Tahoma", QFont::Normal},
        {"Tahoma", 13, true, "DejaVu Sans Condensed", QFont::Bold},
        {"MS Sans Serif", 11, false, "Tahoma", QFont::Normal},
        {"MS Sans Serif", 13, true, "DejaVu Sans Condensed", QFont::Bold},
        {"Arial", 12, false, "Liberation Sans", QFont::Normal},
        {"Arial Black", 16, false, "DejaVu Sans", QFont::Black},
    };
    for (const Case& c : cases) {
        Font font;
        font.name = c.face;
        font.height = c.height;
        font.bold = c.bold;
        const QFontInfo info(fonts.ToQFont(font));
        EXPECT_EQ(info.family().toStdString(), c.family) << c.face;
        EXPECT_EQ(info.pixelSize(), c.height) << c.face;
        EXPECT_EQ(info.weight() >= QFont::Bold, c.weight >= QFont::Bold) << c.face;
    }
}

// Dark pixels of `text` drawn black on white in `font`, antialiased pixels weighed by their darkness.
double Ink(const QFont& font, const QString& text) {
    QImage image(200, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QPoint(2, 30), text);
    painter.end();
    double ink = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) ink += (255 - qGray(image.pixel(x, y))) / 255.0;
    return ink;
}

TEST_F(ServicesTest, BoldTextIsMeasurablyHeavierThanRegularAtTheWindowsSizes) {
    if (!QFile::exists("/usr/share/wine/fonts/tahoma.ttf")) GTEST_SKIP() << "fonts-wine is not installed";
    const qt::QtFonts fonts;
    for (const char* face : {"Tahoma", "MS Sans Serif", "Arial"}) {
        for (int height = 11; height <= 16; ++height) {
            Font font;
            font.name = face;
            font.height = height;
            const double regular = Ink(fonts.ToQFont(font), "Name: Version: Close");
            font.bold = true;
            const double bold = Ink(fonts.ToQFont(font), "Name: Version: Close");
            EXPECT_GT(bold, regular * 1.3)
                << face << " at " << height << " pixels: " << bold << " against " << regular;
        }
    }
}

TEST_F(ServicesTest, TextExtentsGrowWithTheTextAndTheFont) {
    Font font;
    font.name = "Tahoma";
    font.height = 11;
    const Size empty = TextExtent(font, "");
    const Size one = TextExtent(font, "W");
    const Size three = TextExtent(font, "WWW");
    EXPECT_EQ(empty.width, 0);
    EXPECT_GT(one.width, 0);
    EXPECT_GT(three.width, 2 * one.width);
    EXPECT_EQ(three.height, one.height);
    EXPECT_GE(one.height, font.height);
    Font big = font;
    big.height = 22;
    EXPECT_GT(TextExtent(big, "W").width, one.width);
}

TEST_F(ServicesTest, TheFontDialogKeepsTheFontWhenConfirmedUnchangedAndTheColourAlways) {
    Font start;
    start.name = "Tahoma";
    start.height = 13;
    start.bold = true;
    start.colour = Rgb(1, 2, 3);
    struct Case {
        bool confirm;
    };
    for (const Case c : {Case{true}, Case{false}}) {
        QTimer::singleShot(0, [c] {
            // The dialog is modal; answer it once it is up.
            QTimer* poll = new QTimer;
            QObject::connect(poll, &QTimer::timeout, [poll, c] {
                auto* dialog = qobject_cast<QFontDialog*>(QApplication::activeModalWidget());
                if (!dialog) return;
                poll->deleteLater();
                poll->stop();
                if (c.confirm) {
                    dialog->accept();
                } else {
                    dialog->reject();
                }
            });
            poll->start(5);
        });
        FontDialog dialog;
        dialog.SetFont(start);
        const bool confirmed = dialog.Execute();
        EXPECT_EQ(confirmed, c.confirm);
        const Font& chosen = dialog.GetFont();
        EXPECT_EQ(chosen.name, "Tahoma");
        EXPECT_EQ(chosen.height, 13);
        EXPECT_TRUE(chosen.bold);
        EXPECT_EQ(chosen.colour, Rgb(1, 2, 3));
    }
}

}  // namespace
}  // namespace tk::qt_test

#include "services_test.moc"
