#include "program_map.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "player.h"

namespace huewick::soak {
namespace {

TEST(ProgramMap, NamesEveryControlOfEveryWindowByItsCodeName) {
    Player player;
    const ProgramMap& map = player.Map();
    ASSERT_EQ(map.Forms().size(), 5u);
    std::vector<std::string> unnamed;
    for (int i = 0; i < static_cast<int>(map.Controls().size()); ++i)
        if (map.ControlName(i).find("control #") != std::string::npos) unnamed.push_back(map.ControlName(i));
    EXPECT_EQ(unnamed, std::vector<std::string>{});
    EXPECT_EQ(map.ControlName(map.ControlIndex(map.Forms()[2])), "Horizontalni");
}

TEST(ProgramMap, OffersTheMenuItemsAUserCanChoose) {
    Player player;
    std::vector<std::string> items;
    for (int i = 0; i < static_cast<int>(player.Map().MenuItems().size()); ++i)
        items.push_back(player.Map().MenuItemName(i));
    EXPECT_EQ(items, (std::vector<std::string>{
                         "Horizontalni menu: Units > Pixel", "Horizontalni menu: Units > Centimetre",
                         "Horizontalni menu: Units > Milimetre", "Horizontalni menu: Units > Inch",
                         "Horizontalni menu: Exit", "vertikalni menu: Units > Pixel",
                         "vertikalni menu: Units > Centimeter", "vertikalni menu: Units > Milimeter",
                         "vertikalni menu: Units > Inch", "vertikalni menu: Exit"}));
}

}  // namespace
}  // namespace huewick::soak
