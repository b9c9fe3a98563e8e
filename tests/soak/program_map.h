#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "toolkit/application.h"
#include "toolkit/controls/menu.h"

namespace huewick::soak {

// Every window, control and choosable pop-up menu item of a running program, in an order that
// a fresh program repeats, so that an event can name its target by number. Controls are found
// by walking each window's children; names come from the window classes' members.
class ProgramMap {
public:
    explicit ProgramMap(const tk::Application& app);

    [[nodiscard]] const std::vector<tk::Form*>& Forms() const { return forms_; }
    // Each window and, depth first, everything on it.
    [[nodiscard]] const std::vector<tk::Control*>& Controls() const { return controls_; }
    // The items a user can choose: no separators and no submenu headers.
    [[nodiscard]] const std::vector<tk::MenuItem*>& MenuItems() const { return items_; }
    [[nodiscard]] const tk::PopupMenu* MenuOf(int item) const {
        return itemMenus_.at(static_cast<std::size_t>(item));
    }

    // -1 for what the map does not hold.
    [[nodiscard]] int FormIndex(const tk::Form* form) const;
    [[nodiscard]] int ControlIndex(const tk::Control* control) const;

    [[nodiscard]] std::string FormName(int index) const;
    [[nodiscard]] std::string ControlName(int index) const;
    [[nodiscard]] std::string MenuItemName(int index) const;

private:
    void AddControl(tk::Control& control);
    void AddMenu(const tk::PopupMenu& menu, const std::string& owner);

    std::vector<tk::Form*> forms_;
    std::vector<tk::Control*> controls_;
    std::vector<tk::MenuItem*> items_;
    std::vector<const tk::PopupMenu*> itemMenus_;
    std::vector<std::string> itemNames_;
    std::unordered_map<const tk::Control*, int> controlIndex_;
    std::unordered_map<const tk::Control*, std::string> names_;
};

}  // namespace huewick::soak
