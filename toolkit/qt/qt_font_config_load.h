#pragma once

#include <thread>

namespace tk::qt {

// Reads the machine's font configuration on a thread of its own while the application starts, so
// that the first text measured need not wait for the whole of it.
class FontConfigLoad {
public:
    FontConfigLoad();
    ~FontConfigLoad();
    FontConfigLoad(const FontConfigLoad&) = delete;
    FontConfigLoad& operator=(const FontConfigLoad&) = delete;

    // Returns once the configuration is loaded; call it before the first use of a font.
    void Wait();

private:
    std::thread thread_;
};

}  // namespace tk::qt
