#include "toolkit/qt/qt_fonts.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>

#include "toolkit/qt/qt_convert.h"

namespace tk::qt {

namespace {

// Debian's fonts-wine ships a metric-compatible Tahoma. Its MS Sans Serif is no outline font
// but three bitmap strikes (13, 16 and 20 pixels) that Qt neither scales nor emboldens, so the
// windows' bold and 13-pixel MS Sans Serif would come out wrong: Tahoma, its successor, stands in.
// Only the regular face is registered, when a window first names it: bold Tahoma comes from its
// stand-in below, and a face registered is opened and read.
constexpr const char* kTahomaFile = "/usr/share/wine/fonts/tahoma.ttf";
constexpr const char* kTahomaStandIn = "DejaVu Sans";
// fonts-wine's bold Tahoma draws regular strokes from 12 pixels up, and Qt draws none of its 11-pixel
// strike: bold Tahoma and MS Sans Serif come from DejaVu Sans Condensed Bold (fonts-dejavu-extra),
// a real bold as wide as Tahoma's at the windows' sizes.
constexpr const char* kBoldTahomaStandIn = "DejaVu Sans Condensed";
constexpr const char* kSansStandIn = "Liberation Sans";
constexpr const char* kArialBlackStandIn = "DejaVu Sans";

// Registers the font file when it exists; the family it provides, or empty.
QString Register(const char* path) {
    if (!QFile::exists(QString::fromLatin1(path))) return {};
    const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(path));
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    return families.isEmpty() ? QString() : families.front();
}

}  // namespace

const QString& QtFonts::Tahoma() const {
    if (!tahoma_) tahoma_ = Register(kTahomaFile);
    return *tahoma_;
}

QString QtFonts::FamilyFor(const std::string& face) const {
    if (face == "Tahoma") return Tahoma().isEmpty() ? QString::fromLatin1(kTahomaStandIn) : Tahoma();
    if (face == "MS Sans Serif") return Tahoma().isEmpty() ? QString::fromLatin1(kSansStandIn) : Tahoma();
    if (face == "Arial") return QString::fromLatin1(kSansStandIn);
    if (face == "Arial Black") return QString::fromLatin1(kArialBlackStandIn);
    return ToQString(face);
}

QFont QtFonts::ToQFont(const Font& font) const {
    const bool boldTahoma = font.bold && (font.name == "Tahoma" || font.name == "MS Sans Serif");
    QFont q(boldTahoma ? QString::fromLatin1(kBoldTahomaStandIn) : FamilyFor(font.name));
    q.setPixelSize(font.height > 0 ? font.height : 1);
    q.setWeight(font.name == "Arial Black" ? QFont::Black : (font.bold ? QFont::Bold : QFont::Normal));
    q.setItalic(font.italic);
    q.setUnderline(font.underline);
    q.setStrikeOut(font.strikeOut);
    return q;
}

Font QtFonts::FromQFont(const QFont& chosen, const Font& base) const {
    Font font = base;
    font.height = QFontInfo(chosen).pixelSize();
    font.bold = chosen.bold();
    // A face still on the family that stands in for the base's face keeps the base's name.
    if (ToQFont(font).family() != chosen.family()) font.name = FromQString(chosen.family());
    font.italic = chosen.italic();
    font.underline = chosen.underline();
    font.strikeOut = chosen.strikeOut();
    return font;
}

Size QtFonts::TextExtent(const Font& font, std::string_view text) const {
    const QFontMetrics metrics(ToQFont(font));
    return {metrics.horizontalAdvance(ToQString(text)), metrics.height()};
}

}  // namespace tk::qt
