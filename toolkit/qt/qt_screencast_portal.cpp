#include "toolkit/qt/qt_screencast_portal.h"

#include <unistd.h>

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusUnixFileDescriptor>
#include <QDBusVariant>
#include <cstdio>
#include <utility>

#include "toolkit/wayland/restore_token.h"

namespace tk::qt {

namespace {

const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kScreenCast = QStringLiteral("org.freedesktop.portal.ScreenCast");
const QString kRequest = QStringLiteral("org.freedesktop.portal.Request");
const QString kSession = QStringLiteral("org.freedesktop.portal.Session");

// The portal answers a call at once; its requests answer within a few seconds, except Start, which
// may wait for the user at the share dialog.
constexpr int kCallDeadlineMs = 5000;
constexpr int kConsentDeadlineMs = 120000;

constexpr std::uint32_t kMonitorSource = 1;
constexpr std::uint32_t kCursorHidden = 1;
constexpr std::uint32_t kCursorMetadata = 4;
constexpr std::uint32_t kPersistUntilRevoked = 2;

// The first stream of a Start response: its node and where it lies on the desktop.
bool FirstStream(const QVariant& streams, std::uint32_t& node, Point& origin) {
    const auto argument = streams.value<QDBusArgument>();
    if (argument.currentType() != QDBusArgument::ArrayType) return false;
    bool found = false;
    argument.beginArray();
    while (!argument.atEnd()) {
        uint id = 0;
        QVariantMap properties;
        argument.beginStructure();
        argument >> id >> properties;
        argument.endStructure();
        if (found) continue;
        found = true;
        node = id;
        const auto position = properties.value(QStringLiteral("position")).value<QDBusArgument>();
        if (position.currentType() == QDBusArgument::StructureType) {
            int x = 0;
            int y = 0;
            position.beginStructure();
            position >> x >> y;
            position.endStructure();
            origin = {x, y};
        }
    }
    argument.endArray();
    return found;
}

// The session's path, which portals have sent as a string or as an object path.
QDBusObjectPath SessionOf(const QVariant& handle) {
    if (handle.canConvert<QDBusObjectPath>()) return handle.value<QDBusObjectPath>();
    return QDBusObjectPath(handle.toString());
}

}  // namespace

ScreenCastPortal::ScreenCastPortal(Started started, Ended ended)
    : started_(std::move(started)), ended_(std::move(ended)) {
    deadline_.setSingleShot(true);
    connect(&deadline_, &QTimer::timeout, this,
            [this] { End(QStringLiteral("the screen-cast portal did not answer")); });
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        // Told once the caller is ready to hear it.
        QTimer::singleShot(0, this, [this] { End(QStringLiteral("no session bus")); });
        return;
    }
    sender_ = bus.baseService().mid(1).replace(QLatin1Char('.'), QLatin1Char('_'));
    AskCursorModes();
}

ScreenCastPortal::~ScreenCastPortal() {
    Unsubscribe();
    if (session_.path().isEmpty()) return;
    QDBusConnection bus = QDBusConnection::sessionBus();
    bus.disconnect(kService, session_.path(), kSession, QStringLiteral("Closed"), this,
                   SLOT(SessionClosed()));
    bus.asyncCall(
        QDBusMessage::createMethodCall(kService, session_.path(), kSession, QStringLiteral("Close")));
}

void ScreenCastPortal::Watch(QDBusPendingCallWatcher* watcher,
                             const std::function<void(QDBusPendingCallWatcher&)>& then) {
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, then](QDBusPendingCallWatcher* call) {
        call->deleteLater();
        if (step_ == Step::Over) return;
        if (call->isError()) return End(call->error().message());
        then(*call);
    });
}

// The cursor as metadata where the portal offers it; else hidden, the pointer then coming from
// the X server.
void ScreenCastPortal::AskCursorModes() {
    QDBusMessage get = QDBusMessage::createMethodCall(
        kService, kPath, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    get << kScreenCast << QStringLiteral("AvailableCursorModes");
    deadline_.start(kCallDeadlineMs);
    Watch(new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(get, kCallDeadlineMs), this),
          [this](QDBusPendingCallWatcher& call) {
              const QDBusPendingReply<QDBusVariant> reply = call;
              const uint modes = reply.value().variant().toUInt();
              cursorMode_ = (modes & kCursorMetadata) ? kCursorMetadata : kCursorHidden;
              step_ = Step::CreateSession;
              Request(QStringLiteral("CreateSession"), {},
                      {{QStringLiteral("session_handle_token"), QStringLiteral("huewick%1").arg(getpid())}},
                      kCallDeadlineMs);
          });
}

