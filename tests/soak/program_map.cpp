#include "program_map.h"

#include <algorithm>
#include <utility>

#include "designer/main_window.h"
#include "info/info_window.h"
#include "picker/picker_window.h"
#include "rulers/horizontal_ruler.h"
#include "rulers/vertical_ruler.h"

namespace huewick::soak {

namespace {

using Named = std::pair<const tk::Control*, const char*>;

std::vector<Named> NamesOf(const TForm1& f) {
    return {{&f, "Form1"},
            {&f.Panel4, "Panel4"},
            {&f.Image2, "Image2"},
            {&f.Image1, "Image1"},
            {&f.Memo1, "Memo1"},
            {&f.Label1, "Label1"},
            {&f.Label2, "Label2"},
            {&f.Label3, "Label3"},
            {&f.ScrollBar1, "ScrollBar1"},
            {&f.ScrollBar2, "ScrollBar2"},
            {&f.ScrollBar3, "ScrollBar3"},
            {&f.ScrollBar4, "ScrollBar4"},
            {&f.ScrollBar5, "ScrollBar5"},
            {&f.ScrollBar6, "ScrollBar6"},
            {&f.Label7, "Label7"},
            {&f.Label8, "Label8"},
            {&f.Label9, "Label9"},
            {&f.Label5, "Label5"},
            {&f.Label6, "Label6"},
            {&f.BG11, "BG11"},
            {&f.FG11, "FG11"},
            {&f.Edit1, "Edit1"},
            {&f.Edit2, "Edit2"},
            {&f.Label11, "Label11"},
            {&f.edit3, "edit3"},
            {&f.Image4, "Image4"},
            {&f.SpeedButton1, "SpeedButton1"},
            {&f.SpeedButton2, "SpeedButton2"},
            {&f.SpeedButton3, "SpeedButton3"},
            {&f.SpeedButton4, "SpeedButton4"},
            {&f.SpeedButton5, "SpeedButton5"},
            {&f.SpeedButton6, "SpeedButton6"},
            {&f.SpeedButton7, "SpeedButton7"},
            {&f.SpeedButton8, "SpeedButton8"},
            {&f.SpeedButton9, "SpeedButton9"},
            {&f.SpeedButton10, "SpeedButton10"}};
}

std::vector<Named> NamesOf(const TForm2& f) {
    return {{&f, "Form2"},         {&f.Image1, "Image1"}, {&f.Shape2, "Shape2"},
            {&f.Shape3, "Shape3"}, {&f.Shape4, "Shape4"}, {&f.Shape1, "Shape1"}};
}

std::vector<Named> NamesOf(const THorizontalni& f) {
    return {{&f, "Horizontalni"},  {&f.Panel2, "Panel2"}, {&f.Image1, "Image1"}, {&f.Shape1, "Shape1"},
            {&f.Panel1, "Panel1"}, {&f.Image2, "Image2"}, {&f.Shape2, "Shape2"}, {&f.Label1, "Label1"}};
}

std::vector<Named> NamesOf(const Tvertikalni& f) {
    return {{&f, "vertikalni"},    {&f.Panel2, "Panel2"}, {&f.Image1, "Image1"}, {&f.Shape1, "Shape1"},
            {&f.Panel1, "Panel1"}, {&f.Image2, "Image2"}, {&f.Panel3, "Panel3"}, {&f.Shape2, "Shape2"}};
}

std::vector<Named> NamesOf(const TForm3& f) {
    return {{&f, "Form3"},
            {&f.Shape2, "Shape2"},
            {&f.Label2, "Label2"},
            {&f.Label6, "Label6"},
            {&f.Label3, "Label3"},
            {&f.Label7, "Label7"},
            {&f.Label4, "Label4"},
            {&f.Label8, "Label8"},
            {&f.Label5, "Label5"},
            {&f.Label9, "Label9"},
            {&f.Label10, "Label10"},
            {&f.Label1, "Label1"},
            {&f.SpeedButton1, "SpeedButton1"}};
}

}  // namespace

ProgramMap::ProgramMap(const tk::Application& app) {
    for (const auto& form : app.Forms()) forms_.push_back(form.get());
    for (const auto& named :
         {NamesOf(*Form1), NamesOf(*Form2), NamesOf(*Horizontalni), NamesOf(*vertikalni), NamesOf(*Form3)}) {
        const std::string window = named.front().second;
        for (const auto& [control, name] : named)
            names_[control] = control == named.front().first ? window : window + "." + name;
    }
    for (tk::Form* form : forms_) AddControl(*form);
    for (tk::Control* control : controls_)
        if (const tk::PopupMenu* menu = control->Popup();
            menu && std::ranges::find(itemMenus_, menu) == itemMenus_.end())
            AddMenu(*menu, FormName(FormIndex(control->OwnerForm())));
}

void ProgramMap::AddControl(tk::Control& control) {
    controlIndex_[&control] = static_cast<int>(controls_.size());
    controls_.push_back(&control);
    if (!control.IsWindowed()) return;
    for (tk::Control* child : static_cast<tk::WinControl&>(control).Children()) AddControl(*child);
}

void ProgramMap::AddMenu(const tk::PopupMenu& menu, const std::string& owner) {
    struct Walk {
        ProgramMap& map;
        const tk::PopupMenu& menu;
        void operator()(const tk::MenuItem& parent, const std::string& path) const {
            for (tk::MenuItem* item : parent.Items()) {
                const std::string name = path + (path.empty() ? "" : " > ") + item->Caption();
                if (!item->Items().empty()) {
                    (*this)(*item, name);
                } else if (!item->IsSeparator()) {
                    map.items_.push_back(item);
                    map.itemMenus_.push_back(&menu);
                    map.itemNames_.push_back(name);
                }
            }
        }
    };
    const std::size_t first = items_.size();
    Walk{*this, menu}(menu.Items, "");
    for (std::size_t i = first; i < itemNames_.size(); ++i) itemNames_[i] = owner + " menu: " + itemNames_[i];
}

int ProgramMap::FormIndex(const tk::Form* form) const {
    const auto it = std::ranges::find(forms_, form);
    return it == forms_.end() ? -1 : static_cast<int>(it - forms_.begin());
}

int ProgramMap::ControlIndex(const tk::Control* control) const {
    const auto it = controlIndex_.find(control);
    return it == controlIndex_.end() ? -1 : it->second;
}

std::string ProgramMap::FormName(int index) const {
    if (index < 0 || index >= static_cast<int>(forms_.size())) return "window #" + std::to_string(index);
    return ControlName(ControlIndex(forms_[static_cast<std::size_t>(index)]));
}

std::string ProgramMap::ControlName(int index) const {
    if (index < 0 || index >= static_cast<int>(controls_.size())) return "control #" + std::to_string(index);
    tk::Control* control = controls_[static_cast<std::size_t>(index)];
    const auto it = names_.find(control);
    if (it != names_.end()) return it->second;
    return FormName(FormIndex(control->OwnerForm())) + " control #" + std::to_string(index);
}

std::string ProgramMap::MenuItemName(int index) const {
    if (index < 0 || index >= static_cast<int>(items_.size())) return "menu item #" + std::to_string(index);
    return itemNames_[static_cast<std::size_t>(index)];
}

}  // namespace huewick::soak
