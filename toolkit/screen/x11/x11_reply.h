#pragma once

#include <cstdlib>
#include <memory>

namespace tk::x11 {

struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};
// An xcb reply, freed as xcb asks.
template <class T>
using Reply = std::unique_ptr<T, FreeReply>;

}  // namespace tk::x11
