#include "screen_checks.h"

#include <array>
#include <initializer_list>
#include <string_view>

#include "colour/colour_code.h"
#include "designer/magnifier_geometry.h"
#include "designer/main_window.h"
#include "info/info_window.h"
#include "picker/picker_window.h"
#include "reentry_monitor.h"
#include "rulers/horizontal_ruler.h"
#include "rulers/ruler_regions.h"
#include "rulers/ruler_scale.h"
#include "rulers/vertical_ruler.h"
#include "toolkit/dispatch.h"
#include "toolkit/drawing/region.h"

namespace huewick::soak {

namespace {

constexpr int kCompactHeight = 75;  // the main window is 75 or 152 high
constexpr int kExpandedHeight = 152;
constexpr int kNormalWidth = 456;  // and 456 or 550 wide, 550 exactly while the magnifier runs
constexpr int kWidenedWidth = 550;
constexpr int kHorizontalMinimumWidth = 30;
constexpr int kHorizontalHeight = 42;       // the horizontal ruler's height never changes
constexpr int kHorizontalPosts = 30;        // its readout spans Width - 30
constexpr int kHorizontalLabelWidth = 100;  // narrower, the readout may move into the hint
constexpr int kVerticalWidth = 40;
constexpr int kVerticalMinimumHeight = 34;
constexpr int kVerticalArms = 34;  // its readout spans Height - 34
constexpr const char* kResizeHint = "Resize window";
constexpr const char* kMoveHint = "Move window";
constexpr int kPipetteCursor = 1;  // the program's two cursors
constexpr int kHandCursor = 2;
constexpr tk::Size kInfoCorner{70, 70};  // the Info window's region, set once from its size
constexpr const char* kWebSafePairs[] = {"00", "33", "66", "99", "CC", "FF"};

using Result = std::optional<Broken>;

// The text in double quotes, as the reports show texts.
[[nodiscard]] std::string Q(std::string_view text) { return "\"" + std::string(text) + "\""; }

// The broken rule `check`, with what the windows show instead.
[[nodiscard]] Result Fail(std::string check, std::string detail) {
    return Broken{std::move(check), std::move(detail)};
}

// Whether the text is "#" and six upper-case hexadecimal digits.
[[nodiscard]] bool IsColourCode(std::string_view text) {
    if (text.size() != 7 || text[0] != '#') return false;
    return text.substr(1).find_first_not_of("0123456789ABCDEF") == std::string_view::npos;
}

// Whether the text is a colour code whose every pair is one of the six web-safe values.
[[nodiscard]] bool IsWebSafeCode(std::string_view text) {
    if (!IsColourCode(text)) return false;
    for (std::size_t i = 1; i < 7; i += 2) {
        bool safe = false;
        for (const char* pair : kWebSafePairs) safe = safe || text.substr(i, 2) == pair;
        if (!safe) return false;
    }
    return true;
}

// One colour's three bars, its swatch and its code box.
struct ColourSet {
    const char* name;
    std::array<const tk::ScrollBar*, 3> bars;
    std::array<const char*, 3> barNames;
    const tk::Shape& swatch;
    const tk::Edit& code;
    const char* codeName;
};

// The background colour's set, then the foreground colour's.
[[nodiscard]] std::array<ColourSet, 2> ColourSets(const TForm1& f) {
    return {ColourSet{"background",
                      {&f.ScrollBar1, &f.ScrollBar2, &f.ScrollBar3},
                      {"ScrollBar1", "ScrollBar2", "ScrollBar3"},
                      f.BG11,
                      f.Edit1,
                      "Edit1"},
            ColourSet{"foreground",
                      {&f.ScrollBar4, &f.ScrollBar5, &f.ScrollBar6},
                      {"ScrollBar4", "ScrollBar5", "ScrollBar6"},
                      f.FG11,
                      f.Edit2,
                      "Edit2"}};
}

// One mode button is down, and exactly the bars of its colour are visible.
[[nodiscard]] Result ColourMode(const TForm1& f) {
    if (f.SpeedButton6.Down() == f.SpeedButton7.Down())
        return Fail("colour mode", std::string("SpeedButton6 and SpeedButton7 are both ") +
                                       (f.SpeedButton6.Down() ? "down" : "up"));
    const auto sets = ColourSets(f);
    const std::size_t active = f.SpeedButton6.Down() ? 0 : 1;
    for (std::size_t s = 0; s < sets.size(); ++s)
        for (std::size_t i = 0; i < 3; ++i)
            if (sets[s].bars[i]->Visible() != (s == active))
                return Fail("colour mode", std::string(sets[s].barNames[i]) +
                                               (s == active ? " is hidden" : " is visible") + " while the " +
                                               sets[active].name + " colour is edited");
    return {};
}

// Each colour's code box is a code and, like its swatch, shows the colour its bars stand at.
[[nodiscard]] Result ColourDisplays(const TForm1& f) {
    for (const ColourSet& set : ColourSets(f)) {
        if (!IsColourCode(set.code.Text()))
            return Fail("colour codes", std::string(set.codeName) + " shows " + Q(set.code.Text()) +
                                            ", not # and six upper-case hexadecimal digits");
        std::array<int, 3> p{};
        for (std::size_t i = 0; i < 3; ++i) {
            p[i] = set.bars[i]->Position();
            if (p[i] < 0 || p[i] > 255)
                return Fail("colour bars", std::string(set.barNames[i]) + " is at " + std::to_string(p[i]));
        }
        const std::string code = ColourCode(p[0], p[1], p[2]);
        if (set.code.Text() != code)
            return Fail("colour codes", std::string(set.codeName) + " shows " + Q(set.code.Text()) +
                                            " but the " + set.name + " bars stand at " + code);
        if (set.swatch.BrushColour() != tk::Rgb(p[0], p[1], p[2]))
            return Fail("swatches", std::string("the ") + set.name + " swatch shows colour value " +
                                        SixDigitColourText(set.swatch.BrushColour()) +
                                        " but its bars stand at " + code);
    }
    return {};
}

// The value labels show the visible bars' positions in decimal, without leading zeros.
[[nodiscard]] Result ValueLabels(const TForm1& f) {
    const ColourSet set = ColourSets(f)[f.SpeedButton6.Down() ? 0 : 1];
    const std::array<const tk::Label*, 3> labels{&f.Label7, &f.Label8, &f.Label9};
    const std::array<const char*, 3> names{"Label7", "Label8", "Label9"};
    for (std::size_t i = 0; i < 3; ++i) {
        const std::string expected = std::to_string(set.bars[i]->Position());
        if (labels[i]->Caption() != expected)
            return Fail("value labels", std::string(names[i]) + " shows " + Q(labels[i]->Caption()) +
                                            " but " + set.barNames[i] + " is at " + expected);
    }
    return {};
}

// The test text is in the foreground colour on the background colour, in the font last chosen.
[[nodiscard]] Result TestText(const TForm1& f, const tk::Font& chosen) {
    const tk::Font& font = f.Memo1.GetFont();
    if (f.Memo1.Colour() != f.BG11.BrushColour())
        return Fail("test text", "Memo1's ground is colour value " + SixDigitColourText(f.Memo1.Colour()) +
                                     ", the background swatch " + SixDigitColourText(f.BG11.BrushColour()));
    if (font.colour != f.FG11.BrushColour())
        return Fail("test text", "Memo1's text is colour value " + SixDigitColourText(font.colour) +
                                     ", the foreground swatch " + SixDigitColourText(f.FG11.BrushColour()));
    if (font.name != chosen.name || font.height != chosen.height || font.bold != chosen.bold ||
        font.italic != chosen.italic || font.underline != chosen.underline ||
        font.strikeOut != chosen.strikeOut)
        return Fail("test text", "Memo1's font is " + Q(font.name) + " " + std::to_string(font.height) +
                                     ", not the last confirmed " + Q(chosen.name) + " " +
                                     std::to_string(chosen.height) + " in the same style");
    return {};
}

// The palette's hover label is empty, as at start-up, or a web-safe code.
[[nodiscard]] Result HoverLabel(const TForm1& f, const std::string& atStart) {
    const std::string& text = f.edit3.Caption();
    if (text.empty() || text == atStart || IsWebSafeCode(text)) return {};
    return Fail("hover label", "edit3 shows " + Q(text) + ", not a web-safe colour code");
}

// The main window has one of its four sizes, the magnifier runs exactly while it is widened,
// and the program ends only through its Exit button.
[[nodiscard]] Result MainFrame(const TForm1& f, const tk::HeadlessBackend& backend) {
    if (f.Height() != kCompactHeight && f.Height() != kExpandedHeight)
        return Fail("main window size", "Form1 is " + std::to_string(f.Height()) + " high");
    if (f.Width() != kNormalWidth && f.Width() != kWidenedWidth)
        return Fail("main window size", "Form1 is " + std::to_string(f.Width()) + " wide");
    if (f.Timer1.Enabled() != (f.Width() == kWidenedWidth))
        return Fail("magnifier", std::string("Timer1 is ") + (f.Timer1.Enabled() ? "on" : "off") +
                                     " while Form1 is " + std::to_string(f.Width()) + " wide");
    if (backend.quitRequested) return Fail("program end", "the message loop was told to quit");
    if (backend.exitCode && *backend.exitCode != 1)
        return Fail("program end", "the program ended with exit code " + std::to_string(*backend.exitCode));
    return {};
}

// After a tick: the frame, and the pointer's own pixel in the middle of the enlarged square.
[[nodiscard]] Result Magnifier(const TForm1& f, const tk::HeadlessBackend& backend) {
    if (!f.Timer1.Enabled()) return {};
    const MagnifierGeometry g = MagnifierFor(backend.pointer, f.Height());
    const tk::Bitmap& surface = tk::HeadlessBackend::DirectSurface(f);
    for (const MagnifierLine& line : g.frame)
        if (surface.Pixel(line.from.x, line.from.y) != tk::kBlack)
            return Fail("magnifier", "no frame at " + std::to_string(line.from.x) + "," +
                                         std::to_string(line.from.y) + " after a tick");
    // 55% across and down the square lies inside the block of the square's pixel 5, 5.
    const tk::Rect& d = g.destination;
    const tk::Point middle{d.left + d.Width() * 11 / 20, d.top + d.Height() * 11 / 20};
    const tk::ColourValue under = backend.screen.Pixel(backend.pointer.x, backend.pointer.y);
    if (surface.Pixel(middle.x, middle.y) != under)
        return Fail("magnifier", "the square shows colour value " +
                                     SixDigitColourText(surface.Pixel(middle.x, middle.y)) +
                                     " in its middle, the pointer is over " + SixDigitColourText(under));
    return {};
}

// An open picker covers the whole screen.
[[nodiscard]] Result Picker(const TForm2& picker, const tk::HeadlessBackend& backend) {
    const tk::Rect screen = backend.screen.Bounds();
    if (picker.Visible() && picker.BoundsRect() != screen)
        return Fail("picker", "Form2 is open at " + std::to_string(picker.Left()) + "," +
                                  std::to_string(picker.Top()) + " " + std::to_string(picker.Width()) + "x" +
                                  std::to_string(picker.Height()) + ", not over the whole screen");
    return {};
}

// The caption of the one checked unit item, or nothing when not exactly one is checked.
[[nodiscard]] std::optional<std::string> CheckedUnit(std::initializer_list<const tk::MenuItem*> items) {
    std::optional<std::string> checked;
    int count = 0;
    for (const tk::MenuItem* item : items)
        if (item->Checked()) {
            ++count;
            checked = item->Caption();
        }
    return count == 1 ? checked : std::nullopt;
}

// The scale of a ruler whose checked unit is `unit`, measuring `span` pixels.
[[nodiscard]] RulerScale ScaleFor(RulerCaptions captions, const std::string& unit, int pixelsPerInch,
                                  int span) {
    RulerScale scale(std::move(captions));
    scale.ChooseUnit(unit);
    scale.ResolveUnit(pixelsPerInch);
    scale.Measure(span);
    return scale;
}

// The ruler keeps its height and minimum width, and once shown reads out its span in the
// checked unit: in the label from 100 wide, otherwise in the resize post's hint.
[[nodiscard]] Result HorizontalRuler(const THorizontalni& h, bool activated) {
    if (h.Width() < kHorizontalMinimumWidth)
        return Fail("horizontal ruler size", "Horizontalni is " + std::to_string(h.Width()) + " wide");
    if (h.Height() != kHorizontalHeight)
        return Fail("horizontal ruler size", "Horizontalni is " + std::to_string(h.Height()) + " high");
    const auto unit = CheckedUnit({&h.Pixel1, &h.Centimeter1, &h.Milimeter1, &h.Inch1});
    if (!unit) return Fail("ruler units", "Horizontalni has not exactly one unit checked");
    if (!activated) return {};
    const RulerScale scale =
        ScaleFor(HorizontalRulerCaptions(), *unit, h.PixelsPerInch(), h.Width() - kHorizontalPosts);
    if (h.Panel2.Hint() != kMoveHint)
        return Fail("horizontal ruler readout", "Panel2's hint is " + Q(h.Panel2.Hint()));
    const std::string& label = h.Label1.Caption();
    const bool wide = h.Width() >= kHorizontalLabelWidth;
    const std::string hint = wide ? kResizeHint : scale.ResizeHintText();
    if (label != scale.ReadoutText() && (wide || !label.empty()))
        return Fail("horizontal ruler readout", "Label1 reads " + Q(label) + " at width " +
                                                    std::to_string(h.Width()) + " in " + *unit + ", not " +
                                                    Q(scale.ReadoutText()));
    if (h.Panel1.Hint() != hint)
        return Fail("horizontal ruler readout", "Panel1's hint is " + Q(h.Panel1.Hint()) + " at width " +
                                                    std::to_string(h.Width()) + ", not " + Q(hint));
    return {};
}

// The ruler keeps its width and minimum height, and once shown reads out its span in the
// checked unit in its resize picture's hint.
[[nodiscard]] Result VerticalRuler(const Tvertikalni& v, bool activated) {
    if (v.Width() != kVerticalWidth)
        return Fail("vertical ruler size", "vertikalni is " + std::to_string(v.Width()) + " wide");
    if (v.Height() < kVerticalMinimumHeight)
        return Fail("vertical ruler size", "vertikalni is " + std::to_string(v.Height()) + " high");
    const auto unit = CheckedUnit({&v.Pixel1, &v.Centimeter1, &v.Milimeter1, &v.Inch1});
    if (!unit) return Fail("ruler units", "vertikalni has not exactly one unit checked");
    if (!activated) return {};
    const std::string hint =
        ScaleFor(VerticalRulerCaptions(), *unit, v.PixelsPerInch(), v.Height() - kVerticalArms)
            .ResizeHintText();
    if (v.Image2.Hint() != hint)
        return Fail("vertical ruler readout", "Image2's hint is " + Q(v.Image2.Hint()) + " at height " +
                                                  std::to_string(v.Height()) + ", not " + Q(hint));
    return {};
}

// Each ruler's region is its outline for its current size; the Info window's is the rounded
// rectangle one pixel beyond its size.
[[nodiscard]] Result WindowShapes(const THorizontalni& h, const Tvertikalni& v, const TForm3& info) {
    struct Shape {
        const tk::Form& form;
        const char* name;
        tk::Region region;
    };
    for (const Shape& s :
         {Shape{h, "Horizontalni", tk::Region::Polygon(HorizontalRulerPolygon(h.Width(), h.Height()))},
          Shape{v, "vertikalni", tk::Region::Polygon(VerticalRulerPolygon(v.Width(), v.Height()))},
          Shape{info, "Form3",
                tk::Region::RoundRect({0, 0, info.Width() + 1, info.Height() + 1}, kInfoCorner)}}) {
        const auto& mask = s.form.Mask();
        if (s.form.GetRegion() != s.region || !mask || mask->Width() != s.form.Width() ||
            mask->Height() != s.form.Height())
            return Fail("window shapes", std::string(s.name) + "'s region is not its outline for " +
                                             std::to_string(s.form.Width()) + "x" +
                                             std::to_string(s.form.Height()));
    }
    return {};
}

// The Info window is only ever open modally.
[[nodiscard]] Result InfoWindow(const TForm3& info) {
    if (info.Visible() && !info.Modal()) return Fail("info window", "Form3 is open but not modal");
    return {};
}

// No hidden window keeps the mouse capture, whose release could never come.
[[nodiscard]] Result Capture() {
    tk::Control* capture = tk::CaptureControl();
    if (capture && !capture->OwnerForm()->Visible())
        return Fail("capture", "a control of a hidden window holds the mouse capture");
    return {};
}

}  // namespace

ScreenChecks::ScreenChecks(const tk::HeadlessBackend& backend, const ReentryMonitor& monitor)
    : backend_(backend), monitor_(monitor), hoverLabelAtStart_(Form1->edit3.Caption()) {
    const TForm1& f = *Form1;
    const auto rule = [&](const tk::Control& c, std::string name, int later) {
        cursorRules_.push_back({&c, std::move(name), c.Cursor(), later});
    };
    const auto hand = [&](const tk::Control& c, std::string name) {
        cursorRules_.push_back({&c, std::move(name), kHandCursor, kHandCursor});
    };
    for (const auto& [button, name] : std::initializer_list<std::pair<const tk::Control*, const char*>>{
             {&f.SpeedButton1, "SpeedButton1"},
             {&f.SpeedButton2, "SpeedButton2"},
             {&f.SpeedButton3, "SpeedButton3"},
             {&f.SpeedButton4, "SpeedButton4"},
             {&f.SpeedButton5, "SpeedButton5"},
             {&f.SpeedButton6, "SpeedButton6"},
             {&f.SpeedButton7, "SpeedButton7"},
             {&f.SpeedButton8, "SpeedButton8"},
             {&f.SpeedButton9, "SpeedButton9"},
             {&f.SpeedButton10, "SpeedButton10"},
             {&f.ScrollBar1, "ScrollBar1"},
             {&f.ScrollBar2, "ScrollBar2"},
             {&f.ScrollBar3, "ScrollBar3"},
             {&f.ScrollBar4, "ScrollBar4"},
             {&f.ScrollBar5, "ScrollBar5"},
             {&f.ScrollBar6, "ScrollBar6"}})
        hand(*button, std::string("Form1.") + name);
    hand(Horizontalni->Image1, "Horizontalni.Image1");
    hand(Horizontalni->Image2, "Horizontalni.Image2");
    hand(vertikalni->Image1, "vertikalni.Image1");
    hand(vertikalni->Image2, "vertikalni.Image2");
    hand(Form3->SpeedButton1, "Form3.SpeedButton1");
    rule(f.BG11, "Form1.BG11", kPipetteCursor);
    rule(f.FG11, "Form1.FG11", kPipetteCursor);
    rule(f.Image4, "Form1.Image4", kPipetteCursor);
    rule(Form2->Image1, "Form2.Image1", kPipetteCursor);
    rule(Form3->Label9, "Form3.Label9", kHandCursor);
    rule(Form3->Label1, "Form3.Label1", kHandCursor);
}

ScreenChecks::Before ScreenChecks::Take() const {
    return {monitor_.Calls(&Form1->BG11.OnMouseDown), monitor_.Calls(&Form1->FG11.OnMouseDown),
            backend_.shellLog.size()};
}

std::optional<Broken> ScreenChecks::After(const Before& before, const tk::Font& testTextFont,
                                          bool ticked) const {
    const TForm1& f = *Form1;
    if (ticked)
        if (Result broken = Magnifier(f, backend_)) return broken;
    for (Result broken : {ColourMode(f), ColourDisplays(f), ValueLabels(f), TestText(f, testTextFont),
                          HoverLabel(f, hoverLabelAtStart_), MainFrame(f, backend_), Picker(*Form2, backend_),
                          HorizontalRuler(*Horizontalni, monitor_.Calls(&Horizontalni->OnActivate) > 0),
                          VerticalRuler(*vertikalni, monitor_.Calls(&vertikalni->OnActivate) > 0),
                          WindowShapes(*Horizontalni, *vertikalni, *Form3), InfoWindow(*Form3), Capture(),
                          Cursors(), Clipboard(before), Shell(before)})
        if (broken) return broken;
    return {};
}

Result ScreenChecks::Cursors() const {
    for (const CursorRule& rule : cursorRules_) {
        const int cursor = rule.control->Cursor();
        if (cursor != rule.atStart && cursor != rule.later)
            return Fail("cursors", rule.name + " shows cursor " + std::to_string(cursor));
    }
    return {};
}

Result ScreenChecks::Clipboard(const Before& before) const {
    const TForm1& f = *Form1;
    const bool bg = monitor_.Calls(&f.BG11.OnMouseDown) > before.bgSwatchPresses;
    const bool fg = monitor_.Calls(&f.FG11.OnMouseDown) > before.fgSwatchPresses;
    if (!bg && !fg) return {};
    const tk::Edit& code = bg ? f.Edit1 : f.Edit2;
    if (backend_.clipboard == code.Text()) return {};
    return Fail("clipboard", std::string("a press on ") + (bg ? "BG11" : "FG11") + " left " +
                                 Q(backend_.clipboard) + " on the clipboard, not " + Q(code.Text()));
}

Result ScreenChecks::Shell(const Before& before) const {
    for (std::size_t i = before.shellOpened; i < backend_.shellLog.size(); ++i) {
        const std::string& opened = backend_.shellLog[i];
        if (opened != Form3->Label9.Caption() && opened != Form3->Label1.Caption())
            return Fail("shell", "the shell was asked to open " + Q(opened));
    }
    return {};
}

}  // namespace huewick::soak
