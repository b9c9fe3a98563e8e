#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "fixture.h"
#include "info/info_window.h"
#include "toolkit/drawing/region.h"

namespace huewick::testing {
namespace {

using tk::HeadlessBackend;

constexpr const char* kMailLink = "mailto:huewick@example.org";
constexpr const char* kWebLink = "https://huewick.example.org/";

class InfoTest : public ProgramTest {
protected:
    TForm3& info() { return *Form3; }

    // Presses "About" and runs `script` while the Info window is modal; the script's clicks end with
    // "Close". Returns whether the window was still modal when "Close" was due.
    bool WhileAboutIsOpen(const std::function<void(TForm3&)>& script) {
        bool stillModal = false;
        backend.whileModal = [&](tk::Form& modal) {
            ASSERT_EQ(&modal, Form3);
            script(info());
            stillModal = info().Visible() && info().Modal();
            Click(info().SpeedButton1);
            EXPECT_FALSE(info().Visible());
        };
        Click(main().SpeedButton8);
        return stillModal;
    }
};

TEST_F(InfoTest, AboutShowsTheCentredWindowModallyUntilClose) {
    EXPECT_FALSE(info().Visible());
    int scripts = 0;
    EXPECT_TRUE(WhileAboutIsOpen([&](TForm3& f) {
        ++scripts;
        EXPECT_TRUE(f.Active());
        EXPECT_TRUE(f.Borderless());
        EXPECT_EQ(f.BoundsRect(), tk::Rect::FromBounds((1920 - 302) / 2, (1080 - 217) / 2, 302, 217));
    }));
    EXPECT_EQ(scripts, 1);
    EXPECT_FALSE(info().Visible());
    EXPECT_FALSE(info().Modal());
    EXPECT_TRUE(main().Visible());
}

TEST_F(InfoTest, ShowsTheProgramsNameVersionAuthorAndLinks) {
    TForm3& f = info();
    EXPECT_EQ(f.Label6.Caption(), "Huewick");
    EXPECT_EQ(f.Label6.GetFont().name, "Arial Black");
    EXPECT_FALSE(f.Label7.Caption().empty());
    EXPECT_EQ(f.Label8.Caption(), "Huewick developers, Czech Republic");
    for (const tk::Label* link : {&f.Label9, &f.Label1}) {
        EXPECT_EQ(link->GetFont().colour, tk::kBlue);
        EXPECT_TRUE(link->GetFont().underline);
    }

    // As drawn: the black window, the white panel and the white "Close" on black below it.
    const tk::Bitmap shot = HeadlessBackend::Render(f);
    EXPECT_EQ(shot.Pixel(8, 100), tk::kBlack);
    EXPECT_EQ(shot.Pixel(150, 100), tk::kWhite);
    EXPECT_EQ(shot.Pixel(150, 192), tk::kBlack);  // the panel's outline
    int whiteInClose = 0;
    for (int y = 196; y < 214; ++y)
        for (int x = 72; x < 233; ++x) whiteInClose += shot.Pixel(x, y) == tk::kWhite ? 1 : 0;
    EXPECT_GT(whiteInClose, 0);
}

TEST_F(InfoTest, ALinkClickHandsExactlyItsCaptionToTheShellAndStaysModal) {
    struct Case {
        tk::Label TForm3::*link;
        const char* caption;
    };
    for (const Case c : {Case{&TForm3::Label9, kMailLink}, Case{&TForm3::Label1, kWebLink}}) {
        backend.shellLog.clear();
        EXPECT_TRUE(WhileAboutIsOpen([&](TForm3& f) {
            EXPECT_EQ((f.*c.link).Caption(), c.caption);
            Click(f.*c.link);
            EXPECT_EQ(backend.shellLog, std::vector<std::string>{c.caption});
        })) << c.caption;
        EXPECT_EQ(backend.shellLog, std::vector<std::string>{c.caption});
    }
}

TEST_F(InfoTest, CloseAndLinksTakeTheMainWindowsHandCursor) {
    const int hand = main().SpeedButton6.Cursor();
    ASSERT_NE(hand, tk::cursor::Default);
    EXPECT_EQ(info().SpeedButton1.Cursor(), hand);
    WhileAboutIsOpen([&](TForm3& f) {
        for (tk::Label* link : {&f.Label9, &f.Label1}) {
            EXPECT_EQ(link->Cursor(), tk::cursor::HandPoint);
            Move(*link, {2, 2});
            EXPECT_EQ(link->Cursor(), hand);
            EXPECT_EQ(tk::CursorAt(f, CentreInParent(*link)), hand);
        }
    });
}

TEST_F(InfoTest, RoundedOutlineDropsCornerClicksAndServesEveryShowing) {
    const tk::Region designed = tk::Region::RoundRect({0, 0, 303, 218}, {70, 70});
    for (int showing = 0; showing < 2; ++showing) {
        WhileAboutIsOpen([&](TForm3& f) {
            ASSERT_TRUE(f.GetRegion().has_value());
            EXPECT_EQ(*f.GetRegion(), designed);
            ASSERT_TRUE(f.Mask().has_value());
            struct Case {
                tk::Point at;
                bool inside;
            };
            for (const Case c : {Case{{0, 0}, false}, Case{{301, 0}, false}, Case{{0, 216}, false},
                                 Case{{301, 216}, false}, Case{{35, 0}, true}, Case{{0, 108}, true},
                                 Case{{301, 108}, true}, Case{{151, 216}, true}}) {
                EXPECT_EQ(f.Mask()->Contains(c.at), c.inside) << c.at.x << "," << c.at.y;
            }

            std::vector<tk::Point> reached;
            f.OnMouseDown = [&](tk::MouseButton, tk::ShiftState, int x, int y) { reached.push_back({x, y}); };
            for (const tk::Point p : {tk::Point{2, 2}, tk::Point{299, 214}, tk::Point{5, 100}}) {
                tk::MouseDown(f, tk::MouseButton::Right, {}, p);
            }
            f.OnMouseDown = nullptr;
            EXPECT_EQ(reached, (std::vector<tk::Point>{{5, 100}}));
        });
    }
}

TEST_F(InfoTest, WhileModalTheMainWindowIgnoresInput) {
    WhileAboutIsOpen([&](TForm3&) {
        Click(main().SpeedButton7);
        Click(main().BG11);
    });
    EXPECT_TRUE(main().SpeedButton6.Down());
    EXPECT_TRUE(backend.clipboard.empty());
    Click(main().SpeedButton7);
    EXPECT_TRUE(main().SpeedButton7.Down());
}

}  // namespace
}  // namespace huewick::testing
