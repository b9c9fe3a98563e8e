#include <gtest/gtest.h>

#include <QFile>
#include <QFontInfo>

#include "toolkit/qt/qt_fonts.h"

namespace tk::qt_test {

namespace {

constexpr const char* kInstalledTahoma = "/usr/share/wine/fonts/tahoma.ttf";

struct FaceCase {
    const char* name;
    int height;
    bool bold;
    const char* drawnIn;  // the family Qt draws the face in
};

// The rulers' readout, the Info window and the font dialog name the regular faces; the main window
// only the bold ones and Arial, so the installed Tahoma is registered at its first regular use.
constexpr FaceCase kFaces[] = {
    {"MS Sans Serif", 11, false, "Tahoma"},        {"Tahoma", 12, false, "Tahoma"},
    {"Tahoma", 12, true, "DejaVu Sans Condensed"}, {"MS Sans Serif", 13, true, "DejaVu Sans Condensed"},
    {"Arial", 11, true, "Liberation Sans"},
};

}  // namespace

TEST(QtFonts, EachFaceIsDrawnInItsFamilyFromItsFirstUse) {
    if (!QFile::exists(QString::fromLatin1(kInstalledTahoma))) GTEST_SKIP() << "fonts-wine is not installed";
    for (const FaceCase& face : kFaces) {
        const qt::QtFonts fonts;  // nothing registered by an earlier use of the same object
        Font font;
        font.name = face.name;
        font.height = face.height;
        font.bold = face.bold;
        const QFontInfo drawn(fonts.ToQFont(font));
        EXPECT_EQ(drawn.family().toStdString(), face.drawnIn) << face.name << " " << face.height;
        EXPECT_EQ(drawn.pixelSize(), face.height) << face.name << " " << face.height;
    }
}

}  // namespace tk::qt_test