void ScreenCastPortal::Request(const QString& method, QVariantList arguments, QVariantMap options,
                               int deadlineMs) {
    Unsubscribe();
    const QString token = QStringLiteral("huewick%1_%2").arg(getpid()).arg(++requests_);
    request_ = QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2").arg(sender_, token);
    // Subscribed before the call, so that a quick Response is not missed.
    QDBusConnection::sessionBus().connect(kService, request_, kRequest, QStringLiteral("Response"), this,
                                          SLOT(Responded(uint, QVariantMap)));
    options.insert(QStringLiteral("handle_token"), token);
    arguments << options;
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kScreenCast, method);
    call.setArguments(arguments);
    deadline_.start(deadlineMs);
    Watch(new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(call, kCallDeadlineMs), this),
          [](QDBusPendingCallWatcher&) {});
}

void ScreenCastPortal::Unsubscribe() {
    if (request_.isEmpty()) return;
    QDBusConnection::sessionBus().disconnect(kService, request_, kRequest, QStringLiteral("Response"), this,
                                             SLOT(Responded(uint, QVariantMap)));
    request_.clear();
}

void ScreenCastPortal::Responded(uint code, const QVariantMap& results) {
    Unsubscribe();
    deadline_.stop();
    if (step_ == Step::Over) return;
    if (code == 1) return End(QStringLiteral("the screen cast was refused"));
    if (code != 0) return End(QStringLiteral("the screen-cast portal failed"));
    Continue(results);
}

void ScreenCastPortal::Continue(const QVariantMap& results) {
    switch (step_) {
        case Step::CreateSession: {
            session_ = SessionOf(results.value(QStringLiteral("session_handle")));
            if (session_.path().isEmpty()) return End(QStringLiteral("the portal gave no session"));
            QDBusConnection::sessionBus().connect(kService, session_.path(), kSession,
                                                  QStringLiteral("Closed"), this, SLOT(SessionClosed()));
            QVariantMap options{{QStringLiteral("types"), kMonitorSource},
                                {QStringLiteral("multiple"), false},
                                {QStringLiteral("cursor_mode"), cursorMode_},
                                {QStringLiteral("persist_mode"), kPersistUntilRevoked}};
            if (const auto token = wayland::LoadRestoreToken(wayland::RestoreTokenPath()))
                options.insert(QStringLiteral("restore_token"), QString::fromStdString(*token));
            step_ = Step::SelectSources;
            return Request(QStringLiteral("SelectSources"), {QVariant::fromValue(session_)}, options,
                           kCallDeadlineMs);
        }
        case Step::SelectSources:
            step_ = Step::Start;
            return Request(QStringLiteral("Start"), {QVariant::fromValue(session_), QString()}, {},
                           kConsentDeadlineMs);
        case Step::Start: {
            const QString token = results.value(QStringLiteral("restore_token")).toString();
            if (!token.isEmpty()) wayland::SaveRestoreToken(wayland::RestoreTokenPath(), token.toStdString());
            Stream stream;
            if (!FirstStream(results.value(QStringLiteral("streams")), stream.node, stream.origin))
                return End(QStringLiteral("the portal gave no stream"));
            step_ = Step::Remote;
            return OpenRemote(stream);
        }
        default:
            return;
    }
}

void ScreenCastPortal::OpenRemote(Stream stream) {
    QDBusMessage open =
        QDBusMessage::createMethodCall(kService, kPath, kScreenCast, QStringLiteral("OpenPipeWireRemote"));
    open << QVariant::fromValue(session_) << QVariantMap{};
    deadline_.start(kCallDeadlineMs);
    Watch(new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(open, kCallDeadlineMs), this),
          [this, stream](QDBusPendingCallWatcher& call) mutable {
              deadline_.stop();
              const QDBusPendingReply<QDBusUnixFileDescriptor> reply = call;
              // The reply's descriptor closes with it: the stream gets its own.
              stream.remoteFd = reply.value().isValid() ? dup(reply.value().fileDescriptor()) : -1;
              if (stream.remoteFd < 0) return End(QStringLiteral("the portal gave no PipeWire remote"));
              step_ = Step::Streaming;
              started_(stream);
          });
}

void ScreenCastPortal::SessionClosed() { End(QStringLiteral("the screen cast was closed")); }

void ScreenCastPortal::End(const QString& why) {
    if (step_ == Step::Over) return;
    step_ = Step::Over;
    deadline_.stop();
    Unsubscribe();
    ended_(why.toStdString());
}

}  // namespace tk::qt
