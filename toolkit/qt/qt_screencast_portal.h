#pragma once

#include <QDBusObjectPath>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QVariantMap>
#include <cstdint>
#include <functional>
#include <string>

#include "toolkit/geometry.h"

class QDBusPendingCallWatcher;

namespace tk::qt {

// A ScreenCast session of the desktop portal (org.freedesktop.portal.ScreenCast): one monitor, the
// pointer sent as metadata beside the frames, the user's consent kept as a restore token in the
// user's configuration folder so that later sessions ask no more. Every step runs on the event
// loop and has a deadline, so a portal that does not answer never holds the program. The session
// closes with the object.
class ScreenCastPortal final : public QObject {
    Q_OBJECT

public:
    // The PipeWire remote (a file descriptor now the receiver's), its node and where on the
    // desktop the node's frames begin.
    struct Stream {
        int remoteFd = -1;
        std::uint32_t node = 0;
        Point origin;
    };
    using Started = std::function<void(const Stream&)>;
    // Why the session could not start or has ended, in a few words for the user.
    using Ended = std::function<void(const std::string&)>;

    ScreenCastPortal(Started started, Ended ended);
    ~ScreenCastPortal() override;
    ScreenCastPortal(const ScreenCastPortal&) = delete;
    ScreenCastPortal& operator=(const ScreenCastPortal&) = delete;

private slots:
    void Responded(uint code, const QVariantMap& results);
    void SessionClosed();

private:
    enum class Step { CursorModes, CreateSession, SelectSources, Start, Remote, Streaming, Over };

    void AskCursorModes();
    // Calls `method` of the portal with a request whose Response continues the session.
    void Request(const QString& method, QVariantList arguments, QVariantMap options, int deadlineMs);
    void Unsubscribe();
    void Continue(const QVariantMap& results);
    void OpenRemote(Stream stream);
    void End(const QString& why);
    // A failed call ends the session; `then` sees the reply of one that went through.
    void Watch(QDBusPendingCallWatcher* watcher, const std::function<void(QDBusPendingCallWatcher&)>& then);

    Started started_;
    Ended ended_;
    Step step_ = Step::CursorModes;
    QString sender_;   // our unique bus name as the portal spells it in request paths
    QString request_;  // the path of the request awaiting its Response
    QDBusObjectPath session_;
    std::uint32_t cursorMode_ = 0;
    int requests_ = 0;
    QTimer deadline_;
};

}  // namespace tk::qt
