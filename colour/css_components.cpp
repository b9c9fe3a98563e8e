/*
 * Turns the text between the parentheses of a CSS colour function into three numbers.
 * ReadComponents splits it into tokens and an optional alpha, ReadValue parses each token into a
 * number with a unit, and Interpret applies that component's rule to it. The first failure ends
 * the reading with a reason, so the values count only when the reason is empty. Units and "none"
 * are matched exactly, which is why the text must already be lower-case. Tokens are views into the
 * caller's text, while reasons are strings of their own.
 */
#include "colour/css_components.h"

#include <charconv>
#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

namespace huewick {
namespace {

constexpr std::string_view kBlanks = " \t\n\r\f\v";
constexpr double kPercent = 100.0;
constexpr std::size_t kComponents = 3;
constexpr std::size_t kWithAlpha = 4;

// None stands for the keyword "none", not for a missing unit; a bare number is Number.
enum class Unit { None, Number, Percent, Degrees, Gradians, Radians, Turns };

struct Value {
    double number = 0;
    Unit unit = Unit::Number;
};

struct UnitName {
    std::string_view suffix;
    Unit unit;
};

// A suffix has to match in full, so "grad" can't be taken for "rad" and the order of entries
// doesn't matter.
constexpr UnitName kUnits[] = {
    {"%", Unit::Percent},   {"deg", Unit::Degrees}, {"grad", Unit::Gradians},
    {"rad", Unit::Radians}, {"turn", Unit::Turns},
};

// Whether `c` is an ASCII digit.
[[nodiscard]] bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The pieces of `text` between any of `separators`, each trimmed.
[[nodiscard]] std::vector<std::string_view> Pieces(std::string_view text, std::string_view separators) {
    // Empty pieces are kept, so n separators always give n + 1 pieces: "1,,2" gives "1", "" and
    // "2", and empty text gives one empty piece. ReadComponents relies on this to notice a missing
    // value and to use the first piece unchecked.
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find_first_of(separators, start);
        pieces.push_back(
            TrimCssBlanks(text.substr(start, end == std::string_view::npos ? end : end - start)));
        if (end == std::string_view::npos) return pieces;
        start = end + 1;
    }
}

// The words of `text` between runs of blanks.
[[nodiscard]] std::vector<std::string_view> Words(std::string_view text) {
    std::vector<std::string_view> words;
    // Two blanks in a row leave an empty piece between them, which is dropped; blank text
    // therefore gives no words.
    for (std::string_view piece : Pieces(text, kBlanks))
        if (!piece.empty()) words.push_back(piece);
    return words;
}

// A number, a number with a unit, or "none"; nothing for anything else.
[[nodiscard]] std::optional<Value> ReadValue(std::string_view token) {
    if (token == "none") return Value{0, Unit::None};
    std::string_view digits = token;
    // from_chars takes a leading minus but not a leading plus.
    if (digits.starts_with('+')) digits.remove_prefix(1);
    // from_chars also takes "inf" and "nan", which CSS does not.
    if (digits.empty() || !(IsDigit(digits.front()) || digits.front() == '.' || digits.front() == '-'))
        return std::nullopt;
    Value value;
    const char* const last = digits.data() + digits.size();
    const auto [end, error] = std::from_chars(digits.data(), last, value.number);
    // "-inf" gets past the first-character test because of its minus, so finiteness is checked
    // here too. A number too large for a double is refused through the error code.
    if (error != std::errc() || !std::isfinite(value.number)) return std::nullopt;
    // from_chars stops at the first character that can't belong to the number, so "120deg" leaves
    // "deg" to look up.
    const std::string_view suffix(end, static_cast<std::size_t>(last - end));
    if (suffix.empty()) return value;
    for (const UnitName& unit : kUnits) {
        if (suffix == unit.suffix) {
            value.unit = unit.unit;
            return value;
        }
    }
    return std::nullopt;
}

// The degrees of a hue value, or nothing when it is a percentage.
[[nodiscard]] std::optional<double> HueDegrees(const Value& value) {
    switch (value.unit) {
        case Unit::None:
            return 0.0;
        case Unit::Number:
        case Unit::Degrees:
            return value.number;
        case Unit::Gradians:
            // A full turn is 400 gradians, so 100 of them make 90 degrees.
            return value.number * 360.0 / 400.0;
        case Unit::Radians:
            return value.number * 180.0 / std::numbers::pi;
        case Unit::Turns:
            return value.number * 360.0;
        case Unit::Percent:
            break;
    }
    return std::nullopt;
}

// One component read by its rule, or nothing with `reason` set.
[[nodiscard]] std::optional<double> Interpret(const Value& value, const ComponentRule& rule,
                                              std::string& reason) {
    // A hue rule ignores `full` and `numbers`. The angle isn't wrapped: -30 stays -30 and "1turn"
    // gives 360.
    if (rule.hue) {
        const std::optional<double> degrees = HueDegrees(value);
        if (!degrees) reason = std::string(rule.what) + " must be a number or an angle";
        return degrees;
    }
    // A `full` of 0 means that the component takes no percentages. A rule with `numbers` false
    // therefore needs `full` above 0, or only "none" could be read.
    const bool percent = rule.full > 0;
    if (value.unit == Unit::None) return 0.0;
    if (value.unit == Unit::Number && rule.numbers) return value.number;
    // With `full` at 0.4, "50%" reads as 50 / 100 * 0.4 = 0.2.
    if (value.unit == Unit::Percent && percent) return value.number / kPercent * rule.full;
    if (!rule.numbers) {
        reason = std::string(rule.what) + " must be a percentage";
    } else {
        reason =
            std::string(rule.what) + (percent ? " must be a number or a percentage" : " must be a number");
    }
    return std::nullopt;
}

// Whether the token is an alpha CSS accepts: a number, a percentage or "none".
[[nodiscard]] bool ValidAlpha(std::string_view token) {
    // Only the kind of value is checked, not its range: "150%" is accepted, "90deg" is not.
    const std::optional<Value> alpha = ReadValue(token);
    return alpha &&
           (alpha->unit == Unit::Number || alpha->unit == Unit::Percent || alpha->unit == Unit::None);
}

}  // namespace

