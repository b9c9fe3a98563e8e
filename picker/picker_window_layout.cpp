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

    Shape1.SetParent(this);  // above Image1, so the swatch corner cannot be picked
    Shape1.SetBounds(0, 0, 41, 41);
    Shape1.SetBrushColour(tk::kWhite);
    Shape1.SetPenColour(tk::kBlack);
}

}  // namespace huewick
