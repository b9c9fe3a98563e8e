#include "picker/picker_window.h"

#include <array>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "colour/colour_code.h"
#include "designer/main_window.h"
#include "designer/settings_store.h"
#include "picker/sample_outline.h"
#include "picker/swatch_corner.h"
#include "toolkit/application.h"

namespace huewick {

TForm2* Form2 = nullptr;

namespace {

// The pipette cursor's number, which the picker reloads from its resource.
constexpr int kPipetteCursorNumber = 1;
// SnapshotPending holds one of these texts: due while the picker is closed, taken while it shows one.
constexpr const char* kSnapshotDue = "ANO";
constexpr const char* kSnapshotTaken = "NE";

// Module state of the picker.
std::string SnapshotPending;
// While the desktop is asked for the snapshot, which may take it seconds: the message loop runs
// meanwhile, and activates the picker again or presses its button.
bool TakingSnapshot = false;
// Never placed on a window: it only holds the snapshot that each opening takes.
std::unique_ptr<tk::Image> SnapshotImage;
// The main window's picker button's own hint, which says why when the picker could not open.
std::string PickerButtonHint;
// How the opening under way will end unless a pick says otherwise, and the colour a pick took.
PickerEnd Ending = PickerEnd::Cancelled;
Channels Taken;
// How many screen pixels across the swatch averages, and where that is kept between runs.
SampleSize Sample = SampleSize::One;
SettingsStore PickerSettings;

constexpr std::string_view kSampleKey = "sample-size";

// The sample size a setting names ("1", "3" or "5"); one pixel for anything else.
[[nodiscard]] SampleSize SampleNamed(const std::optional<std::string>& value) {
    if (value == "3") return SampleSize::Three;
    if (value == "5") return SampleSize::Five;
    return SampleSize::One;
}

// At creation and again at every opening, so that the snapshot lines up with the desktop (every
// monitor) after a change of its size.
void SizeSnapshotToDesktop(const tk::Screen& screen) {
    const tk::Rect desktop = screen.Desktop();
    SnapshotImage->SetHeight(desktop.Height());
    SnapshotImage->SetWidth(desktop.Width());
}

}  // namespace

TForm2::TForm2() {
    SnapshotPending.clear();
    TakingSnapshot = false;
    SnapshotImage.reset();
    Ending = PickerEnd::Cancelled;
    Taken = {};
    Sample = SampleSize::One;
    PickerSettings = SettingsStore();
    BuildLayout();
    BindEvents();
}

TForm2::~TForm2() {
    tk::App().GetScreen().OnMonitorsChanged = nullptr;
    SnapshotImage.reset();
}

void TForm2::BindEvents() {
    OnCreate = [this] { FormCreate(); };
    OnActivate = [this] { FormActivate(); };
    OnClose = [this](tk::CloseAction& action) { FormClose(action); };
    Image1.OnMouseMove = [this](tk::ShiftState s, int x, int y) { Image1MouseMove(s, x, y); };
    Image1.OnMouseDown = [this](tk::MouseButton b, tk::ShiftState s, int x, int y) {
        Image1MouseDown(b, s, x, y);
    };
    Shape1.OnMouseMove = [this](tk::ShiftState s, int x, int y) { Shape1MouseMove(s, x, y); };
    OnKeyDown = [this](int key, tk::ShiftState shift) { FormKeyDown(key, shift); };
}

void TForm2::FormCreate() {
    SnapshotPending = kSnapshotDue;
    SetBorderless(true);
    const tk::Screen& screen = tk::App().GetScreen();
    // Beyond the desktop's bottom-right corner: on one monitor, the screen's.
    const tk::Rect desktop = screen.Desktop();
    SetLeft(desktop.right);
    SetTop(desktop.bottom);
    SnapshotImage = std::make_unique<tk::Image>();
    SizeSnapshotToDesktop(screen);
    PickerButtonHint = Form1->SpeedButton3.Hint();
    PickerSettings = SettingsStore(DefaultSettingsPath());
    PickerSettings.Load();
    Sample = SampleNamed(PickerSettings.Value(kSampleKey));
    // A snapshot of the monitors as they were would cover the new ones wrongly: the picker closes.
    tk::App().GetScreen().OnMonitorsChanged = [this] {
        if (Visible()) Close();
    };
}

void TForm2::FormActivate() {
    // One snapshot an opening, whatever activations come while it is being taken.
    if (SnapshotPending != kSnapshotDue || TakingSnapshot) return;
    TakingSnapshot = true;
    const tk::Rect desktop = TakeSnapshot();
    TakingSnapshot = false;
    // Closed meanwhile, or the program is ending: the snapshot is no longer wanted.
    if (!Visible() || tk::App().Terminated()) {
        ReleaseSnapshot();
        return;
    }
    // Where the platform gives no snapshot (a desktop that refuses screenshots), a picture of nothing
    // would only mislead: the picker says why and stays closed.
    if (Image1.Picture().Empty()) {
        SayWhyNoSnapshot(tk::App().GetScreen().SnapshotFailure());
        Ending = PickerEnd::NoSnapshot;
        Close();
        return;
    }
    Form1->SpeedButton3.SetHint(PickerButtonHint);
    SetBounds(desktop.left, desktop.top, desktop.Width(), desktop.Height());
    PlaceSwatch();
    Image1.SetAlign(tk::Align::Client);
    SnapshotPending = kSnapshotTaken;
}

void TForm2::FormClose(tk::CloseAction&) {
    SnapshotPending = kSnapshotDue;
    // Out of sight again, above and left of the desktop whatever its size by then, so that the next
    // opening copies the live screen and not this snapshot; which is no longer needed.
    const tk::Rect desktop = tk::App().GetScreen().Desktop();
    SetBounds(desktop.left - Width(), desktop.top - Height(), Width(), Height());
    ReleaseSnapshot();
}

void TForm2::ReleaseSnapshot() {
    Image1.SetPicture({});
    SnapshotImage->SetPicture({});
    for (tk::Shape* frame : {&Shape2, &Shape3, &Shape4}) frame->Hide();
    const PickerEnd end = std::exchange(Ending, PickerEnd::Cancelled);
    if (OnPickerEnd) OnPickerEnd(end, Taken);
}

void TForm2::Image1MouseMove(tk::ShiftState, int x, int y) {
    if (Image1.Cursor() != Form1->PipetteCursor) {
        tk::App().GetScreen().SetCursor(kPipetteCursorNumber, tk::App().LoadCursor("PIPE"));
        Image1.SetCursor(Form1->PipetteCursor);
    }
    // On a high-density screen a logical point covers several screen pixels: the snapshot holds
    // them all, and the one under the hot spot is shown.
    const tk::Screen& screen = tk::App().GetScreen();
    const tk::Point pixel = screen.PixelAt(Image1.ClientToScreen({x, y}));
    const tk::Point origin = screen.FirstPixelAt(Image1.ClientToScreen({0, 0}));
    Shape1.SetBrushColour(SampleAt({pixel.x - origin.x, pixel.y - origin.y}));
    ShowSampleOutline(pixel);
}

tk::ColourValue TForm2::SampleAt(tk::Point pixel) const {
    const tk::Bitmap& picture = Image1.Picture();
    if (Sample == SampleSize::One || picture.Empty()) return picture.Pixel(pixel.x, pixel.y);
    // The square's part inside the picture, pixel by pixel: the snapshot may still be the X server's,
    // and reading its rows would bring the whole screen over at the pointer's move.
    const int half = static_cast<int>(Sample) / 2;
    const tk::Rect square =
        tk::Rect{pixel.x - half, pixel.y - half, pixel.x + half + 1, pixel.y + half + 1}.Intersect(
            picture.Bounds());
    // A square wholly off the picture reads black, as a pixel off it does.
    if (square.Empty()) return tk::kBlack;
    std::vector<tk::ColourValue> pixels;
    pixels.reserve(static_cast<std::size_t>(square.Width() * square.Height()));
    for (int y = square.top; y < square.bottom; ++y)
        for (int x = square.left; x < square.right; ++x) pixels.push_back(picture.Pixel(x, y));
    const PixelView view{pixels, square.Width(), square.Height()};
    return AverageSample(view, pixel.x - square.left, pixel.y - square.top, Sample).value_or(tk::kBlack);
}

void TForm2::ShowSampleOutline(tk::Point pixel) {
    const std::array<tk::Shape*, kSampleOutlineFrames> frames{&Shape2, &Shape3, &Shape4};
    if (Sample == SampleSize::One) {
        for (tk::Shape* frame : frames) frame->Hide();
        return;
    }
    const tk::Screen& screen = tk::App().GetScreen();
    const std::array<tk::Rect, kSampleOutlineFrames> outline =
        SampleOutline(pixel, Sample, screen.DesktopCover(), ClientToScreen({0, 0}));
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const tk::Rect& r = outline[i];
        frames[i]->SetBounds(r.left, r.top, r.Width(), r.Height());
        frames[i]->Show();
    }
}