bool IsCssBlank(char c) { return kBlanks.find(c) != std::string_view::npos; }

std::string_view TrimCssBlanks(std::string_view text) {
    const std::size_t first = text.find_first_not_of(kBlanks);
    // Without this, text of blanks alone would call substr with npos, which throws.
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

ComponentsRead ReadComponents(std::string_view function, std::string_view inside,
                              const std::array<ComponentRule, 3>& rules, bool commas) {
    std::vector<std::string_view> tokens;
    std::optional<std::string_view> alpha;
    // A single comma anywhere selects the comma syntax, so a mixture such as "1, 2 3" fails below
    // on the blank inside "2 3".
    if (inside.find(',') != std::string_view::npos) {
        if (!commas) return {{}, std::string(function) + "() takes no commas"};
        tokens = Pieces(inside, ",");
        // Just a fourth piece is taken as alpha; any other number of pieces is left for the count
        // check after both branches.
        if (tokens.size() == kWithAlpha) {
            alpha = tokens.back();
            tokens.pop_back();
        }
        for (std::string_view token : tokens)
            if (token.empty() || token.find_first_of(kBlanks) != std::string_view::npos)
                return {{}, "expected a comma between every two values"};
    } else {
        const std::vector<std::string_view> parts = Pieces(inside, "/");
        if (parts.size() > 2) return {{}, "only one '/' may come, before the alpha"};
        tokens = Words(parts[0]);
        // The space syntax gives alpha its own part, so a fourth word without a slash stays among
        // the tokens and fails the count.
        if (parts.size() == 2) {
            const std::vector<std::string_view> alphaWords = Words(parts[1]);
            if (alphaWords.size() != 1) return {{}, "expected one alpha value after '/'"};
            alpha = alphaWords[0];
        }
    }
    if (tokens.size() != kComponents) return {{}, std::string(function) + "() needs 3 values"};
    // Alpha is judged before the components, so when both are wrong the reason names alpha. An
    // empty one, as in "1,2,3,", fails here.
    if (alpha && !ValidAlpha(*alpha)) return {{}, "alpha must be a number or a percentage"};

    ComponentsRead read;
    for (std::size_t i = 0; i < kComponents; ++i) {
        const std::optional<Value> value = ReadValue(tokens[i]);
        if (!value) return {{}, "'" + std::string(tokens[i]) + "' is not a number, percentage or angle"};
        const std::optional<double> component = Interpret(*value, rules[i], read.reason);
        // Interpret has already written the reason into `read`; earlier components may be filled
        // in by then, but they don't count.
        if (!component) return read;
        read.values[i] = *component;
    }
    return read;
}

}  // namespace huewick
