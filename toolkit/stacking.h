#pragma once

#include <vector>

namespace tk {

class Form;

// How the program's top-level windows lie over each other, on every backend:
// - a window that belongs to another lies above it and shares its layer; a modal window and a
//   dialog belong to the main window;
// - a window outside the stay-on-top layer never lies above one inside it.
// Window managers keep these once told the owners and layers; where none does, the backend does.

// The window `form` belongs to while it is shown: the main window for a modal window, else none.
[[nodiscard]] const Form* OwnerOf(const Form& form);
// The window a dialog belongs to.
[[nodiscard]] const Form* DialogOwner();
// Whether `form` lies in the stay-on-top layer: it stays on top, or it belongs to a window that does.
[[nodiscard]] bool InStayOnTopLayer(const Form& form);
// The shown windows `form` must lie below, in creation order: those of the stay-on-top layer when
// `form` is not in it.
[[nodiscard]] std::vector<const Form*> FormsAbove(const Form& form);

}  // namespace tk
