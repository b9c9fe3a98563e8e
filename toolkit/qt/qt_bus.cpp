/*
 * Carries the portal layer's calls and signals over QtDBus and translates its values both ways. A
 * call's arguments pass through ToVariant into a QDBusMessage; replies and signals come back
 * through FromMessage, which uses FromVariant and FromArgument, two functions that recurse into
 * each other for nested data. QtBus starts each call or subscription and returns a handle that
 * owns the Qt object waiting for the answer. Callbacks run from Qt's event loop, and dropping the
 * handle stops them, so a caller keeps the handle for as long as it wants to hear.
 */
#include "toolkit/qt/qt_bus.h"

#include <fcntl.h>

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusUnixFileDescriptor>
#include <QDBusVariant>
#include <QObject>
#include <QVariantMap>

#include "toolkit/qt/qt_convert.h"

namespace tk::qt {

namespace {

using portal::CallError;
using portal::Dict;
using portal::List;
using portal::Message;
using portal::Value;

// Declared ahead because FromArgument needs it for the leaves, while it needs FromArgument for
// containers.
Value FromVariant(const QVariant& variant);

// Reads one value at the argument's cursor and moves past it, so calls must follow wire order, and
// each container must be opened before its items and closed after them. An array holding one
// structure of two strings comes out as a List with one List of two strings.
Value FromArgument(const QDBusArgument& argument) {
    switch (argument.currentType()) {
        case QDBusArgument::BasicType:
        case QDBusArgument::VariantType:
            return FromVariant(argument.asVariant());
        case QDBusArgument::ArrayType: {
            List items;
            argument.beginArray();
            while (!argument.atEnd()) items.push_back(FromArgument(argument));
            argument.endArray();
            return items;
        }
        // Structures become plain Lists, fields in order; nothing in the result tells them from
        // arrays.
        case QDBusArgument::StructureType: {
            List fields;
            argument.beginStructure();
            while (!argument.atEnd()) fields.push_back(FromArgument(argument));
            argument.endStructure();
            return fields;
        }
        case QDBusArgument::MapType: {
            Dict entries;
            argument.beginMap();
            while (!argument.atEnd()) {
                argument.beginMapEntry();
                // The key must be read first, as reading it moves the cursor on to the value. Keys
                // that are not strings are kept as their text, so the number 5 becomes "5".
                const QString key = argument.asVariant().toString();
                Value value = FromArgument(argument);
                argument.endMapEntry();
                entries.Set(key.toStdString(), std::move(value));
            }
            argument.endMap();
            return entries;
        }
        default:
            return {};
    }
}

// Only the kinds the portals send; others come as nothing.
Value FromVariant(const QVariant& variant) {
    const int type = variant.metaType().id();
    // Qt leaves containers it has no registered type for undecoded in a QDBusArgument, so they are
    // walked by hand. The types QtDBus registers have ids fixed only at run time, hence these
    // tests before the switch.
    if (type == qMetaTypeId<QDBusArgument>()) return FromArgument(variant.value<QDBusArgument>());
    if (type == qMetaTypeId<QDBusVariant>()) return FromVariant(variant.value<QDBusVariant>().variant());
    if (type == qMetaTypeId<QDBusObjectPath>())
        return portal::ObjectPath{variant.value<QDBusObjectPath>().path().toStdString()};
    // An invalid descriptor, or a failed copy, still gives a SharedFd, but one holding -1: readers
    // must check Valid().
    if (type == qMetaTypeId<QDBusUnixFileDescriptor>()) {
        const QDBusUnixFileDescriptor passed = variant.value<QDBusUnixFileDescriptor>();
        // The message's descriptor closes with it: ours is a copy that no child inherits.
        const int fd = passed.isValid() ? fcntl(passed.fileDescriptor(), F_DUPFD_CLOEXEC, 0) : -1;
        return portal::SharedFd{std::make_shared<UniqueFd>(fd)};
    }
    switch (type) {
        case QMetaType::Bool:
            return variant.toBool();
        case QMetaType::Int:
            return static_cast<std::int32_t>(variant.toInt());
        case QMetaType::UInt:
            return static_cast<std::uint32_t>(variant.toUInt());
        case QMetaType::QString:
            return variant.toString().toStdString();
        case QMetaType::QVariantMap: {
            Dict entries;
            const QVariantMap map = variant.toMap();
            for (auto it = map.begin(); it != map.end(); ++it)
                entries.Set(it.key().toStdString(), FromVariant(*it));
            return entries;
        }
        case QMetaType::QVariantList: {
            List items;
            for (const QVariant& item : variant.toList()) items.push_back(FromVariant(item));
            return items;
        }
        default:
            return {};
    }
}

// QtDBus derives the wire signature from the type inside the QVariant, so the kind chosen here
// decides what the receiver sees: an unsigned number must stay unsigned to go out as "u" rather
// than "i".
QVariant ToVariant(const Value& value) {
    return std::visit(
        [](const auto& v) -> QVariant {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, std::int32_t> ||
                          std::is_same_v<T, std::uint32_t>)
                return QVariant::fromValue(v);
            else if constexpr (std::is_same_v<T, std::string>)
                return ToQString(v);
            else if constexpr (std::is_same_v<T, portal::ObjectPath>)
                return QVariant::fromValue(QDBusObjectPath(ToQString(v.path)));
            else if constexpr (std::is_same_v<T, Dict>) {
                // Goes out as a{sv}, the form in which portals take their options.
                QVariantMap map;
                for (const auto& [key, entry] : v.Entries()) map.insert(ToQString(key), ToVariant(entry));
                return map;
            } else if constexpr (std::is_same_v<T, List>) {
                // Goes out as an array of variants, so a structure read into a List does not go
                // back as a structure.
                QVariantList items;
                for (const Value& item : v) items.append(ToVariant(item));
                return items;
            } else if constexpr (std::is_same_v<T, portal::SharedFd>) {
                // The message takes a copy of its own.
                return v.fd && v.fd->Valid() ? QVariant::fromValue(QDBusUnixFileDescriptor(v.fd->Get()))
                                             : QVariant();
            } else {
                return {};
            }
        },
        value.Get());
}

// Handles replies, errors and signals alike; `error` is set only for an error message, whose
// arguments are still converted.
Message FromMessage(const QDBusMessage& message) {
    Message out;
    out.sender = message.service().toStdString();
    for (const QVariant& argument : message.arguments()) out.arguments.push_back(FromVariant(argument));
    if (message.type() == QDBusMessage::ErrorMessage) {
        const QDBusError::ErrorType type = QDBusError(message).type();
        // Timeout counts as NoReply, UnknownMethod as NoService, and anything else, such as
        // AccessDenied, as Failed.
        out.error = type == QDBusError::NoReply || type == QDBusError::Timeout ? CallError::NoReply
                    : type == QDBusError::ServiceUnknown || type == QDBusError::UnknownInterface ||
                            type == QDBusError::UnknownObject || type == QDBusError::UnknownMethod
                        ? CallError::NoService
                        : CallError::Failed;
    }
    return out;
}

// Hears a signal for its handle. Deleted later, as a handle may go from within its own callback.
class Receiver final : public QObject {
    Q_OBJECT
public:
    explicit Receiver(std::function<void(const Message&)> heard) : heard_(std::move(heard)) {}
    // Deletion waits for the event loop, and a signal already queued may arrive before it; with
    // the callback emptied, Heard then does nothing.
    void Forget() { heard_ = {}; }

public slots:
    void Heard(const QDBusMessage& message) {
        // A copy: the callback may end its own handle, and this with it.
        if (const auto heard = heard_) heard(FromMessage(message));
    }

private:
    std::function<void(const Message&)> heard_;
};

// Owns the subscription: ending the handle ends the listening.
class ReceiverHandle final : public portal::Bus::Handle {
public:
    ReceiverHandle(QDBusConnection bus, const portal::Signal& signal, Receiver* receiver)
        : bus_(std::move(bus)), signal_(signal), receiver_(receiver) {}
    ~ReceiverHandle() override {
        // Path, interface, name and slot must equal those given in Listen, or QtDBus finds nothing
        // to disconnect; that is why the handle keeps the signal.
        bus_.disconnect({}, ToQString(signal_.path), ToQString(signal_.interface), ToQString(signal_.name),
                        receiver_, SLOT(Heard(QDBusMessage)));
        receiver_->Forget();
        receiver_->deleteLater();
    }

private:
    // A copy refers to the same connection, so the handle does not depend on the QtBus that made
    // it.
    QDBusConnection bus_;
    portal::Signal signal_;
    Receiver* receiver_;
};

// Dropping this silences the callback but does not withdraw the call: the other side may still
// carry it out.
class CallHandle final : public portal::Bus::Handle {
public:
    explicit CallHandle(QDBusPendingCallWatcher* watcher) : watcher_(watcher) {}
    ~CallHandle() override {
        QObject::disconnect(watcher_, nullptr, nullptr, nullptr);
        // Not deleted at once, since the watcher may be emitting `finished` right now, when the
        // callback drops its own handle.
        watcher_->deleteLater();
    }

private:
    QDBusPendingCallWatcher* watcher_;
};

class QtBus final : public portal::Bus {
public:
    explicit QtBus(QDBusConnection bus) : bus_(std::move(bus)) {}

