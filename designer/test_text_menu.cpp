#include "designer/test_text_menu.h"

namespace huewick {

namespace {

constexpr int kSimulationGroup = 1;
constexpr std::array kDeficiencies{VisionDeficiency::Protanopia, VisionDeficiency::Deuteranopia,
                                   VisionDeficiency::Tritanopia, VisionDeficiency::Achromatopsia};

}  // namespace

std::string VisionDeficiencyName(VisionDeficiency deficiency) {
    switch (deficiency) {
        case VisionDeficiency::Protanopia:
            return "Protanopia";
        case VisionDeficiency::Deuteranopia:
            return "Deuteranopia";
        case VisionDeficiency::Tritanopia:
            return "Tritanopia";
        case VisionDeficiency::Achromatopsia:
            return "Achromatopsia";
    }
    return {};
}

TestTextMenu::TestTextMenu() {
    static_assert(kDeficiencies.size() == std::tuple_size_v<decltype(deficiencies_)>);
    Menu.Items.Add(Simulate);
    none_.SetRadioItem(true, kSimulationGroup);
    none_.OnClick = [this] {
        if (OnSimulationChosen) OnSimulationChosen(std::nullopt);
    };
    Simulate.Add(none_);
    for (std::size_t i = 0; i < kDeficiencies.size(); ++i) {
        const VisionDeficiency deficiency = kDeficiencies[i];
        tk::MenuItem& entry = deficiencies_[i];
        entry.SetCaption(VisionDeficiencyName(deficiency));
        entry.SetRadioItem(true, kSimulationGroup);
        entry.OnClick = [this, deficiency] {
            if (OnSimulationChosen) OnSimulationChosen(deficiency);
        };
        Simulate.Add(entry);
    }
    ShowSimulation(std::nullopt);
}

void TestTextMenu::ShowSimulation(std::optional<VisionDeficiency> deficiency) {
    if (!deficiency) {
        none_.SetChecked(true);
        return;
    }
    for (std::size_t i = 0; i < kDeficiencies.size(); ++i)
        if (kDeficiencies[i] == *deficiency) deficiencies_[i].SetChecked(true);
}

}  // namespace huewick
