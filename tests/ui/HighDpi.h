// Tests of the windows at a DPI other than 96. They run in the ctest entries
// ui_tests_dpi<N> (N = 120 and 144), each in a Wine prefix of its own whose
// screen has N pixels per inch, with TOVARUN_TEST_DPI=N; in the ordinary run
// at 96 DPI they are skipped. Their suites are named HighDpi*, which is what
// those entries run.
#pragma once

#include <gtest/gtest.h>

namespace ui {

// The DPI that the test is run at (TOVARUN_TEST_DPI), or 0 when none was asked.
int requestedTestDpi();

// The screen's DPI as a DPI-aware program sees it.
int screenDpi();

class HighDpiTest : public ::testing::Test {
  protected:
    // Skips the test when no DPI was asked; fails it when the screen does not
    // have the asked DPI (the prefix was not set up for it).
    void SetUp() override;
    int dpi() const { return dpi_; }

  private:
    int dpi_ = 0;
};

} // namespace ui
