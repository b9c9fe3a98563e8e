#include "toolkit/controls/menu.h"

namespace tk {

void MenuItem::SetChecked(bool checked) {
    checked_ = checked;
    if (!checked || !radio_ || !parent_) return;
    for (MenuItem* sibling : parent_->items_)
        if (sibling != this && sibling->radio_ && sibling->group_ == group_) sibling->checked_ = false;
}

void MenuItem::Add(MenuItem& item) {
    item.parent_ = this;
    items_.push_back(&item);
}

void MenuItem::Clear() {
    for (MenuItem* item : items_) item->parent_ = nullptr;
    items_.clear();
}

}  // namespace tk
