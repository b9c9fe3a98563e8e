// Runs the Win32 backend tests (under Wine on Linux) with one backend and one application for
// the whole program.

#include <gtest/gtest.h>

#include <clocale>

#include "resources/resources.h"
#include "tests/win32/win32_test_environment.h"

namespace {

// The first form is the program's main window, which a close request would end; the tests
// use forms of their own, so this one only holds the place.
class PlaceHolder final : public tk::Form {};

}  // namespace

int main(int argc, char** argv) {
    std::setlocale(LC_ALL, "C");
    testing::InitGoogleTest(&argc, argv);
    tk::Win32Backend backend;
    tk::Application app(backend, &huewick::resources::Find);
    PlaceHolder* main = nullptr;
    app.CreateForm(main);
    return RUN_ALL_TESTS();
}
