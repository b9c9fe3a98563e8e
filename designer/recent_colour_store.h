#pragma once

#include <filesystem>
#include <optional>
#include <vector>

#include "colour/colour_code.h"

namespace huewick {

// The recent colours of this run, kept in the history file after each change. Where the file cannot
// be written the list lives on in memory for the run, and that is said once on standard error.
class RecentColourStore {
public:
    // Keeps the list in `file`; none: in memory only.
    explicit RecentColourStore(std::optional<std::filesystem::path> file = std::nullopt);

    // Reads the file's list, replacing the one held.
    void Load();
    // Puts `colour` first (a repeat moves there) and saves.
    void Add(Channels colour);
    // Empties the list and saves.
    void Clear();
    [[nodiscard]] const std::vector<Channels>& Colours() const { return colours_; }

private:
    void Save();

    std::optional<std::filesystem::path> file_;
    std::vector<Channels> colours_;
    bool saidUnsaved_ = false;
};

}  // namespace huewick
