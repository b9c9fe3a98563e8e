#include "toolkit/stacking.h"

#include "toolkit/application.h"

namespace tk {

const Form* OwnerOf(const Form& form) {
    const Form* main = App().MainForm();
    return form.Modal() && main != &form ? main : nullptr;
}

const Form* DialogOwner() { return App().MainForm(); }

bool InStayOnTopLayer(const Form& form) {
    if (form.StayOnTop()) return true;
    const Form* owner = OwnerOf(form);
    return owner && InStayOnTopLayer(*owner);
}

std::vector<const Form*> FormsAbove(const Form& form) {
    std::vector<const Form*> above;
    if (InStayOnTopLayer(form)) return above;
    for (const auto& other : App().Forms())
        if (other.get() != &form && other->Visible() && InStayOnTopLayer(*other))
            above.push_back(other.get());
    return above;
}

}  // namespace tk
