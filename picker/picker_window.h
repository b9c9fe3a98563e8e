#pragma once

#include <functional>
#include <string>

#include "colour/colour_code.h"
#include "colour/sample_average.h"
#include "toolkit/controls/form.h"
#include "toolkit/controls/image.h"
#include "toolkit/controls/shape.h"

namespace huewick {

// How an opening of the picker ended.
enum class PickerEnd {
    Picked,      // a colour was taken
    Cancelled,   // closed without taking one
    NoSnapshot,  // the screen could not be read, and the picker has said why
};

// The screen colour picker: covers the screen with a frozen snapshot of it and hands the colour of
// the pixel clicked with the left button (or chosen with the keys) to the main window's active
// colour.
class TForm2 : public tk::Form {
public:
    TForm2();
    ~TForm2() override;

    // Handlers.
    void FormCreate();
    void FormActivate();
    void FormClose(tk::CloseAction& action);
    void Image1MouseMove(tk::ShiftState shift, int x, int y);
    void Image1MouseDown(tk::MouseButton button, tk::ShiftState shift, int x, int y);
    void Shape1MouseMove(tk::ShiftState shift, int x, int y);
    // The keyboard's way through the picker: arrows move the pointer, Enter or Space pick, Escape cancels.
    void FormKeyDown(int key, tk::ShiftState shift);

    // Runs as the picker closes, after the main window has taken the colour, for a caller that opened
    // the picker on its own; `colour` is the colour taken when `end` is Picked.
    std::function<void(PickerEnd end, Channels colour)> OnPickerEnd;

    tk::Image Image1;  // the frozen snapshot of the screen, covering it; a press picks from it
    tk::Shape Shape2;  // the outline around the sampled square while more than one pixel is sampled:
    tk::Shape Shape3;  // three frames, black, white and black from the outside in; they take no clicks
    tk::Shape Shape4;
    tk::Shape Shape1;  // the swatch in the corner showing the pixel under the pointer, or the average
                       // of the sampled square around it

private:
    void BuildLayout();
    void BindEvents();
    // Copies the whole desktop into the snapshot; returns where the desktop lies.
    tk::Rect TakeSnapshot();
    // Gives the snapshot's memory back.
    void ReleaseSnapshot();
    // Whether the picker shows its snapshot: before that (while the desktop is asked for it) a press or
    // a key has nothing to pick from.
    [[nodiscard]] bool SnapshotShown() const;
    // Puts the swatch where a monitor shows it.
    void PlaceSwatch();
    // Tells the user why there is no snapshot: on standard error, and in the hint of the main window's
    // picker button, where the pointer is.
    void SayWhyNoSnapshot(const std::string& reason);
    // The logical point of the window under the pointer's hot spot.
    [[nodiscard]] tk::Point PointerInClient() const;
    // Samples one pixel, 3 x 3 or 5 x 5 from now on, and remembers that for the next run.
    void ChooseSample(SampleSize size);
    // The colour sampled around the snapshot's pixel `pixel`.
    [[nodiscard]] tk::ColourValue SampleAt(tk::Point pixel) const;
    // Puts the outline around the square sampled at the screen pixel `pixel`, or hides it.
    void ShowSampleOutline(tk::Point pixel);
};

// The program-wide picker.
extern TForm2* Form2;

}  // namespace huewick
