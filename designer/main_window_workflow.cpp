// The main window's colour workflow: colours typed in the code boxes, the recent colours and what a
// swatch press copies, kept between runs, and the test text as seen with a colour-vision deficiency.

#include <string>

#include "colour/colour_parse.h"
#include "colour/contrast.h"
#include "colour/recent_colours_file.h"
#include "colour/vision_simulation.h"
#include "designer/main_window.h"
#include "designer/recent_colour_store.h"
#include "designer/settings_store.h"
#include "toolkit/application.h"

namespace huewick {

namespace {

// Module state of the main window's workflow.
RecentColourStore Recent;
SettingsStore StoredSettings;
std::optional<ColourFormat> SwatchFormat;    // none: a swatch press copies its code box's text
// Unlike SwatchFormat, this is not written to the settings, so each run starts without a
// simulation.
std::optional<VisionDeficiency> Simulation;  // how the test text's colours are seen; none: as they are

constexpr std::string_view kSwatchFormatKey = "swatch-copies";
constexpr std::string_view kCodeBoxText = "code-box";

}  // namespace

// Replaces whatever an earlier window left in these module variables, without reading the files;
// LoadWorkflowState does that later.
void TForm1::ForgetWorkflowState() {
    Recent = RecentColourStore();
    StoredSettings = SettingsStore();
    SwatchFormat.reset();
    Simulation.reset();
}

void TForm1::LoadWorkflowState() {
    Recent = RecentColourStore(DefaultRecentColoursPath());
    Recent.Load();
    ShowRecentColours();
    StoredSettings = SettingsStore(DefaultSettingsPath());
    StoredSettings.Load();
    SwatchFormat = ColourFormatNamed(StoredSettings.Value(kSwatchFormatKey).value_or(""));
    // Both menus show the one shared choice, so they are updated together.
    BgCodeMenu.ShowSwatchFormat(SwatchFormat);
    FgCodeMenu.ShowSwatchFormat(SwatchFormat);
}

void TForm1::BindWorkflowEvents() {
    Edit1.OnKeyDown = [this](int key, tk::ShiftState shift) { Edit1KeyDown(key, shift); };
    Edit2.OnKeyDown = [this](int key, tk::ShiftState shift) { Edit2KeyDown(key, shift); };
    BgCodeMenu.OnRecentChosen = [this](Channels colour) { SetCodeBoxColour(true, colour); };
    FgCodeMenu.OnRecentChosen = [this](Channels colour) { SetCodeBoxColour(false, colour); };
    // The two boxes share one recent list and one swatch format, so these handlers are the same
    // for both; only a chosen recent colour depends on the box.
    for (CodeBoxMenu* menu : {&BgCodeMenu, &FgCodeMenu}) {
        menu->OnClearRecent = [this] {
            Recent.Clear();
            ShowRecentColours();
        };
        menu->OnCopy = [](const std::string& text) { tk::App().Clipboard().SetText(text); };
        menu->OnSwatchFormatChosen = [this](std::optional<ColourFormat> format) { SetSwatchFormat(format); };
    }
    Memo1Menu.OnSimulationChosen = [this](std::optional<VisionDeficiency> deficiency) {
        SetSimulation(deficiency);
    };
}

void TForm1::ShowTestTextContrast() {
    const tk::Font& font = Memo1.GetFont();
    // Measures the colours as the memo shows them, so under a simulation the figures describe the
    // simulated pair, and the hint then starts with the deficiency's name.
    const std::string summary =
        ContrastSummaryWithNonText(font.colour, Memo1.Colour(), font.height, font.bold);
    Memo1.SetHint(Simulation ? VisionDeficiencyName(*Simulation) + ": " + summary : summary);
}

tk::ColourValue TForm1::SeenColour(Channels colour) {
    const Channels seen = Simulation ? SimulateVision(colour, *Simulation) : colour;
    return tk::Rgb(seen.red, seen.green, seen.blue);
}

void TForm1::SetSimulation(std::optional<VisionDeficiency> deficiency) {
    // Set first, because SeenColour reads it in the lines below.
    Simulation = deficiency;
    Memo1Menu.ShowSimulation(deficiency);
    // The swatches show the colours themselves.
    Memo1.SetColour(SeenColour(SplitColourValue(BG11.BrushColour())));
    // The real colour comes from the swatch. The test text's own colour may already be simulated,
    // and converting it again would add one simulation to another.
    SetTestTextColour(SeenColour(SplitColourValue(FG11.BrushColour())));
    ShowTestTextContrast();
}

void TForm1::NoteRecentColour(Channels colour) {
    Recent.Add(colour);
    ShowRecentColours();
}

void TForm1::ShowRecentColours() {
    BgCodeMenu.ShowRecent(Recent.Colours());
    FgCodeMenu.ShowRecent(Recent.Colours());
}

void TForm1::SetCodeBoxColour(bool background, Channels colour) {
    // Must come first, as SetActiveColour moves the bars of whichever colour is active.
    ChooseForEditing(background);
    SetActiveColour(colour.red, colour.green, colour.blue);
    // The bars may not have moved (the same colour typed another way): the box shows the code again.
    ApplyScrollBars();
}

void TForm1::TakeTypedColour(tk::Edit& box) {
    const ColourReading reading = ReadColourText(box.Text());
    // Text that cannot be read leaves the colour and the typed text as they are; only the hint
    // explains why.
    if (!reading.colour) {
        box.SetHint(reading.reason);
        return;
    }
    // The box's address tells which colour is meant: Edit1 is the background, any other box the
    // foreground.
    SetCodeBoxColour(&box == &Edit1, reading.colour->colour);
    // Set after the colour, because applying the bars clears the box's hint.
    if (reading.colour->gamutMapped) box.SetHint("outside sRGB: the nearest colour inside is shown");
}

void TForm1::Edit1KeyDown(int key, tk::ShiftState) {
    if (key == tk::vk::Return) TakeTypedColour(Edit1);
}

void TForm1::Edit2KeyDown(int key, tk::ShiftState) {
    if (key == tk::vk::Return) TakeTypedColour(Edit2);
}

void TForm1::CopySwatch(tk::Edit& box, Channels colour) {
    // The colour counts as recent whichever form is copied.
    NoteRecentColour(colour);
    if (SwatchFormat) {
        if (const std::optional<std::string> text = ColourText(colour, *SwatchFormat)) {
            tk::App().Clipboard().SetText(*text);
            return;
        }
    }
    // Reached when no format is chosen or the colour has no text in it. The box's whole content is
    // copied, even typed text not yet taken with Enter.
    box.SelectAll();
    box.CopyToClipboard();
}

void TForm1::SetSwatchFormat(std::optional<ColourFormat> format) {
    SwatchFormat = format;
    BgCodeMenu.ShowSwatchFormat(format);
    FgCodeMenu.ShowSwatchFormat(format);
    // Having no format is stored under a name of its own, so the choice is written in either case.
    StoredSettings.Set(kSwatchFormatKey, format ? ColourFormatName(*format) : kCodeBoxText);
}

}  // namespace huewick
