#include "toolkit/screen/kwin/kwin_screenshot.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "toolkit/screen/portal/request.h"
#include "toolkit/screen/portal/screenshot_portal.h"
#include "toolkit/screen/wayland/frame_crop.h"

namespace tk::kwin {

namespace {

// QImage::Format_RGB32, _ARGB32 and _ARGB32_Premultiplied: blue first in memory, and opaque on a screen.
constexpr std::uint32_t kFormats[] = {4, 5, 6};

const portal::Method kCaptureWorkspace{"org.kde.KWin", "/org/kde/KWin/ScreenShot2",
                                       "org.kde.KWin.ScreenShot2", "CaptureWorkspace"};

std::optional<std::uint32_t> Number(const portal::Dict& info, const char* key) {
    const portal::Value* value = info.Find(key);
    const std::uint32_t* number = value ? value->As<std::uint32_t>() : nullptr;
    if (!number) return std::nullopt;
    return *number;
}

// The first `count` bytes written to `pipe`; nothing if the writer closes it sooner or is still at it
// when `deadline` passes. (Our copy of the writing end lives on in the bus's record of the call, so the
// end of the pipe is not awaited.)
std::optional<std::vector<std::uint8_t>> ReadExactly(int pipe, std::size_t count,
                                                     std::chrono::steady_clock::time_point deadline) {
    std::vector<std::uint8_t> bytes(count);
    std::size_t have = 0;
    while (have < count) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return std::nullopt;
        pollfd ready{pipe, POLLIN, 0};
        const int polled = ::poll(&ready, 1, static_cast<int>(left.count()));
        if (polled < 0 && errno == EINTR) continue;
        if (polled <= 0) return std::nullopt;
        const ssize_t got = ::read(pipe, bytes.data() + have, count - have);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return std::nullopt;
        have += static_cast<std::size_t>(got);
    }
    return bytes;
}

}  // namespace

std::optional<std::size_t> PictureBytes(const portal::Dict& info, Size largest) {
    const portal::Value* type = info.Find("type");
    const std::string* kind = type ? type->As<std::string>() : nullptr;
    const auto width = Number(info, "width");
    const auto height = Number(info, "height");
    const auto stride = Number(info, "stride");
    const auto format = Number(info, "format");
    if (!kind || *kind != "raw" || !width || !height || !stride || !format) return std::nullopt;
    if (std::find(std::begin(kFormats), std::end(kFormats), *format) == std::end(kFormats))
        return std::nullopt;
    if (*width == 0 || *height == 0 || *width > static_cast<std::uint32_t>(largest.width) ||
        *height > static_cast<std::uint32_t>(largest.height) || *stride < *width * 4 ||
        *stride > *width * 4 + 64)
        return std::nullopt;
    return static_cast<std::size_t>(*stride) * *height;
}

Bitmap RawPicture(const portal::Dict& info, std::span<const std::uint8_t> bytes, Size largest) {
    const std::optional<std::size_t> size = PictureBytes(info, largest);
    if (!size || bytes.size() < *size) return {};
    const auto width = Number(info, "width");
    const auto height = Number(info, "height");
    const auto stride = Number(info, "stride");
    const wayland::FrameView frame{bytes.data(),
                                   static_cast<int>(*width),
                                   static_cast<int>(*height),
                                   static_cast<int>(*stride),
                                   wayland::PixelOrder::Bgrx,
                                   {0, 0}};
    return wayland::CropFrame(frame, Rect::FromBounds(0, 0, frame.width, frame.height));
}

KWinScreenshot TakeKWinScreenshot(portal::Bus* bus, EventLoop& loop, Size desktop) {
    if (!bus) return {};
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) return {{}, true};
    UniqueFd reading(ends[0]);
    struct Answer {
        bool given = false;
        portal::Message reply;
    };
    auto answer = std::make_shared<Answer>();
    const auto call =
        bus->Call(kCaptureWorkspace,
                  {portal::Dict{{"include-cursor", false}, {"native-resolution", true}},
                   // The bus's, to pass and then close: KWin's end then closes as KWin finishes.
                   portal::SharedFd{std::make_shared<UniqueFd>(ends[1])}},
                  portal::kAnswerTimeout, [answer](const portal::Message& reply) {
                      answer->given = true;
                      answer->reply = reply;
                  });
    const auto deadline = std::chrono::steady_clock::now() + portal::kAnswerTimeout;
    loop.RunUntil([&answer] { return answer->given; }, portal::kAnswerTimeout);
    if (!answer->given) return {{}, true};
    const portal::Message& reply = answer->reply;
    // Not running, or not granted to this program: the portal is asked instead from now on.
    if (reply.error != portal::CallError::None) return {{}, reply.error == portal::CallError::NoReply};
    const portal::Dict* info = reply.arguments.empty() ? nullptr : reply.arguments[0].As<portal::Dict>();
    if (!info) return {{}, true};
    const Size largest = portal::LargestScreenshot(desktop);
    const std::optional<std::size_t> size = PictureBytes(*info, largest);
    if (!size) return {{}, true};
    const std::optional<std::vector<std::uint8_t>> bytes = ReadExactly(reading.Get(), *size, deadline);
    if (!bytes) return {{}, true};
    return {RawPicture(*info, *bytes, largest), true};
}

}  // namespace tk::kwin
