#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "colour/vision_simulation.h"
#include "toolkit/controls/menu.h"

namespace huewick {

// A colour-vision deficiency's name as the menu and the hint write it, as "Protanopia".
[[nodiscard]] std::string VisionDeficiencyName(VisionDeficiency deficiency);

// The entries the test text adds to its context menu: how its colours are seen, simulated.
class TestTextMenu {
public:
    TestTextMenu();
    TestTextMenu(const TestTextMenu&) = delete;
    TestTextMenu& operator=(const TestTextMenu&) = delete;

    // Checks the simulation shown; none: the colours as they are.
    void ShowSimulation(std::optional<VisionDeficiency> deficiency);

    std::function<void(std::optional<VisionDeficiency>)> OnSimulationChosen;

    tk::PopupMenu Menu;
    tk::MenuItem Simulate{"Simulate"};

private:
    tk::MenuItem none_{"None"};
    std::array<tk::MenuItem, 4> deficiencies_;
};

}  // namespace huewick
