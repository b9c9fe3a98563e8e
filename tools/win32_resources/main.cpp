// Writes the program's cursors and icon as Windows .cur and .ico files for windres.
// Usage: win32_resources OUTPUT_FOLDER

#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "resources/resources.h"
#include "tools/win32_resources/windows_icon_files.h"

namespace {

struct Output {
    std::string_view resource;
    bool cursor;  // else an icon
};
constexpr Output kOutputs[] = {{"PIPE", true}, {"HAND", true}, {"MAINICON", false}};

int Fail(const std::string& message) {
    std::fprintf(stderr, "win32_resources: %s\n", message.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) return Fail("usage: win32_resources OUTPUT_FOLDER");
    for (const Output& output : kOutputs) {
        const std::string name(output.resource);
        const char* const* xpm = huewick::resources::Find(output.resource);
        if (xpm == nullptr) return Fail("no compiled-in picture named " + name);
        const tk::XpmPicture picture = tk::ParseXpm(xpm);
        const std::vector<std::uint8_t> bytes = output.cursor ? huewick::win32_resources::CursorFile(picture)
                                                              : huewick::win32_resources::IconFile(picture);
        if (bytes.empty()) return Fail(name + " cannot be stored in a Windows file");
        const std::string path = std::string(argv[1]) + "/" + name + (output.cursor ? ".cur" : ".ico");
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        out.close();
        if (!out) {
            std::remove(path.c_str());  // a cut-short file must not pass for a finished one
            return Fail("cannot write " + path);
        }
    }
    return 0;
}
