#pragma once

#include <QFont>
#include <QString>
#include <optional>
#include <string_view>

#include "toolkit/drawing/font.h"
#include "toolkit/geometry.h"

namespace tk::qt {

// Maps the faces the windows name onto fonts this machine has, registering installed copies once,
// when a window first names their face. Needs the QApplication.
class QtFonts {
public:
    [[nodiscard]] QFont ToQFont(const Font& font) const;
    // The face, size and style of `chosen`, with the colour and charset of `base`.
    [[nodiscard]] Font FromQFont(const QFont& chosen, const Font& base) const;
    [[nodiscard]] Size TextExtent(const Font& font, std::string_view text) const;

private:
    [[nodiscard]] QString FamilyFor(const std::string& face) const;
    [[nodiscard]] const QString& Tahoma() const;

    // The family the installed Tahoma registered, or empty; registered at its first use, as the main
    // window draws none of it.
    mutable std::optional<QString> tahoma_;
};

}  // namespace tk::qt
