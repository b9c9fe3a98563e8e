#include "reentry_monitor.h"

#include "designer/main_window.h"
#include "program_map.h"
#include "rulers/horizontal_ruler.h"
#include "rulers/vertical_ruler.h"
#include "toolkit/controls/scroll_bar.h"

namespace huewick::soak {

namespace {

// A ruler raised to its minimum size sets that size from inside its own resize handler.
constexpr int kRulerResizeDepth = 2;

}  // namespace

ReentryMonitor::ReentryMonitor(const ProgramMap& map) {
    const auto& controls = map.Controls();
    for (std::size_t i = 0; i < controls.size(); ++i) {
        tk::Control& c = *controls[i];
        const std::string name = map.ControlName(static_cast<int>(i)) + ".";
        Watch(c.OnMouseDown, name + "OnMouseDown");
        Watch(c.OnMouseMove, name + "OnMouseMove");
        Watch(c.OnMouseUp, name + "OnMouseUp");
        Watch(c.OnClick, name + "OnClick");
        if (auto* bar = dynamic_cast<tk::ScrollBar*>(&c)) Watch(bar->OnChange, name + "OnChange");
        if (auto* form = dynamic_cast<tk::Form*>(&c)) {
            const bool ruler = form == Horizontalni || form == vertikalni;
            Watch(form->OnActivate, name + "OnActivate");
            Watch(form->OnResize, name + "OnResize", ruler ? kRulerResizeDepth : 1);
            Watch(form->OnClose, name + "OnClose");
            Watch(form->OnKeyDown, name + "OnKeyDown");
            Watch(form->OnHitTest, name + "OnHitTest");
        }
    }
    for (std::size_t i = 0; i < map.MenuItems().size(); ++i)
        Watch(map.MenuItems()[i]->OnClick, map.MenuItemName(static_cast<int>(i)) + " OnClick");
    Watch(Form1->Timer1.OnTimer, "Form1.Timer1.OnTimer");
}

int ReentryMonitor::Calls(const void* slot) const {
    const auto it = slots_.find(slot);
    return it == slots_.end() ? 0 : state_->handlers[it->second].calls;
}

std::vector<std::string> ReentryMonitor::HandlersRun() const {
    std::vector<std::string> names;
    for (const Handler& handler : state_->handlers)
        if (handler.calls > 0) names.push_back(handler.name);
    return names;
}

}  // namespace huewick::soak
