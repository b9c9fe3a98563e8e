#include "app/pick_text.h"

#include <optional>

namespace huewick {

std::string PickedText(Channels colour, ColourFormat format) {
    std::optional<std::string> text = ColourText(colour, format);
    return text ? std::move(*text) : *ColourText(colour, ColourFormat::Hex);
}

}  // namespace huewick
