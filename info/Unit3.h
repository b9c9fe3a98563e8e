#pragma once

#include "toolkit/form.h"
#include "toolkit/label.h"
#include "toolkit/shape.h"
#include "toolkit/speed_button.h"

namespace huewick {

// The Info window: the program's name, version and author and two links handed to the shell,
// shown modally from the main window's toolbar.
class TForm3 : public tk::Form {
public:
    TForm3();

    // Handlers. Both link labels share the link handlers, which act on the label that raised them.
    void FormCreate();
    void SpeedButton1Click();
    void Label1Click(const tk::Label& sender);
    void Label1MouseMove(tk::Label& sender, tk::ShiftState shift, int x, int y);

    tk::Shape Shape2;
    tk::Label Label2, Label6;
    tk::Label Label3, Label7;
    tk::Label Label4, Label8;
    tk::Label Label5, Label9;
    tk::Label Label10, Label1;
    tk::SpeedButton SpeedButton1;

private:
    void BuildLayout();
    void BindEvents();
};

// The program-wide Info window.
extern TForm3* Form3;

}  // namespace huewick
