#include "app/pick_mode.h"

#include <cstdio>
#include <string>

#include "app/exit_status.h"
#include "app/pick_text.h"
#include "toolkit/application.h"

namespace huewick {

void EndPick(const CommandLine& options, PickerEnd end, Channels colour) {
    tk::Application& application = tk::App();
    if (end != PickerEnd::Picked) {
        application.EndProcess(end == PickerEnd::Cancelled ? kExitCancelled : kExitFailure);
        return;
    }
    const std::string text = PickedText(colour, options.format);
    // The clipboard takes the colour alone: a newline would follow it into whatever it is pasted into.
    if (options.copy) application.Clipboard().SetText(text);
    std::fputs(text.c_str(), stdout);
    if (options.newline) std::fputc('\n', stdout);
    // Flushed here: on some platforms the process ends without flushing the standard streams.
    if (std::fflush(stdout) != 0) {
        std::fprintf(stderr, "huewick: the colour could not be written to standard output; %s\n",
                     options.copy ? "it is on the clipboard" : "pick again with -a to copy it");
        application.EndProcess(kExitFailure);
        return;
    }
    application.EndProcess(kExitDone);
}

}  // namespace huewick
