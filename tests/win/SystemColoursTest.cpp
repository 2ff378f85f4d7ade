// A form draws itself anew, its child windows too, when the system's colours
// (WM_SYSCOLORCHANGE) or a setting such as high contrast (WM_SETTINGCHANGE)
// change: its pictures follow them. (Under Wine another process's change of
// the colours or of high contrast does not reach the program, so the message
// is sent here as the system sends it.)
#include "TestForms.h"

#include "classlib/Application.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace testforms;

bool awaitsPaint(HWND window) {
    RECT update{};
    return GetUpdateRect(window, &update, FALSE) && !IsRectEmpty(&update);
}

TEST(SystemColours, AChangeOfColoursOrSettingsDrawsTheFormAnew) {
    Application->Initialize();
    auto form = std::make_unique<TAccessForm>(nullptr);
    form->Show();
    const struct {
        const char* name;
        UINT message;
        WPARAM wParam;
    } cases[] = {
        {"colours", WM_SYSCOLORCHANGE, 0},
        {"high contrast", WM_SETTINGCHANGE, SPI_SETHIGHCONTRAST},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Nothing waits to be painted; the message is handled before any paint.
        RedrawWindow(form->Handle(), nullptr, nullptr, RDW_VALIDATE | RDW_ALLCHILDREN);
        ASSERT_FALSE(awaitsPaint(form->Handle()));
        ASSERT_FALSE(awaitsPaint(form->Field->Handle()));
        SendMessageA(form->Handle(), c.message, c.wParam, 0);
        EXPECT_TRUE(awaitsPaint(form->Handle()));
        EXPECT_TRUE(awaitsPaint(form->Field->Handle()));
    }
}

} // namespace
