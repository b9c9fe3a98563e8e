#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "toolkit/colour.h"

namespace tk {

// One entry of a menu: a command, a radio item, a separator (caption "-") or a submenu.
class MenuItem {
public:
    explicit MenuItem(std::string caption = {}) : caption_(std::move(caption)) {}
    MenuItem(const MenuItem&) = delete;
    MenuItem& operator=(const MenuItem&) = delete;

    [[nodiscard]] const std::string& Caption() const { return caption_; }
    void SetCaption(std::string caption) { caption_ = std::move(caption); }
    [[nodiscard]] bool IsSeparator() const { return caption_ == "-"; }

    // A small square of this colour before the caption, where the platform's menus show pictures.
    [[nodiscard]] const std::optional<ColourValue>& Swatch() const { return swatch_; }
    void SetSwatch(std::optional<ColourValue> colour) { swatch_ = colour; }

    // A disabled entry shows greyed and cannot be chosen.
    [[nodiscard]] bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled) { enabled_ = enabled; }

    [[nodiscard]] bool Checked() const { return checked_; }
    // Checking a radio item unchecks the other radio items of its group.
    void SetChecked(bool checked);
    void SetRadioItem(bool radio, int group = 0) {
        radio_ = radio;
        group_ = group;
    }
    [[nodiscard]] bool RadioItem() const { return radio_; }
    [[nodiscard]] int GroupIndex() const { return group_; }

    void Add(MenuItem& item);
    // Takes every entry out of this item; they stay with their owner.
    void Clear();
    [[nodiscard]] const std::vector<MenuItem*>& Items() const { return items_; }
    [[nodiscard]] MenuItem* ParentItem() const { return parent_; }

    std::function<void()> OnClick;

private:
    std::string caption_;
    bool checked_ = false;
    bool enabled_ = true;
    std::optional<ColourValue> swatch_;
    bool radio_ = false;
    int group_ = 0;
    std::vector<MenuItem*> items_;
    MenuItem* parent_ = nullptr;
};

// A menu opened at the pointer; its root item holds the entries.
class PopupMenu {
public:
    MenuItem Items;
};

}  // namespace tk
