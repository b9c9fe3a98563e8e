/*
 * Runs the platform's dialog on a copy, so cancelling leaves font_ as it was.
 */
#include "toolkit/controls/font_dialog.h"

#include "toolkit/application.h"

namespace tk {

bool FontDialog::Execute() {
    Font choice = font_;
    if (!App().GetBackend().RunFontDialog(choice)) return false;
    font_ = choice;
    return true;
}

}  // namespace tk
