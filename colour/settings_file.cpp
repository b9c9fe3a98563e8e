#include "colour/settings_file.h"

#include "colour/whole_file.h"

namespace huewick {
namespace {

constexpr std::string_view kFileName = "settings.txt";

[[nodiscard]] std::string_view Trimmed(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

}  // namespace

Settings ParseSettings(std::string_view text) {
    Settings settings;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos) continue;
        const std::string_view key = Trimmed(line.substr(0, equals));
        if (key.empty()) continue;
        settings.insert_or_assign(std::string(key), std::string(Trimmed(line.substr(equals + 1))));
    }
    return settings;
}

std::string SettingsText(const Settings& settings) {
    std::string text;
    for (const auto& [key, value] : settings) text += key + '=' + value + '\n';
    return text;
}

std::filesystem::path SettingsPathBeside(const std::filesystem::path& historyFile) {
    return historyFile.parent_path() / kFileName;
}

Settings LoadSettings(const std::filesystem::path& file) {
    const std::optional<std::string> text = ReadWholeFile(file);
    return text ? ParseSettings(*text) : Settings{};
}

bool SaveSetting(const std::filesystem::path& file, std::string_view key, std::string_view value) {
    Settings settings = LoadSettings(file);
    settings.insert_or_assign(std::string(key), std::string(value));
    return WriteWholeFile(file, SettingsText(settings));
}

}  // namespace huewick
