#include "colour/whole_file.h"

#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <system_error>

namespace huewick {
namespace {

constexpr std::string_view kTemporarySuffix = ".tmp";

// A name beside `file` that no other save running at the same time picks.
[[nodiscard]] std::filesystem::path TemporaryBeside(const std::filesystem::path& file) {
    std::random_device random;
    std::ostringstream name;
    name << file.filename().string() << '.' << std::hex << random() << kTemporarySuffix;
    return file.parent_path() / name.str();
}

// Whether `text` went whole into a new file at `path`.
[[nodiscard]] bool WriteWhole(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    return !out.fail();
}

}  // namespace

std::optional<std::string> ReadWholeFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) return std::nullopt;
    return text;
}

bool WriteWholeFile(const std::filesystem::path& file, const std::string& text) {
    std::error_code error;
    const std::filesystem::path folder = file.parent_path();
    if (!folder.empty()) std::filesystem::create_directories(folder, error);
    if (error) return false;
    const std::filesystem::path temporary = TemporaryBeside(file);
    if (WriteWhole(temporary, text)) {
        std::filesystem::rename(temporary, file, error);
        if (!error) return true;
    }
    std::filesystem::remove(temporary, error);
    return false;
}

}  // namespace huewick
