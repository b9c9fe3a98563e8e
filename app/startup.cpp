#include "app/startup.h"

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

int RunProgram(tk::Backend& backend) {
    tk::Application application(backend, &resources::Find);
    CreateMainWindow(application);
    // The user sees the main window while the hidden ones are made. They all exist before the
    // message loop takes any input, so no handler finds one missing.
    application.ShowMainForm();
    CreateHiddenWindows(application);
    application.Run();
    return 0;
}

}  // namespace huewick
