#pragma once

#include "toolkit/controls/form.h"
#include "toolkit/controls/label.h"
#include "toolkit/controls/shape.h"
#include "toolkit/controls/speed_button.h"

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

    tk::Shape Shape2;              // the white rounded panel behind the texts
    tk::Label Label2;              // "Name:"
    tk::Label Label6;              // the program's name
    tk::Label Label3;              // "Version:"
    tk::Label Label7;              // the version
    tk::Label Label4;              // "Author:"
    tk::Label Label8;              // the author and country
    tk::Label Label5;              // "E-mail:"
    tk::Label Label9;              // the e-mail link, handed to the shell on a click
    tk::Label Label10;             // "WWW:"
    tk::Label Label1;              // the web link, handed to the shell on a click
    tk::SpeedButton SpeedButton1;  // Close

private:
    void BuildLayout();
    void BindEvents();
};

// The program-wide Info window.
extern TForm3* Form3;

}  // namespace huewick
