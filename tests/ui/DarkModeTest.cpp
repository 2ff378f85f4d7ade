// Dark mode as Wine shows it: what the program paints or colours itself (the
// windows' faces, labels, the title strip, the fields' edits, the menu, the
// hints) is
// dark with light text when AppsUseLightTheme is 0, a live switch of the
// setting repaints every open window, and with 1 everything is as it was.
// (Wine draws neither the visual styles' dark themes nor dark title bars:
// which theme each control gets is a unit test's.)
#include "Input.h"
#include "MenuScreen.h"
#include "Poll.h"
#include "PopupMenu.h"
#include "ScreenPixels.h"
#include "SecondWindows.h"
#include "SuggestionDriver.h"
#include "TestFolder.h"
#include "TovarunSession.h"
#include "WindowQuery.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ui {
namespace {

const char kPersonalize[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";
const char kAppsUseLightTheme[] = "AppsUseLightTheme";
// What the program field shows, so its edit has a text to look at.
const char kDocument[] = "\"C:\\Users\\Me\\Documents\\letter.txt\"";

// The user's app mode for one test, as the settings app writes it; what was
// there before comes back at the end.
class AppModeSetting {
  public:
    AppModeSetting() {
        HKEY key = nullptr;
        if (RegOpenKeyExA(HKEY_CURRENT_USER, kPersonalize, 0, KEY_QUERY_VALUE, &key) ==
            ERROR_SUCCESS) {
            DWORD value = 0, size = sizeof value, type = 0;
            if (RegQueryValueExA(key, kAppsUseLightTheme, nullptr, &type,
                                 reinterpret_cast<BYTE*>(&value), &size) == ERROR_SUCCESS &&
                type == REG_DWORD)
                before_ = value;
            RegCloseKey(key);
        }
    }
    ~AppModeSetting() {
        if (before_)
            set(*before_);
        else
            remove();
    }
    AppModeSetting(const AppModeSetting&) = delete;
    AppModeSetting& operator=(const AppModeSetting&) = delete;

    static void set(DWORD value) {
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, kPersonalize, 0, nullptr, 0, KEY_SET_VALUE,
                                  nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        RegSetValueExA(key, kAppsUseLightTheme, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value),
                       sizeof value);
        RegCloseKey(key);
    }
    static void remove() {
        HKEY key = nullptr;
        if (RegOpenKeyExA(HKEY_CURRENT_USER, kPersonalize, 0, KEY_SET_VALUE, &key) != ERROR_SUCCESS)
            return;
        RegDeleteValueA(key, kAppsUseLightTheme);
        RegCloseKey(key);
    }
    // What Windows does after the user switched the app mode.
    static void announce() {
        DWORD_PTR result = 0;
        SendMessageTimeoutA(HWND_BROADCAST, WM_SETTINGCHANGE, 0,
                            reinterpret_cast<LPARAM>("ImmersiveColorSet"), SMTO_ABORTIFHUNG, 5000,
                            &result);
    }

  private:
    std::optional<DWORD> before_;
};

// How the pixels of an area divide: dark ones (every channel at most 0x50,
// dark mode's faces and fields), light ones (every channel at least 0xC0,
// its texts) and mid-grey ones (every channel from 0x48 to 0x90, a
// highlight).
struct Tones {
    int dark = 0;
    int light = 0;
    int mid = 0;
    int total = 0;
    // A dark area with text on it: mostly dark, with light strokes.
    bool darkWithLightText() const { return dark * 10 >= total * 6 && light >= 4; }
    bool midGreyWithLightText() const { return mid * 10 >= total * 6 && light >= 4; }
    bool allDark() const { return total > 0 && dark == total; }
};

Tones tonesOf(const Pixels& shown, const RECT& area) {
    Tones tones;
    for (int y = area.top; y < area.bottom && y < shown.height(); ++y)
        for (int x = area.left; x < area.right && x < shown.width(); ++x) {
            const DWORD pixel = shown.at(x, y);
            const DWORD r = (pixel >> 16) & 0xFF, g = (pixel >> 8) & 0xFF, b = pixel & 0xFF;
            tones.dark += r <= 0x50 && g <= 0x50 && b <= 0x50;
            tones.light += r >= 0xC0 && g >= 0xC0 && b >= 0xC0;
            const auto midGrey = [](DWORD channel) { return channel >= 0x48 && channel <= 0x90; };
            tones.mid += midGrey(r) && midGrey(g) && midGrey(b);
            ++tones.total;
        }
    return tones;
}

bool samePixels(const Pixels& a, const Pixels& b) {
    if (a.width() != b.width() || a.height() != b.height())
        return false;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.at(x, y) != b.at(x, y))
                return false;
    return true;
}

