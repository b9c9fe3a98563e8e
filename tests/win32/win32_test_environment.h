#pragma once

// What the Win32 backend tests share: the one application (with the program's pictures and
// Windows resources), forms made per test and hidden after it, and bounded waiting for the
// system to deliver.

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "toolkit/application.h"
#include "toolkit/controls/form.h"
#include "toolkit/screen/win32/win32_api.h"
#include "toolkit/win32/win32_backend.h"

namespace tk::win32_test {

// Handles messages until `done` holds or two seconds pass; whether it holds.
[[nodiscard]] bool WaitUntil(const std::function<bool()>& done);

// The window that realises `control`; null when there is none.
[[nodiscard]] HWND HwndOf(const WinControl& control);

// Creates forms through the application and hides them after the test.
class Win32Test : public testing::Test {
protected:
    void TearDown() override;

    template <class T>
    T& Make() {
        T* form = nullptr;
        App().CreateForm(form);
        made_.push_back(form);
        return *form;
    }

private:
    std::vector<Form*> made_;
};

}  // namespace tk::win32_test
