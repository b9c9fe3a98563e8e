#include "toolkit/qt/qt_portal_screenshot.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QEventLoop>
#include <QFile>
#include <QImage>
#include <QTimer>
#include <QUrl>
#include <QVariantMap>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>

#include "toolkit/qt/qt_convert.h"
#include "toolkit/wayland/screenshot_png.h"

namespace tk::qt {

namespace {

constexpr const char* kPortalService = "org.freedesktop.portal.Desktop";
constexpr const char* kPortalPath = "/org/freedesktop/portal/desktop";
constexpr const char* kScreenshotInterface = "org.freedesktop.portal.Screenshot";
constexpr const char* kRequestInterface = "org.freedesktop.portal.Request";
// The portal's answers (org.freedesktop.portal.Request.Response).
constexpr uint kGranted = 0;
constexpr uint kCancelled = 1;
// How long an answer that comes too late is still listened for.
constexpr std::chrono::minutes kLateAnswerLingering{2};

// A granted request's picture file, named by the portal.
QString PictureFile(const QVariantMap& results) {
    const QUrl uri(results.value(QStringLiteral("uri")).toString());
    return uri.isLocalFile() ? uri.toLocalFile() : QString();
}

// Hears the one Response of a portal request and ends the wait for it. Given up on, it stays a while
// to remove the picture of an answer that comes too late, which nobody else would.
class ResponseListener final : public QObject {
    Q_OBJECT
public:
    explicit ResponseListener(QEventLoop& loop) : loop_(&loop) {}

    bool answered = false;
    uint code = 0;
    QVariantMap results;

    void GiveUp(std::chrono::milliseconds lingering) {
        loop_ = nullptr;
        QTimer::singleShot(lingering, this, &QObject::deleteLater);
    }

public slots:
    void Response(uint responseCode, const QVariantMap& responseResults) {
        if (!loop_) {
            if (const QString file = PictureFile(responseResults);
                responseCode == kGranted && !file.isEmpty())
                QFile::remove(file);
            deleteLater();
            return;
        }
        answered = true;
        code = responseCode;
        results = responseResults;
        loop_->quit();
    }

private:
    QEventLoop* loop_;
};

// The request's object path the portal will answer on, made from our token before the call, so that
// no answer can come before we listen for it.
QString RequestPath(const QDBusConnection& bus, const QString& token) {
    QString sender = bus.baseService().mid(1);
    sender.replace('.', '_');
    return QStringLiteral("%1/request/%2/%3").arg(kPortalPath, sender, token);
}

bool Listen(QDBusConnection& bus, const QString& path, ResponseListener& listener) {
    return bus.connect(kPortalService, path, kRequestInterface, QStringLiteral("Response"), &listener,
                       SLOT(Response(uint, QVariantMap)));
}

QByteArray ReadWhole(const QString& file) {
    QFile in(file);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

// The picture of a granted request: read from its file, which is then removed.
PortalScreenshot ReadPicture(const QVariantMap& results, Bitmap canvas) {
    const QString file = PictureFile(results);
    if (file.isEmpty()) return {{}, "the desktop's screenshot came without a file"};
    const QByteArray bytes = ReadWhole(file);
    QFile::remove(file);
    Bitmap picture = DecodeScreenshot(bytes, std::move(canvas));
    if (picture.Empty()) return {{}, "the desktop's screenshot could not be read"};
    return {std::move(picture), {}};
}

}  // namespace

Bitmap DecodeScreenshot(const QByteArray& file, Bitmap canvas) {
    const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(file.constData()),
                                              static_cast<std::size_t>(file.size()));
    if (std::optional<Bitmap> picture = wayland::ReadScreenshotPng(bytes, std::move(canvas)))
        return std::move(*picture);
    const QImage picture = QImage::fromData(file);
    return picture.isNull() ? Bitmap() : FromQImage(picture);
}

PortalScreenshot TakePortalScreenshot(std::chrono::milliseconds timeout, Size likely) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) return {{}, "no session bus to ask the desktop for a screenshot"};

    static int requests = 0;
    const QString token = QStringLiteral("huewick%1").arg(++requests);
    QEventLoop loop;
    auto owned = std::make_unique<ResponseListener>(loop);
    ResponseListener& listener = *owned;
    const QString path = RequestPath(bus, token);
    Listen(bus, path, listener);

    QDBusMessage call = QDBusMessage::createMethodCall(kPortalService, kPortalPath, kScreenshotInterface,
                                                       QStringLiteral("Screenshot"));
    const QVariantMap options{{QStringLiteral("handle_token"), token},
                              {QStringLiteral("interactive"), false}};
    call << QString() << options;
    QDBusPendingCallWatcher watcher(bus.asyncCall(call, static_cast<int>(timeout.count())));
    QString failure;
    QObject::connect(&watcher, &QDBusPendingCallWatcher::finished, &loop, [&] {
        const QDBusPendingReply<QDBusObjectPath> reply = watcher;
        if (reply.isError()) {
            // A call that timed out is a portal that did not answer; the wait below says so.
            if (reply.error().type() == QDBusError::NoReply || reply.error().type() == QDBusError::Timeout) {
                loop.quit();
                return;
            }
            failure = reply.error().type() == QDBusError::ServiceUnknown ||
                              reply.error().type() == QDBusError::UnknownInterface ||
                              reply.error().type() == QDBusError::UnknownObject
                          ? QStringLiteral("the desktop offers no screenshot portal")
                          : QStringLiteral("the desktop's screenshot portal failed");
            loop.quit();
        } else if (reply.value().path() != path) {
            // An older portal names its own request object.
            Listen(bus, reply.value().path(), listener);
        }
    });
    // Its memory comes from the kernel page by page, which takes milliseconds: while the desktop works.
    Bitmap canvas(likely.width, likely.height, kBlack);
    QTimer::singleShot(timeout, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);

    if (listener.answered) {
        if (listener.code == kGranted) return ReadPicture(listener.results, std::move(canvas));
        return {{},
                listener.code == kCancelled ? "the screenshot was cancelled"
                                            : "the desktop refused a screenshot"};
    }
    if (!failure.isEmpty()) return {{}, failure.toStdString()};
    owned.release()->GiveUp(kLateAnswerLingering);
    return {{}, "the desktop did not answer the request for a screenshot in time"};
}

}  // namespace tk::qt

#include "qt_portal_screenshot.moc"
