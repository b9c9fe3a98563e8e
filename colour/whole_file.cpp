#include "colour/whole_file.h"

#include <cstdio>
#include <memory>
#include <random>
#include <system_error>

namespace huewick {
namespace {

// C streams, not C++ ones: a C++ stream's locale costs every start some hundreds of KiB of library
// pages for a read of a few lines.
struct CloseFile {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, CloseFile>;

[[nodiscard]] File Open(const std::filesystem::path& path, bool writing) {
#ifdef _WIN32
    return File(_wfopen(path.c_str(), writing ? L"wb" : L"rb"));
#else
    return File(std::fopen(path.c_str(), writing ? "wb" : "rb"));
#endif
}

constexpr std::string_view kTemporarySuffix = ".tmp";

// A name beside `file` that no other save running at the same time picks.
[[nodiscard]] std::filesystem::path TemporaryBeside(const std::filesystem::path& file) {
    std::random_device random;
    char tag[16];
    std::snprintf(tag, sizeof tag, ".%x", static_cast<unsigned>(random()));
    std::filesystem::path name = file.filename();
    name += tag;
    name += kTemporarySuffix;
    return file.parent_path() / name;
}

// Whether `text` went whole into a new file at `path`.
[[nodiscard]] bool WriteWhole(const std::filesystem::path& path, const std::string& text) {
    File out = Open(path, true);
    if (!out) return false;
    const bool written = std::fwrite(text.data(), 1, text.size(), out.get()) == text.size();
    // Closing flushes: a failure there is a failure to write.
    return std::fclose(out.release()) == 0 && written;
}

}  // namespace

std::optional<std::string> ReadWholeFile(const std::filesystem::path& file) {
    const File in = Open(file, false);
    if (!in) return std::nullopt;
    std::string text;
    char block[4096];
    std::size_t got = 0;
    while ((got = std::fread(block, 1, sizeof block, in.get())) > 0) text.append(block, got);
    if (std::ferror(in.get())) return std::nullopt;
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