    // The bus-given name, such as ":1.42", in the same form as the `sender` of a received message.
    std::string UniqueName() override { return bus_.baseService().toStdString(); }

    // Returns without waiting. `replied` runs later from the event loop, once, for a reply or an
    // error; a call that runs out of time ends as CallError::NoReply.
    std::unique_ptr<Handle> Call(const portal::Method& method, List arguments,
                                 std::chrono::milliseconds timeout,
                                 std::function<void(const Message&)> replied) override {
        QDBusMessage call =
            QDBusMessage::createMethodCall(ToQString(method.service), ToQString(method.path),
                                           ToQString(method.interface), ToQString(method.name));
        QVariantList converted;
        for (const Value& argument : arguments) converted.append(ToVariant(argument));
        call.setArguments(converted);
        auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(call, static_cast<int>(timeout.count())));
        // The watcher is also the context object, so the connection and the stored callback go
        // when it does.
        QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher,
                         [replied = std::move(replied)](QDBusPendingCallWatcher* done) {
                             replied(FromMessage(done->reply()));
                         });
        return std::make_unique<CallHandle>(watcher);
    }

    std::unique_ptr<Handle> Listen(const portal::Signal& signal,
                                   std::function<void(const Message&)> heard) override {
        // Has no parent: the returned handle is what gets it deleted.
        auto* receiver = new Receiver(std::move(heard));
        // No service named: every sender is heard, and the caller judges who sent it.
        bus_.connect({}, ToQString(signal.path), ToQString(signal.interface), ToQString(signal.name),
                     receiver, SLOT(Heard(QDBusMessage)));
        return std::make_unique<ReceiverHandle>(bus_, signal, receiver);
    }

private:
    QDBusConnection bus_;
};

}  // namespace

std::unique_ptr<portal::Bus> ConnectSessionBus() {
    // Qt's shared session connection, which stays open when the QtBus goes.
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) return nullptr;
    return std::make_unique<QtBus>(std::move(bus));
}

}  // namespace tk::qt

#include "qt_bus.moc"
