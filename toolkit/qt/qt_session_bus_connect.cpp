#include "toolkit/qt/qt_session_bus_connect.h"

#include <QDBusConnection>

namespace tk::qt {

// Qt keeps one session-bus connection for the whole program: whoever asks for it later gets this
// one, or waits for it while it is being made.
SessionBusConnect::SessionBusConnect() : thread_([] { QDBusConnection::sessionBus(); }) {}

}  // namespace tk::qt
