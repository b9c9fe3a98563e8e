#include "designer/code_box_menu.h"

namespace huewick {

namespace {

constexpr int kSwatchGroup = 1;

}  // namespace

CodeBoxMenu::CodeBoxMenu() {
    Menu.Items.Add(RecentColours);
    Menu.Items.Add(ClearRecent);
    Menu.Items.Add(line_);
    Menu.Items.Add(CopyAs);
    Menu.Items.Add(SwatchCopies);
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

    const std::span<const ColourFormat> formats = AllColourFormats();
    swatchCopiesBox_.SetRadioItem(true, kSwatchGroup);
    swatchCopiesBox_.OnClick = [this] {
        if (OnSwatchFormatChosen) OnSwatchFormatChosen(std::nullopt);
    };
    SwatchCopies.Add(swatchCopiesBox_);
    for (const ColourFormat format : formats) {
        tk::MenuItem& copy = *copyEntries_.emplace_back(std::make_unique<tk::MenuItem>());
        copy.OnClick = [this, &copy] {
            const std::string text = copy.Caption();
            if (OnCopy) OnCopy(text);
        };
        CopyAs.Add(copy);
        tk::MenuItem& swatch = *swatchEntries_.emplace_back(
            std::make_unique<tk::MenuItem>(std::string(ColourFormatName(format))));
        swatch.SetRadioItem(true, kSwatchGroup);
        swatch.OnClick = [this, format] {
            if (OnSwatchFormatChosen) OnSwatchFormatChosen(format);
        };
        SwatchCopies.Add(swatch);
    }
    ShowRecent({});
    ShowColour({});
    ShowSwatchFormat(std::nullopt);
}

void CodeBoxMenu::ShowRecent(std::span<const Channels> recent) {
    recent_.assign(recent.begin(), recent.end());
    if (recent_.size() > recentEntries_.size()) recent_.resize(recentEntries_.size());
    RecentColours.Clear();
    for (std::size_t i = 0; i < recent_.size(); ++i) {
        const Channels& c = recent_[i];
        recentEntries_[i].SetCaption(ColourCode(c.red, c.green, c.blue));
        recentEntries_[i].SetSwatch(tk::Rgb(c.red, c.green, c.blue));
        RecentColours.Add(recentEntries_[i]);
    }
    if (recent_.empty()) RecentColours.Add(noRecent_);
    ClearRecent.SetEnabled(!recent_.empty());
}

void CodeBoxMenu::ShowColour(Channels colour) {
    const std::span<const ColourFormat> formats = AllColourFormats();
    for (std::size_t i = 0; i < copyEntries_.size(); ++i) {
        const std::optional<std::string> text = ColourText(colour, formats[i]);
        // Only a name can be missing: CSS names few colours.
        copyEntries_[i]->SetCaption(text.value_or("(no CSS name)"));
        copyEntries_[i]->SetEnabled(text.has_value());
    }
}

void CodeBoxMenu::ShowSwatchFormat(std::optional<ColourFormat> format) {
    if (!format) {
        swatchCopiesBox_.SetChecked(true);
        return;
    }
    const std::span<const ColourFormat> formats = AllColourFormats();
    for (std::size_t i = 0; i < swatchEntries_.size(); ++i)
        if (formats[i] == *format) swatchEntries_[i]->SetChecked(true);
}

}  // namespace huewick
