#pragma once

#include <thread>

namespace tk::qt {

// Reads the machine's font configuration on a thread of its own while the application starts, so
// that the first text measured need not wait for the whole of it.
class FontConfigLoad {
public:
    FontConfigLoad();

    // Returns once the configuration is loaded; call it before the first use of a font.
    void Wait();

private:
    std::jthread thread_;
};

}  // namespace tk::qt
