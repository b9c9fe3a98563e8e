#include "designer/settings_store.h"

#include <cstdio>
#include <set>
#include <utility>

#include "colour/recent_colours_file.h"

namespace huewick {

namespace {

// Each window keeps a store of the one settings file: its failure is said once for them all.
[[nodiscard]] bool FirstFailureWith(const std::optional<std::filesystem::path>& file) {
    static std::set<std::filesystem::path> said;
    return said.insert(file.value_or(std::filesystem::path())).second;
}

}  // namespace

std::optional<std::filesystem::path> DefaultSettingsPath() {
    const std::optional<std::filesystem::path> history = DefaultRecentColoursPath();
    if (!history) return std::nullopt;
    return SettingsPathBeside(*history);
}

SettingsStore::SettingsStore(std::optional<std::filesystem::path> file) : file_(std::move(file)) {}

void SettingsStore::Load() {
    if (file_) settings_ = LoadSettings(*file_);
}

std::optional<std::string> SettingsStore::Value(std::string_view key) const {
    const auto found = settings_.find(key);
    if (found == settings_.end()) return std::nullopt;
    return found->second;
}

void SettingsStore::Set(std::string_view key, std::string_view value) {
    settings_.insert_or_assign(std::string(key), std::string(value));
    if (file_ && SaveSetting(*file_, key, value)) return;
    if (!FirstFailureWith(file_)) return;
    if (file_) {
        std::fprintf(stderr, "huewick: cannot save the settings in %s; they hold until the program ends\n",
                     file_->string().c_str());
    } else {
        std::fprintf(stderr,
                     "huewick: no folder to keep the settings in; they hold until the program ends\n");
    }
}

}  // namespace huewick
