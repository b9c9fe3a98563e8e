#pragma once

#include <QFont>
#include <QString>
#include <string_view>

#include "toolkit/drawing/font.h"
#include "toolkit/geometry.h"

namespace tk::qt {

// Maps the faces the windows name onto fonts this machine has, registering installed copies once.
class QtFonts {
public:
    // Registers the installed copies of the windows' faces with Qt; needs the QApplication.
    QtFonts();

    [[nodiscard]] QFont ToQFont(const Font& font) const;
    // The face, size and style of `chosen`, with the colour and charset of `base`.
    [[nodiscard]] Font FromQFont(const QFont& chosen, const Font& base) const;
    [[nodiscard]] Size TextExtent(const Font& font, std::string_view text) const;

private:
    [[nodiscard]] QString FamilyFor(const std::string& face) const;

    QString tahoma_;  // the family the installed Tahoma registered, or empty
};

}  // namespace tk::qt