// The client area once it has stopped changing (painted whole).
std::unique_ptr<Pixels> settledClient(HWND window) {
    auto last = captureClient(window);
    waitUntil(
        [&] {
            Sleep(100);
            auto now = captureClient(window);
            const bool same = samePixels(*now, *last);
            last = std::move(now);
            return same;
        },
        3000);
    return last;
}

HWND editOf(HWND combo) {
    for (HWND child : childWindows(combo))
        if (lstrcmpiA(windowClass(child).c_str(), "Edit") == 0)
            return child;
    return nullptr;
}

// Places of the main window's client area (at 96 DPI).
const RECT kEmptyFace{90, 128, 240, 146}; // between Menu and OK
const RECT kStrip{2, 2, 408, 17};         // the title strip
const RECT kFileNameLabel{2, 28, 65, 41};
const RECT kParametersLabel{2, 54, 65, 71};

// The first part of the main window that dark mode has not drawn as it
// should, or "" when all are: its face, strip, labels and fields' edits.
std::string firstLightPartOfMainWindow(const TovarunSession& session) {
    const auto form = captureClient(session.form());
    const auto program = captureClient(editOf(session.control(Control::Program)));
    const auto parameters = captureClient(editOf(session.control(Control::Parameters)));
    const RECT whole{0, 0, program->width(), program->height()};
    const struct {
        const char* part;
        bool drawn;
    } parts[] = {
        {"the face", tonesOf(*form, kEmptyFace).allDark()},
        {"the title strip", tonesOf(*form, kStrip).darkWithLightText()},
        {"the File name label", tonesOf(*form, kFileNameLabel).darkWithLightText()},
        {"the Parameters label", tonesOf(*form, kParametersLabel).darkWithLightText()},
        {"the program field's edit", tonesOf(*program, whole).darkWithLightText()},
        {"the empty parameters field", tonesOf(*parameters, whole).allDark()},
    };
    for (const auto& p : parts)
        if (!p.drawn)
            return p.part;
    return "";
}

// Every part dark once the window has painted.
void expectDarkMainWindow(const TovarunSession& session) {
    std::string part;
    EXPECT_TRUE(waitUntil([&] { return (part = firstLightPartOfMainWindow(session)).empty(); }))
        << part << " is not dark with light text";
}

bool faceIsDark(HWND form, const RECT& face) {
    return tonesOf(*captureClient(form), face).allDark();
}

// The pointer to the screen's far corner, where it hovers over nothing.
void parkPointer() {
    moveMouseTo(POINT{GetSystemMetrics(SM_CXSCREEN) - 1, GetSystemMetrics(SM_CYSCREEN) - 1});
}

