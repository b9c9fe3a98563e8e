#pragma once

#include <functional>
#include <memory>

#include "toolkit/screen/unique_fd.h"

class QSocketNotifier;

namespace tk::qt {

// SIGTERM, SIGINT and SIGHUP reach the event loop instead of ending the process where it
// stands: the handler only writes the signal's number to a pipe, which the loop watches and
// hands to `ended`. A second one ends the process at once, as it would have by default. Made
// once the QApplication exists, so Qt's own set-up does not replace the handlers; one at a time,
// and the signals' default actions come back with its end.
class EndSignals {
public:
    explicit EndSignals(std::function<void(int signal)> ended);
    ~EndSignals();
    EndSignals(const EndSignals&) = delete;
    EndSignals& operator=(const EndSignals&) = delete;

private:
    void Read();

    UniqueFd reading_;
    UniqueFd writing_;
    std::unique_ptr<QSocketNotifier> notifier_;
    std::function<void(int)> ended_;
};

}  // namespace tk::qt
