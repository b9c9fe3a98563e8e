#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "toolkit/screen/unique_fd.h"

namespace tk::portal {

// The few D-Bus values the portals speak, as plain data, so that the portal code neither knows the
// library that carries them nor needs a bus to be tested.
struct ObjectPath {
    std::string path;
    friend bool operator==(const ObjectPath&, const ObjectPath&) = default;
};

class Value;
// An array, or the fields of a structure, in order.
using List = std::vector<Value>;

// A dictionary of string keys (a{sv}), in the order the sender gave.
class Dict {
public:
    Dict() = default;
    Dict(std::initializer_list<std::pair<std::string, Value>> entries);

    // The value at `key`; nullptr when there is none.
    [[nodiscard]] const Value* Find(const std::string& key) const;
    // Sets `key`, replacing a value it had.
    void Set(std::string key, Value value);
    [[nodiscard]] const std::vector<std::pair<std::string, Value>>& Entries() const { return entries_; }

private:
    std::vector<std::pair<std::string, Value>> entries_;
};

// A descriptor passed over the bus, received or sent; copies share it, and whoever needs it takes it.
// One sent goes with the call: the bus passes a copy, and the descriptor closes with the last copy of
// the call's arguments.
struct SharedFd {
    std::shared_ptr<UniqueFd> fd;
};

class Value {
public:
    using Variant = std::variant<std::monostate, bool, std::int32_t, std::uint32_t, std::string, ObjectPath,
                                 List, Dict, SharedFd>;

    Value() = default;
    template <class T>
    requires std::is_constructible_v<Variant, T> Value(T value)
        : value_(std::move(value)) {}                       // NOLINT: values stand in for their kinds
    Value(const char* text) : value_(std::string(text)) {}  // NOLINT

    // The value as a `T`; nullptr when it is of another kind.
    template <class T>
    [[nodiscard]] const T* As() const {
        return std::get_if<T>(&value_);
    }
    [[nodiscard]] const Variant& Get() const { return value_; }

private:
    Variant value_;
};

inline Dict::Dict(std::initializer_list<std::pair<std::string, Value>> entries) : entries_(entries) {}

inline const Value* Dict::Find(const std::string& key) const {
    for (const auto& [name, value] : entries_)
        if (name == key) return &value;
    return nullptr;
}

inline void Dict::Set(std::string key, Value value) {
    for (auto& [name, old] : entries_) {
        if (name == key) {
            old = std::move(value);
            return;
        }
    }
    entries_.emplace_back(std::move(key), std::move(value));
}

// How a method call ended.
enum class CallError {
    None,
    NoReply,    // no answer within the time allowed
    NoService,  // no such service, object, interface or method
    Failed,     // the service answered with an error
};

// A method call's reply, or a signal.
struct Message {
    std::string sender;  // the sending connection's unique name
    List arguments;
    CallError error = CallError::None;
};

// A method of an object of a service on the bus.
struct Method {
    std::string service;
    std::string path;
    std::string interface;
    std::string name;
};

// A signal on the bus.
struct Signal {
    std::string path;
    std::string interface;
    std::string name;
};

// The session bus as the portal code uses it. Callbacks run on the event loop's thread.
class Bus {
public:
    // While it lives, its call's reply or its signals reach their callback; never after.
    class Handle {
    public:
        virtual ~Handle() = default;
    };

    virtual ~Bus() = default;
    // This connection's unique name, as ":1.42".
    [[nodiscard]] virtual std::string UniqueName() = 0;
    // Calls `method`; `replied` hears the reply or why there is none, within `timeout`.
    [[nodiscard]] virtual std::unique_ptr<Handle> Call(const Method& method, List arguments,
                                                       std::chrono::milliseconds timeout,
                                                       std::function<void(const Message&)> replied) = 0;
    // `heard` hears `signal` from any sender: the caller checks who sent it.
    [[nodiscard]] virtual std::unique_ptr<Handle> Listen(const Signal& signal,
                                                         std::function<void(const Message&)> heard) = 0;
};

}  // namespace tk::portal
