#pragma once

#include <memory>

#include "toolkit/screen/portal/bus.h"

namespace tk::qt {

// The session bus through QtDBus; nullptr when there is no session bus to reach.
[[nodiscard]] std::unique_ptr<portal::Bus> ConnectSessionBus();

}  // namespace tk::qt
