// A form draws itself anew, its child windows too, when the system's colours
// (WM_SYSCOLORCHANGE) or a setting such as high contrast (WM_SETTINGCHANGE)
// change: its pictures follow them. (Under Wine another process's change of
// the colours or of high contrast does not reach the program, so the message
// is sent here as the system sends it.)
#include "TestForms.h"

#include "classlib/Application.h"

#include <gtest/gtest.h>

#include <commctrl.h>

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

// The system's text colour of this process for one test, back as it was at
// the end. Setting it tells every top-level window (WM_SYSCOLORCHANGE), as
// a change in the settings does. (Under Wine the colours belong to the
// process: no other program sees the change.)
class TWindowTextColour {
  public:
    explicit TWindowTextColour(COLORREF colour) : FBefore(GetSysColor(COLOR_WINDOWTEXT)) {
        Set(colour);
    }
    ~TWindowTextColour() { Set(FBefore); }
    TWindowTextColour(const TWindowTextColour&) = delete;
    TWindowTextColour& operator=(const TWindowTextColour&) = delete;

  private:
    static void Set(COLORREF colour) {
        const INT element = COLOR_WINDOWTEXT;
        SetSysColors(1, &element, &colour);
    }
    COLORREF FBefore;
};

// Counts the WM_SYSCOLORCHANGE messages that reach a window.
LRESULT CALLBACK CountColourChanges(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                    UINT_PTR, DWORD_PTR count) {
    if (message == WM_SYSCOLORCHANGE)
        ++*reinterpret_cast<int*>(count);
    return DefSubclassProc(window, message, wParam, lParam);
}

// Only top-level windows hear of a change of the system's colours; the
// common controls keep colours of their own, which they refresh when the
// message reaches them: the form passes it on to every window inside it.
// (Wine's hot-key field draws in colours that only some
// of its other controls refresh, so its pixels cannot show it here.)
TEST(SystemColours, AChangeOfColoursReachesTheCommonControlsInsideTheForm) {
    Application->Initialize();
    auto form = std::make_unique<TColourForm>(nullptr);
    form->Show();
    Application->ProcessMessages();
    HWND field = form->Key->Handle();
    int told = 0;
    ASSERT_TRUE(
        SetWindowSubclass(field, CountColourChanges, 1, reinterpret_cast<DWORD_PTR>(&told)));
    {
        const TWindowTextColour red(RGB(255, 0, 0));
        // (The system draws every window anew at once.)
        EXPECT_EQ(told, 1) << "the field did not hear of the new colours";
    }
    EXPECT_EQ(told, 2) << "nor of the old ones coming back";
    RemoveWindowSubclass(field, CountColourChanges, 1);
}

} // namespace
