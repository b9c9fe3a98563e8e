#include "toolkit/controls/panel.h"

#include "toolkit/drawing/canvas.h"

namespace tk {

void Panel::Paint(Canvas& canvas) { canvas.FillRect(ClientRect(), Colour()); }

}  // namespace tk
