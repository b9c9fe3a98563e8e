#pragma once

#include <thread>

namespace tk::qt {

// Connects to the session bus on a thread of its own while the first window is built. Qt's
// accessibility bridge needs that connection as soon as a window's controls show, before the
// window itself is mapped, and would otherwise wait for it there. Needs the QApplication.
class SessionBusConnect {
public:
    SessionBusConnect();

private:
    std::jthread thread_;
};

}  // namespace tk::qt