void TForm2::ChooseSample(SampleSize size) {
    Sample = size;
    PickerSettings.Set(kSampleKey, std::to_string(static_cast<int>(size)));
    if (SnapshotPending != kSnapshotTaken) return;
    // The swatch and the outline follow at once, without waiting for the pointer to move.
    const tk::Point at = PointerInClient();
    Image1MouseMove({}, at.x, at.y);
}

void TForm2::Image1MouseDown(tk::MouseButton button, tk::ShiftState, int, int) {
    if (!SnapshotShown()) return;
    if (button == tk::MouseButton::Left) {
        const Channels picked = SplitColourValue(Shape1.BrushColour());
        Form1->SetActiveColour(picked.red, picked.green, picked.blue);
        Ending = PickerEnd::Picked;
        Taken = picked;
    }
    Close();
}

void TForm2::Shape1MouseMove(tk::ShiftState, int, int) {}

bool TForm2::SnapshotShown() const { return SnapshotPending == kSnapshotTaken; }

void TForm2::PlaceSwatch() {
    const tk::Screen& screen = tk::App().GetScreen();
    const tk::Point corner =
        SwatchCorner(screen.Monitors(), screen.DesktopCover(), {Shape1.Width(), Shape1.Height()});
    Shape1.SetLeft(corner.x);
    Shape1.SetTop(corner.y);
}

void TForm2::SayWhyNoSnapshot(const std::string& reason) {
    const std::string why = reason.empty() ? "the screen could not be read" : reason;
    // stdio, not iostream: the streams' start-up would cost every session memory for this one line.
    std::fprintf(stderr, "huewick: %s; the picker cannot open\n", why.c_str());
    Form1->SpeedButton3.SetHint(PickerButtonHint + " (" + why + ")");
}

tk::Rect TForm2::TakeSnapshot() {
    const tk::Screen& screen = tk::App().GetScreen();
    SizeSnapshotToDesktop(screen);
    const tk::Rect desktop = screen.Desktop();
    SnapshotImage->SetPicture(screen.Snapshot(screen.DesktopPixels()));
    Image1.SetPicture(SnapshotImage->Picture());
    return desktop;
}

}  // namespace huewick
