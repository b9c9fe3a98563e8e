#include "picker/picker_window.h"

#include <cstdio>
#include <memory>
#include <string>

#include "colour/colour_code.h"
#include "designer/main_window.h"
#include "picker/swatch_corner.h"
#include "toolkit/application.h"

namespace huewick {

TForm2* Form2 = nullptr;

namespace {

// The pipette cursor's number, which the picker reloads from its resource.
constexpr int kPipetteCursorNumber = 1;
// SnapshotPending holds one of these texts; only the comparison with kSnapshotDue is made.
constexpr const char* kSnapshotDue = "ANO";
constexpr const char* kSnapshotTaken = "NE";

// Module state of the picker.
std::string SnapshotPending;
// Never placed on a window: it only holds the snapshot that each opening takes.
std::unique_ptr<tk::Image> SnapshotImage;
// The main window's picker button's own hint, which says why when the picker could not open.
std::string PickerButtonHint;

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
    SnapshotImage.reset();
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
    // A snapshot of the monitors as they were would cover the new ones wrongly: the picker closes.
    tk::App().GetScreen().OnMonitorsChanged = [this] {
        if (Visible()) Close();
    };
}

void TForm2::FormActivate() {
    if (SnapshotPending != kSnapshotDue) return;
    const tk::Rect desktop = TakeSnapshot();
    // Where the platform gives no snapshot (a desktop that refuses screenshots), a picture of nothing
    // would only mislead: the picker says why and stays closed.
    if (Image1.Picture().Empty()) {
        SayWhyNoSnapshot(tk::App().GetScreen().SnapshotFailure());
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
    // opening copies the live screen and not this snapshot; which is no longer needed, so its memory
    // goes back.
    const tk::Rect desktop = tk::App().GetScreen().Desktop();
    SetBounds(desktop.left - Width(), desktop.top - Height(), Width(), Height());
    Image1.SetPicture({});
    SnapshotImage->SetPicture({});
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
    Shape1.SetBrushColour(Image1.Picture().Pixel(pixel.x - origin.x, pixel.y - origin.y));
}

void TForm2::Image1MouseDown(tk::MouseButton button, tk::ShiftState, int, int) {
    if (button == tk::MouseButton::Left) {
        const Channels picked = SplitColourValue(Shape1.BrushColour());
        Form1->SetActiveColour(picked.red, picked.green, picked.blue);
    }
    Close();
}

void TForm2::Shape1MouseMove(tk::ShiftState, int, int) {}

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
