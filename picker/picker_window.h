#pragma once

#include <string>

#include "toolkit/controls/form.h"
#include "toolkit/controls/image.h"
#include "toolkit/controls/shape.h"

namespace huewick {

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

    tk::Image Image1;  // the frozen snapshot of the screen, covering it; a press picks from it
    tk::Shape Shape1;  // the swatch in the corner showing the pixel under the pointer

private:
    void BuildLayout();
    void BindEvents();
    // Copies the whole desktop into the snapshot; returns where the desktop lies.
    tk::Rect TakeSnapshot();
    // Puts the swatch where a monitor shows it.
    void PlaceSwatch();
    // Tells the user why there is no snapshot: on standard error, and in the hint of the main window's
    // picker button, where the pointer is.
    void SayWhyNoSnapshot(const std::string& reason);
    // The logical point of the window under the pointer's hot spot.
    [[nodiscard]] tk::Point PointerInClient() const;
};

// The program-wide picker.
extern TForm2* Form2;

}  // namespace huewick
