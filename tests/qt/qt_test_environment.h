#pragma once

// What the Qt backend tests share: the one application, the test resources, forms made per
// test and hidden after it, and bounded waiting for Qt to deliver.

#include <gtest/gtest.h>

#include <QWidget>
#include <QWindow>
#include <functional>
#include <string_view>
#include <vector>

#include "toolkit/application.h"
#include "toolkit/controls/form.h"
#include "toolkit/qt/qt_backend.h"

namespace tk::qt_test {

// A cursor picture: black, white, inverting and see-through pixels, hot spot (1, 0).
inline constexpr std::string_view kTestCursor = "TESTCURSOR";
// The same picture drawn the other way round, to replace the first.
inline constexpr std::string_view kTestCursorFlipped = "TESTCURSOR2";
// A 2 x 2 icon with one see-through pixel.
inline constexpr std::string_view kTestIcon = "MAINICON";

// The compiled-in test pictures by name.
[[nodiscard]] const char* const* TestResource(std::string_view name);

// Waits, handling events, until `done` holds or two seconds pass; whether it holds.
[[nodiscard]] bool WaitUntil(const std::function<bool()>& done);

// The widget that realises `control`; fails the test when there is none.
[[nodiscard]] QWidget& WidgetOf(const WinControl& control);
[[nodiscard]] QWindow& WindowOf(const Form& form);

// Creates forms through the application, shows them when asked, and hides them afterwards.
class QtTest : public testing::Test {
protected:
    void TearDown() override;

    template <class T>
    T& Make() {
        T* form = nullptr;
        App().CreateForm(form);
        made_.push_back(form);
        return *form;
    }
    // Shows `form` and waits until the window system has it on the screen.
    void ShowAndWait(Form& form);

private:
    std::vector<Form*> made_;
};

}  // namespace tk::qt_test
