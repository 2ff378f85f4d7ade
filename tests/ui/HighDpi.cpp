/*
 * Lets a test run only at the DPI that TOVARUN_TEST_DPI asks for: it skips without a request and
 * fails when the screen's DPI differs.
 */
#include "HighDpi.h"

#include <windows.h>

#include <cstdlib>

namespace ui {

int requestedTestDpi() {
    const char* value = std::getenv("TOVARUN_TEST_DPI");
    // Text without a number counts as 0 too.
    return value ? std::atoi(value) : 0;
}

int screenDpi() {
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dpi;
}

void HighDpiTest::SetUp() {
    dpi_ = requestedTestDpi();
    if (dpi_ == 0)
        GTEST_SKIP() << "runs at another DPI, in the ctest entries ui_tests_dpi*";
    ASSERT_EQ(screenDpi(), dpi_) << "the Wine prefix's screen is not at the asked DPI";
}

} // namespace ui
