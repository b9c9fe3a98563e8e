#include "app/startup.h"

#include "app/pick_mode.h"
#include "designer/main_window.h"
#include "info/info_window.h"
#include "picker/picker_window.h"
#include "resources/resources.h"
#include "rulers/horizontal_ruler.h"
#include "rulers/vertical_ruler.h"

namespace huewick {

void CreateMainWindow(tk::Application& application) {
    application.SetTitle("Huewick");
    application.CreateForm(Form1);
}

void CreateHiddenWindows(tk::Application& application) {
    application.CreateForm(Form2);
    application.CreateForm(Horizontalni);
    application.CreateForm(vertikalni);
    application.CreateForm(Form3);
}

void CreateWindows(tk::Application& application) {
    CreateMainWindow(application);
    CreateHiddenWindows(application);
}

void ApplyStartColours(TForm1& form, const CommandLine& options) {
    if (const std::optional<Channels> fg = options.foreground) {
        form.SpeedButton7.Click();
        form.SetActiveColour(fg->red, fg->green, fg->blue);
        form.SpeedButton6.Click();
    }
    if (const std::optional<Channels> bg = options.background)
        form.SetActiveColour(bg->red, bg->green, bg->blue);
}

int RunProgram(tk::Backend& backend, const CommandLine& options) {
    tk::Application application(backend, &resources::Find);
    if (options.mode == StartMode::Pick) {
        // Made as always, since the picker takes its cursor from the main window and gives it the
        // colour; the main window only stays hidden.
        CreateWindows(application);
        Form2->OnPickerEnd = [options](PickerEnd end, Channels colour) { EndPick(options, end, colour); };
        Form2->SetSoleWindow(true);
        Form2->Show();
        application.RunWithoutMainForm();
        return 0;
    }
    CreateMainWindow(application);
    ApplyStartColours(*Form1, options);
    // The user sees the main window while the hidden ones are made. They all exist before the
    // message loop takes any input, so no handler finds one missing.
    application.ShowMainForm();
    CreateHiddenWindows(application);
    application.Run();
    return 0;
}

}  // namespace huewick
