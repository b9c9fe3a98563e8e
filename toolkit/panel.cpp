#include "toolkit/panel.h"

#include "toolkit/canvas.h"

namespace tk {

void Panel::Paint(Canvas& canvas) { canvas.FillRect(ClientRect(), Colour()); }

}  // namespace tk
