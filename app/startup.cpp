#include "app/startup.h"

#include "designer/Unit1.h"
#include "resources/resources.h"

namespace huewick {

void CreateWindows(tk::Application& application) {
    application.SetTitle("Huewick");
    application.CreateForm(Form1);
}

int RunProgram(tk::Backend& backend) {
    tk::Application application(backend, &resources::Find);
    CreateWindows(application);
    application.Run();
    return 0;
}

}  // namespace huewick
