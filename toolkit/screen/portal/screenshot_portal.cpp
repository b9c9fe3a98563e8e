#include "toolkit/screen/portal/screenshot_portal.h"

#include <memory>
#include <optional>

#include "toolkit/screen/png/screenshot_png.h"
#include "toolkit/screen/portal/picture_file.h"
#include "toolkit/screen/portal/request.h"

namespace tk::portal {

namespace {

constexpr const char* kScreenshotInterface = "org.freedesktop.portal.Screenshot";
// How long an answer that comes too late is still listened for, to remove its picture.
constexpr std::chrono::minutes kLateAnswerLingering{2};
// Compositors scale an output by up to this much; a picture this many times the desktop's pixels
// across and down is the most a portal can mean.
constexpr int kLargestScale = 4;
// A PNG file of a picture is at most its raw pixels and a little framing: four bytes a pixel at most.
constexpr std::size_t kPngBytesPerPixel = 4;
constexpr std::size_t kPngFraming = 1 << 16;

// The picture file a granted request names; nothing when it names none that may be read.
std::optional<std::string> PictureFileOf(const Dict& results) {
    const Value* uri = results.Find("uri");
    const std::string* text = uri ? uri->As<std::string>() : nullptr;
    return text ? LocalFileOfUri(*text) : std::nullopt;
}

std::size_t LargestFileBytes(Size largest) {
    return static_cast<std::size_t>(largest.width) * static_cast<std::size_t>(largest.height) *
               kPngBytesPerPixel +
           static_cast<std::size_t>(largest.height) + kPngFraming;
}

// The picture of a granted request: read from its file, which is then removed.
PortalScreenshot ReadPicture(const Dict& results, Size desktop, Bitmap canvas, const PictureReader& general) {
    const std::optional<std::string> file = PictureFileOf(results);
    if (!file) return {{}, "the desktop's screenshot came without a file"};
    const Size largest = LargestScreenshot(desktop);
    const std::optional<std::vector<std::uint8_t>> bytes = ReadPictureFile(*file, LargestFileBytes(largest));
    RemovePictureFile(*file);
    if (!bytes) return {{}, "the desktop's screenshot could not be read"};
    Bitmap picture = DecodeScreenshot(*bytes, largest, std::move(canvas), general);
    if (picture.Empty()) return {{}, "the desktop's screenshot could not be read"};
    return {std::move(picture), {}};
}

std::string FailureOf(Outcome outcome) {
    switch (outcome) {
        case Outcome::Cancelled:
            return "the screenshot was cancelled";
        case Outcome::Refused:
            return "the desktop refused a screenshot";
        case Outcome::NoPortal:
            return "the desktop offers no screenshot portal";
        case Outcome::CallFailed:
            return "the desktop's screenshot portal failed";
        default:
            return "the desktop did not answer the request for a screenshot in time";
    }
}

}  // namespace

Size LargestScreenshot(Size desktop) {
    return {desktop.width * kLargestScale, desktop.height * kLargestScale};
}

Bitmap DecodeScreenshot(std::span<const std::uint8_t> file, Size largest, Bitmap canvas,
                        const PictureReader& general) {
    if (const std::optional<Size> size = png::PngPictureSize(file)) {
        if (size->width > largest.width || size->height > largest.height) return {};
        if (std::optional<Bitmap> picture = png::ReadScreenshotPng(file, largest, std::move(canvas)))
            return std::move(*picture);
    }
    Bitmap picture = general ? general(file) : Bitmap();
    if (picture.Width() > largest.width || picture.Height() > largest.height) return {};
    return picture;
}

PortalScreenshot TakePortalScreenshot(Bus* bus, EventLoop& loop, Size desktop, const PictureReader& general) {
    if (!bus) return {{}, "no session bus to ask the desktop for a screenshot"};
    struct Answer {
        bool given = false;
        Outcome outcome = Outcome::TimedOut;
        Dict results;
    };
    auto answer = std::make_shared<Answer>();
    auto request = std::make_shared<Request>(
        *bus, loop, kScreenshotInterface, "Screenshot", List{std::string()}, Dict{{"interactive", false}},
        kAnswerTimeout,
        [answer](Outcome outcome, const Dict& results) {
            answer->given = true;
            answer->outcome = outcome;
            answer->results = results;
        },
        [](const Dict& late) {
            if (const std::optional<std::string> file = PictureFileOf(late)) RemovePictureFile(*file);
        });
    // Its memory comes from the kernel page by page, which takes milliseconds: while the desktop works.
    Bitmap canvas(desktop.width, desktop.height, kBlack);
    loop.RunUntil([&answer] { return answer->given; }, kAnswerTimeout + std::chrono::seconds(1));

    if (answer->given && answer->outcome == Outcome::Granted)
        return ReadPicture(answer->results, desktop, std::move(canvas), general);
    // A request given up on stays a while, so that a picture which comes too late is removed.
    if (!answer->given || answer->outcome == Outcome::TimedOut)
        loop.Later(kLateAnswerLingering, [request] {});
    return {{}, FailureOf(answer->outcome)};
}

}  // namespace tk::portal
