#include "designer/code_box_menu.h"

namespace huewick {

CodeBoxMenu::CodeBoxMenu() {
    Menu.Items.Add(RecentColours);
    Menu.Items.Add(ClearRecent);
    noRecent_.SetEnabled(false);
    for (std::size_t i = 0; i < recentEntries_.size(); ++i) {
        recentEntries_[i].OnClick = [this, i] {
            if (i >= recent_.size() || !OnRecentChosen) return;
            const Channels chosen = recent_[i];
            OnRecentChosen(chosen);
        };
    }
    ClearRecent.OnClick = [this] {
        if (OnClearRecent) OnClearRecent();
    };
    ShowRecent({});
}

void CodeBoxMenu::ShowRecent(std::span<const Channels> recent) {
    recent_.assign(recent.begin(), recent.end());
    if (recent_.size() > recentEntries_.size()) recent_.resize(recentEntries_.size());
    RecentColours.Clear();
    for (std::size_t i = 0; i < recent_.size(); ++i) {
        const Channels& c = recent_[i];
        recentEntries_[i].SetCaption(ColourCode(c.red, c.green, c.blue));
        RecentColours.Add(recentEntries_[i]);
    }
    if (recent_.empty()) RecentColours.Add(noRecent_);
    ClearRecent.SetEnabled(!recent_.empty());
}

}  // namespace huewick