// The waiting window out of the main window's way, so both show whole.
void moveAside(HWND window) {
    SetWindowPos(window, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The waiting window's label ("Tovarun will wait ...") and a bare part of its face.
const RECT kWaitingLabel{52, 8, 313, 34};
const RECT kWaitingFace{8, 40, 313, 50};

TEST(DarkMode, EveryWindowIsDarkWithLightTextWhenTheAppModeIsDark) {
    AppModeSetting setting;
    AppModeSetting::set(0);
    {
        SCOPED_TRACE("the main window and its About window");
        TovarunSession session(kDocument);
        expectDarkMainWindow(session);
        // A hint, over the first swap target.
        ASSERT_TRUE(bringToFront(session.form()));
        moveMouseTo(clientToScreen(session.form(), POINT{365, 33}));
        HWND hint = nullptr;
        ASSERT_TRUE(waitUntil([&] {
            for (HWND window : visibleTopLevelWindows(session.process().id()))
                if (lstrcmpiA(windowClass(window).c_str(), "tooltips_class32") == 0)
                    hint = window;
            return hint != nullptr;
        })) << "no hint";
        ASSERT_TRUE(waitUntil([&] {
            const auto shown = captureClient(hint);
            return tonesOf(*shown, RECT{0, 0, shown->width(), shown->height()}).darkWithLightText();
        })) << "the hint is not dark with light text";
        parkPointer();
        // The menu, drawn by the program: its items and the room around them.
        HWND menu = openMainMenu(session, MenuWay::Keyboard);
        ASSERT_NE(menu, nullptr) << "no menu";
        RECT caption{};
        ASSERT_TRUE(waitForMenuCaption(menu, "&About Tovarun", caption));
        const auto items = captureClient(menu);
        EXPECT_TRUE(
            tonesOf(*items, RECT{0, 0, items->width(), items->height()}).darkWithLightText())
            << "the menu";
        pressKey(VK_ESCAPE);
        ASSERT_TRUE(waitUntil([&] { return popupMenus(session.process().id()).empty(); }));
        HWND about = openAboutWindow(session, MenuWay::Keyboard);
        ASSERT_NE(about, nullptr) << "no About window (its menu item not found in dark colours?)";
        ASSERT_TRUE(waitUntil([&] { return faceIsDark(about, RECT{50, 28, 230, 46}); }));
        const auto shown = captureClient(about);
        EXPECT_TRUE(tonesOf(*shown, RECT{12, 48, 143, 61}).darkWithLightText()) << "version";
        EXPECT_TRUE(tonesOf(*shown, RECT{60, 8, 215, 26}).darkWithLightText()) << "the name";
    }
    {
        SCOPED_TRACE("the suggestion list, a row highlighted");
        auto folder = std::make_shared<TestFolder>();
        folder->writeFile("tvr.xml", historyFile(Control::Parameters, {"alpha one", "alpha two"}));
        TovarunSession session(folder);
        typeInto(session, Control::Parameters, "alp");
        ASSERT_EQ(waitForRows(session, {"alpha one", "alpha two"}),
                  (Rows{"alpha one", "alpha two"}));
        HWND list = shownList(session);
        ASSERT_NE(list, nullptr);
        pressKey(VK_DOWN); // the first row highlighted: light text on the mid grey
        const int rowHeight = static_cast<int>(SendMessageA(list, LB_GETITEMHEIGHT, 0, 0));
        ASSERT_TRUE(waitUntil([&] {
            const auto shown = captureClient(list);
            // The highlighted row stands out from the list's face: not as dark.
            const Tones first = tonesOf(*shown, RECT{0, 0, shown->width(), rowHeight});
            const Tones second = tonesOf(*shown, RECT{0, rowHeight, shown->width(), 2 * rowHeight});
            return first.midGreyWithLightText() && second.darkWithLightText();
        })) << "the list is not dark with light text, its highlight a mid grey";
    }
    {
        SCOPED_TRACE("the Shortcut Key window");
        TovarunSession session;
        HWND window = openShortcutKeyWindow(session, MenuWay::Mouse);
        ASSERT_NE(window, nullptr);
        HWND field = findChild(window, "msctls_hotkey32", "");
        ASSERT_NE(field, nullptr);
        // The field offers a key at once: its name is drawn in light text.
        ASSERT_TRUE(waitUntil([&] {
            const auto shown = captureClient(field);
            return tonesOf(*shown, RECT{0, 0, shown->width(), shown->height()}).darkWithLightText();
        })) << "the hot-key field is not dark with light text";
    }
    {
        SCOPED_TRACE("the waiting window");
        TovarunSession session;
        HWND waiting = openWaitingWindow(session);
        ASSERT_NE(waiting, nullptr);
        moveAside(waiting);
        ASSERT_TRUE(waitUntil([&] { return faceIsDark(waiting, kWaitingFace); }));
        EXPECT_TRUE(tonesOf(*captureClient(waiting), kWaitingLabel).darkWithLightText());
    }
}

// Light, dark, light again while the main and the waiting windows are open:
// each switch repaints both, and light mode comes back pixel for pixel.
TEST(DarkMode, ALiveSwitchRepaintsEveryOpenWindowAndLightStaysAsItWas) {
    // Over nothing, so no hover changes a picture between two looks.
    parkPointer();
    AppModeSetting setting;
    AppModeSetting::remove();
    std::unique_ptr<Pixels> withoutValue;
    {
        TovarunSession session(kDocument);
        withoutValue = captureClient(session.form());
    }
    AppModeSetting::set(1);
    {
        SCOPED_TRACE("the suggestion list, open while the mode changes");
        auto folder = std::make_shared<TestFolder>();
        folder->writeFile("tvr.xml", historyFile(Control::Parameters, {"alpha one", "alpha two"}));
        TovarunSession typing(folder);
        typeInto(typing, Control::Parameters, "alp");
        ASSERT_EQ(waitForRows(typing, {"alpha one", "alpha two"}).size(), 2u);
        HWND list = shownList(typing);
        ASSERT_NE(list, nullptr);
        const auto lightList = settledClient(list);
        const RECT whole{0, 0, lightList->width(), lightList->height()};
        EXPECT_FALSE(tonesOf(*lightList, whole).darkWithLightText());
        AppModeSetting::set(0);
        AppModeSetting::announce();
        EXPECT_TRUE(waitUntil([&] {
            return tonesOf(*captureClient(list), whole).darkWithLightText();
        })) << "the list did not turn dark";
        AppModeSetting::set(1);
        AppModeSetting::announce();
        EXPECT_TRUE(waitUntil([&] { return samePixels(*captureClient(list), *lightList); }))
            << "the list did not come back as it was";
    }
    TovarunSession session(kDocument);
    const auto light = captureClient(session.form());
    EXPECT_TRUE(samePixels(*withoutValue, *light)) << "1 draws as no value does";
    EXPECT_FALSE(tonesOf(*light, kEmptyFace).allDark());

    HWND waiting = openWaitingWindow(session);
    ASSERT_NE(waiting, nullptr);
    moveAside(waiting);
    // The check box that the wait start ticked, as it now stands.
    ASSERT_TRUE(waitUntil([&] { return !faceIsDark(waiting, kWaitingFace); }));
    const auto lightForm = settledClient(session.form());
    const auto lightWaiting = settledClient(waiting);

    AppModeSetting::set(0);
    AppModeSetting::announce();
    EXPECT_TRUE(waitUntil([&] { return faceIsDark(session.form(), kEmptyFace); }))
        << "the main window did not turn dark";
    EXPECT_TRUE(waitUntil([&] { return faceIsDark(waiting, kWaitingFace); }))
        << "the waiting window did not turn dark";
    expectDarkMainWindow(session);
    EXPECT_TRUE(tonesOf(*captureClient(waiting), kWaitingLabel).darkWithLightText());

    AppModeSetting::set(1);
    AppModeSetting::announce();
    EXPECT_TRUE(waitUntil([&] {
        return samePixels(*captureClient(session.form()), *lightForm) &&
               samePixels(*captureClient(waiting), *lightWaiting);
    })) << "light mode did not come back as it was";
}

} // namespace
} // namespace ui
