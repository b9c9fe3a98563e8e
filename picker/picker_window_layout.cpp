// The picker's layout (pixels of a 96 dpi layout). Its design size only matters while it is
// parked off-screen; each opening stretches it over the whole screen.

#include "picker/picker_window.h"

namespace huewick {

void TForm2::BuildLayout() {
    SetColour(tk::kButtonFace);
    SetScreenCover(true);
    SetBounds(0, 0, 112, 113);

    Image1.SetParent(this);
    Image1.SetBounds(0, 0, 112, 113);

    // Over the snapshot, under the swatch; a disabled control lets the pointer's events through to the
    // snapshot below.
    for (tk::Shape* frame : {&Shape2, &Shape3, &Shape4}) {
        frame->SetParent(this);
        frame->SetBounds(0, 0, 0, 0);
        frame->SetKind(tk::ShapeKind::Frame);
        frame->SetEnabled(false);
        frame->Hide();
    }
    Shape2.SetPenColour(tk::kBlack);
    Shape3.SetPenColour(tk::kWhite);
    Shape4.SetPenColour(tk::kBlack);

    Shape1.SetParent(this);  // above Image1, so the swatch corner cannot be picked
    Shape1.SetBounds(0, 0, 41, 41);
    Shape1.SetBrushColour(tk::kWhite);
    Shape1.SetPenColour(tk::kBlack);
}

}  // namespace huewick
