#include "app/startup.h"

#include "designer/Unit1.h"
#include "info/Unit3.h"
#include "picker/Unit2.h"
#include "resources/resources.h"
#include "rulers/pravitko.h"
#include "rulers/vert.h"

namespace huewick {

void CreateWindows(tk::Application& application) {
    application.SetTitle("Huewick");
    application.CreateForm(Form1);
    application.CreateForm(Form2);
    application.CreateForm(Horizontalni);
    application.CreateForm(vertikalni);
    application.CreateForm(Form3);
}

int RunProgram(tk::Backend& backend) {
    tk::Application application(backend, &resources::Find);
    CreateWindows(application);
    application.Run();
    return 0;
}

}  // namespace huewick
