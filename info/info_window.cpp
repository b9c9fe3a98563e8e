#include "info/info_window.h"

#include "designer/main_window.h"
#include "toolkit/application.h"
#include "toolkit/drawing/region.h"

namespace huewick {

TForm3* Form3 = nullptr;

namespace {

constexpr tk::Size kCornerEllipse{70, 70};

}  // namespace

TForm3::TForm3() {
    BuildLayout();
    BindEvents();
}

void TForm3::BindEvents() {
    OnCreate = [this] { FormCreate(); };
    SpeedButton1.OnClick = [this] { SpeedButton1Click(); };
    for (tk::Label* link : {&Label9, &Label1}) {
        link->OnClick = [this, link] { Label1Click(*link); };
        link->OnMouseMove = [this, link](tk::ShiftState s, int x, int y) { Label1MouseMove(*link, s, x, y); };
    }
}

void TForm3::FormCreate() {
    // One pixel beyond the window on the right and bottom, as the region rule leaves those out.
    SetRegion(tk::Region::RoundRect({0, 0, Width() + 1, Height() + 1}, kCornerEllipse));
    SpeedButton1.SetCursor(Form1->SpeedButton6.Cursor());
}

void TForm3::SpeedButton1Click() { Close(); }

void TForm3::Label1Click(const tk::Label& sender) { tk::App().ShellOpen(sender.Caption()); }

void TForm3::Label1MouseMove(tk::Label& sender, tk::ShiftState, int, int) {
    sender.SetCursor(Form1->SpeedButton6.Cursor());
}

}  // namespace huewick
