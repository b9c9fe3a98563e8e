#pragma once

// What the colour workflow's tests share: the files it keeps in the test's state folder, and typing
// a colour into a code box.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "designer/main_window.h"
#include "toolkit/dispatch.h"

namespace huewick::testing {

// A file of the program's state folder, which the fixture points XDG_STATE_HOME at.
[[nodiscard]] inline std::filesystem::path StateFile(const char* name) {
    return std::filesystem::path(std::getenv("XDG_STATE_HOME")) / "huewick" / name;
}
[[nodiscard]] inline std::filesystem::path SettingsFile() { return StateFile("settings.txt"); }
[[nodiscard]] inline std::filesystem::path HistoryFile() { return StateFile("history.txt"); }

[[nodiscard]] inline std::string FileText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteFile(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// Types `text` into `box` and presses Enter there, as a user does.
inline void TypeAndEnter(TForm1& f, tk::Edit& box, const std::string& text) {
    box.SetFocus();
    tk::EditTyped(box, text);
    tk::KeyDown(f, tk::vk::Return, {});
}

}  // namespace huewick::testing
