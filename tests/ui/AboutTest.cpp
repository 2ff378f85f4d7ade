// The About window: modal over the main window, its layout (labels and the
// icon read from the screen), the ways to close it, and the home page, which
// is asked of the shell through the handler of its address's scheme.
#include "Input.h"
#include "Poll.h"
#include "PopupMenu.h"
#include "RefusedElevation.h"
#include "ScreenPixels.h"
#include "SecondWindows.h"
#include "TestFolder.h"
#include "TovarunSession.h"
#include "WindowQuery.h"

#include <gtest/gtest.h>

#include <shellapi.h>

#include <algorithm>
#include <memory>
#include <string>

namespace ui {
namespace {

// Drives the real About window of a separately started program and checks it from outside. Each
// test starts its own TovarunSession, opens the window through the menu and then works on its
// handle: styles and rectangles are queried, the client area is captured once and searched for
// pixels drawn here with the same fonts and colours, and keys or clicks are sent as real input.
// Such input goes to the foreground window, so bringToFront comes before the key presses. What
// follows in the other process is polled with waitUntil, because nothing there happens in step
// with the test.
constexpr char kHomePage[] = "https://tovarun.example.org/";

// A window that is merely hidden counts as closed too, so the check holds whether the handle is
// already destroyed or only out of sight.
bool hasClosed(HWND window) {
    return !IsWindow(window) || !IsWindowVisible(window);
}

HWND button(HWND about, const char* caption) {
    return findChild(about, "Button", caption);
}

// One text drawn by the window. A negative height asks GDI for a character height instead of a
// cell height, and wrapWidth is 0 for the single-line texts. The right and bottom edges of corners
// are exclusive, so {12, 48, 13, 49} allows just the point 12, 48.
struct LabelCase {
    const char* text;
    int height;
    bool bold;
    UINT format;
    int wrapWidth;
    RECT corners; // where the text's top-left corner may stand, in client pixels
};

TEST(About, OpensModalOverTheDisabledMainWindowWithItsLayout) {
    TovarunSession session;
    HWND about = openAboutWindow(session, MenuWay::Mouse);
    ASSERT_NE(about, nullptr) << "no About window";
    // A disabled owner together with the ownership checked next is what makes the window modal
    // over the main window.
    EXPECT_FALSE(IsWindowEnabled(session.form())) << "the main window is not disabled";
    EXPECT_EQ(GetWindow(about, GW_OWNER), session.form());

    // A fixed dialog frame with a close box only, centred on the screen.
    const LONG style = GetWindowLongA(about, GWL_STYLE);
    EXPECT_EQ(style & (WS_CAPTION | WS_SYSMENU), WS_CAPTION | WS_SYSMENU);
    EXPECT_EQ(style & (WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX), 0);
    EXPECT_TRUE(GetWindowLongA(about, GWL_EXSTYLE) & WS_EX_DLGMODALFRAME) << "shows an icon";
    RECT client;
    GetClientRect(about, &client);
    EXPECT_EQ(client.right, 333);
    EXPECT_EQ(client.bottom, 123);
    RECT window;
    GetWindowRect(about, &window);
    // One pixel of tolerance covers the halving of odd sizes. A window 339 wide on a screen 1024
    // wide starts at 342 and ends at 681; its middle comes out as 511, against 512 for the screen.
    EXPECT_NEAR((window.left + window.right) / 2, GetSystemMetrics(SM_CXSCREEN) / 2, 1);
    EXPECT_NEAR((window.top + window.bottom) / 2, GetSystemMetrics(SM_CYSCREEN) / 2, 1);

    const struct {
        const char* caption;
        RECT bounds;
    } buttons[] = {{"&OK", {240, 12, 240 + 81, 12 + 23}},
                   {"&Home Page", {240, 40, 240 + 81, 40 + 23}}};
    for (const auto& expected : buttons) {
        SCOPED_TRACE(expected.caption);
        HWND found = button(about, expected.caption);
        ASSERT_NE(found, nullptr);
        const RECT bounds = boundsInParent(found);
        EXPECT_TRUE(EqualRect(&bounds, &expected.bounds));
    }
    EXPECT_EQ(focusedControl(about), button(about, "&OK")) << "OK has no focus";

    // The labels are drawn by the window itself: each text is looked for at
    // its place, drawn here in the same font and colours.
    const LabelCase labels[] = {
        {"Tovarun", -15, true, DT_SINGLELINE, 0, {60, 8, 60 + 155, 8 + 18}},
        {"Version: 2003.0.3  (Beta 3)", -11, false, DT_SINGLELINE, 0, {12, 48, 13, 49}},
        {"Copyright (c) 2003 Meldane", -11, false, DT_SINGLELINE, 0, {12, 64, 13, 65}},
        {"Made on Linux for Windows, built with MinGW-w64 and tested under Wine.",
         -11,
         false,
         DT_WORDBREAK,
         222,
         {12, 88, 13, 89}},
    };
    // One capture serves both the labels and the icon further down, so they are checked against
    // the same moment of the window.
    const auto shown = captureClient(about);
    for (const LabelCase& label : labels) {
        SCOPED_TRACE(label.text);
        const auto drawn =
            drawText(label.text, tahoma(label.height, label.bold), GetSysColor(COLOR_WINDOWTEXT),
                     GetSysColor(COLOR_BTNFACE), label.format, label.wrapWidth);
        POINT at;
        // findPixels fills in the point that the centring checks read, so a text that is not found
        // has to end the test here.
        ASSERT_TRUE(findPixels(*shown, *drawn, at, label.corners)) << "not drawn at its place";
        // The one-pixel areas have already pinned their texts exactly; only the wider area leaves
        // a position to check. A name drawn 55 pixels wide, for example, should start at x = 60 +
        // (155 - 55) / 2 = 110, give or take one for rounding.
        if (label.corners.right - label.corners.left > 1) {
            // The name is centred in its label both ways.
            EXPECT_NEAR(at.x, label.corners.left + (155 - drawn->width()) / 2, 1);
            EXPECT_NEAR(at.y, label.corners.top + (18 - drawn->height()) / 2, 1);
        }
    }
    // Only the height of this drawing matters, so both colours may be 0. The limit of 26 leaves 13
    // pixels for each of the two lines.
    EXPECT_LE(drawText(labels[3].text, tahoma(-11, false), 0, 0, DT_WORDBREAK, 222)->height(), 26)
        << "the note does not fit its two lines";

    // The program's icon, 32 x 32, at its place.
    HMODULE exe =
        LoadLibraryExA(toWindowsPath(TOVARUN_EXE_PATH).c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    // Loaded as a data file, the program gives access to its resources without any of its code
    // being run in the test.
    ASSERT_NE(exe, nullptr);
    HICON icon = static_cast<HICON>(LoadImageA(exe, "MAINICON", IMAGE_ICON, 32, 32, 0));
    ASSERT_NE(icon, nullptr);
    Pixels expectedIcon(32, 32);
    // The icon's transparent parts show what lies beneath, so the window's face colour has to be
    // there before the icon is drawn.
    expectedIcon.fill(GetSysColor(COLOR_BTNFACE));
    DrawIconEx(expectedIcon.dc(), 0, 0, icon, 32, 32, 0, nullptr, DI_NORMAL);
    // GDI may hold drawing calls back in a batch; flushing finishes them before the pixels are
    // compared.
    GdiFlush();
    DestroyIcon(icon);
    FreeLibrary(exe);
    POINT at;
    EXPECT_TRUE(findPixels(*shown, expectedIcon, at, RECT{12, 8, 13, 9})) << "no icon at 12, 8";
}

// Closing with the mouse in the middle of the caption's close box, where the
// window's own hit test finds it.
bool clickCloseBox(HWND about) {
    RECT window;
    GetWindowRect(about, &window);
    // The box starts inside out, with left beyond right. Each hit pulls the edges to itself, and
    // if there is no hit the box stays inverted, which the check after the loops recognises.
    RECT box{window.right, window.bottom, window.left, window.top};
    // The scan covers the last 60 pixels of the window's width and the caption's height plus 8
    // rows for the frame above it. With a caption of 19 pixels that is 27 rows of 60 points, each
    // asked with its own message in screen coordinates.
    for (int y = window.top; y < window.top + GetSystemMetrics(SM_CYCAPTION) + 8; ++y)
        for (int x = window.right - 60; x < window.right; ++x)
            if (SendMessageA(about, WM_NCHITTEST, 0, MAKELPARAM(x, y)) == HTCLOSE) {
                box.left = std::min<LONG>(box.left, x);
                box.right = std::max<LONG>(box.right, x);
                box.top = std::min<LONG>(box.top, y);
                box.bottom = std::max<LONG>(box.bottom, y);
            }
    if (box.left > box.right)
        return false;
    clickAt(POINT{(box.left + box.right) / 2, (box.top + box.bottom) / 2});
    return true;
}

// A way to close the window, with the words that name it in a failure. The lambdas capture
// nothing, so they convert to the plain function pointer.
struct CloseCase {
    const char* how;
    void (*close)(HWND about);
};

TEST(About, OkEnterAndTheCloseBoxCloseItAndEachShowingIsANewWindow) {
    const CloseCase cases[] = {
        {"OK clicked", [](HWND about) { clickAt(centreOf(button(about, "&OK"))); }},
        {"Enter", [](HWND) { pressKey(VK_RETURN); }},
        {"close box", [](HWND about) { EXPECT_TRUE(clickCloseBox(about)) << "no close box"; }},
    };
    TovarunSession session;
    HWND previous = nullptr;
    // All three ways run in one session, so each round also proves that the window can be opened
    // again after the previous way of closing it.
    for (const CloseCase& c : cases) {
        SCOPED_TRACE(c.how);
        HWND about = openAboutWindow(session, MenuWay::Keyboard);
        ASSERT_NE(about, nullptr) << "no About window";
        EXPECT_NE(about, previous) << "not a new window";
        previous = about;
        ASSERT_TRUE(bringToFront(about));
        c.close(about);
        ASSERT_TRUE(waitUntil([&] { return hasClosed(about); })) << "the window stayed open";
        // Hiding the window and enabling its owner are separate steps in the program, so the
        // second is waited for on its own.
        EXPECT_TRUE(waitUntil([&] { return IsWindowEnabled(session.form()) != 0; }));
        EXPECT_TRUE(session.settleInput()) << "the main window does not answer";
        EXPECT_FALSE(session.process().hasEnded());
    }
}

TEST(About, EscapeLeavesItOpen) {
    TovarunSession session;
    HWND about = openAboutWindow(session, MenuWay::Mouse);
    ASSERT_NE(about, nullptr) << "no About window";
    ASSERT_TRUE(bringToFront(about));
    pressKey(VK_ESCAPE);
    // Tab after Escape: once the focus has moved, Escape was handled too.
    pressKey(VK_TAB);
    EXPECT_TRUE(waitUntil([&] { return focusedControl(about) == button(about, "&Home Page"); }))
        << "Tab was not handled";
    EXPECT_FALSE(hasClosed(about));
    // The main window is still disabled, so the About window has remained modal and not just
    // visible.
    EXPECT_FALSE(IsWindowEnabled(session.form()));
}

// Points the shell's handler for https addresses at the probe, for one test.
class HttpsHandlerAtProbe {
  public:
    // Opens the command key, or creates it, and keeps the bytes of its default value before
    // overwriting them. Those bytes include the terminating zero stored with the text, so the
    // destructor writes them back with their own size and adds nothing.
    explicit HttpsHandlerAtProbe(const std::string& probe) {
        RegCreateKeyExA(HKEY_CLASSES_ROOT, kKey, 0, nullptr, REG_OPTION_NON_VOLATILE,
                        KEY_ALL_ACCESS, nullptr, &key_, nullptr);
        char old[1024];
        DWORD size = sizeof old;
        hadValue_ = RegQueryValueExA(key_, "", nullptr, nullptr, reinterpret_cast<BYTE*>(old),
                                     &size) == ERROR_SUCCESS;
        if (hadValue_)
            old_.assign(old, size);
        // For a probe at C:\T\probe.exe the value is "C:\T\probe.exe" "%1", both parts quoted. The
        // shell puts the address in place of %1, so it reaches the probe as argv[1].
        const std::string command = "\"" + probe + "\" \"%1\"";
        set(command.c_str(), static_cast<DWORD>(command.size() + 1));
    }
    // Where there was no default value, only the value is removed and the key itself stays.
    ~HttpsHandlerAtProbe() {
        if (hadValue_)
            set(old_.data(), static_cast<DWORD>(old_.size()));
        else
            RegDeleteValueA(key_, "");
        RegCloseKey(key_);
    }
    // A copy would restore the value and close the same key a second time.
    HttpsHandlerAtProbe(const HttpsHandlerAtProbe&) = delete;
    HttpsHandlerAtProbe& operator=(const HttpsHandlerAtProbe&) = delete;

  private:
    static constexpr char kKey[] = "https\\shell\\open\\command";
    void set(const char* data, DWORD size) {
        RegSetValueExA(key_, "", 0, REG_SZ, reinterpret_cast<const BYTE*>(data), size);
    }
    HKEY key_ = nullptr;
    bool hadValue_ = false;
    std::string old_;
};

TEST(About, HomePageAsksTheShellForTheAddressEachTimeAndStaysOpen) {
    TovarunSession session;
    // Declared after the session, so it is destroyed first and the old handler is back before the
    // session ends.
    HttpsHandlerAtProbe handler(session.probePath());
    HWND about = openAboutWindow(session, MenuWay::Mouse);
    ASSERT_NE(about, nullptr) << "no About window";
    ASSERT_TRUE(bringToFront(about));
    pressKey(VK_TAB);
    ASSERT_TRUE(waitUntil([&] { return focusedControl(about) == button(about, "&Home Page"); }));
    for (const char* press : {"first", "second"}) {
        SCOPED_TRACE(std::string(press) + " press");
        // Without this, the second round would find the record of the first press and pass even if
        // nothing had been started.
        DeleteFileA(session.probeRecordPath().c_str());
        ASSERT_TRUE(bringToFront(about));
        pressKey(VK_RETURN);
        std::string record;
        ASSERT_TRUE(waitUntil([&] { return readWholeFile(session.probeRecordPath(), record); }))
            << "the shell started nothing";
        // The line break at the end makes this a match up to the end of the argument: an address
        // with anything added to it fails.
        EXPECT_NE(record.find(std::string("argv[1]=") + kHomePage + "\n"), std::string::npos)
            << record;
        EXPECT_FALSE(hasClosed(about));
    }
}

// The home page goes through the program's one shell start, which names the
// About window as the owner of the shell's windows. Wine shows no owner, so
// the call is recorded (and refused: the window stays open as after any
// failure).
TEST(About, HomePageNamesTheAboutWindowAsOwner) {
    TovarunSession session;
    // The recorder has to be in place before the button is pressed. Where it cannot be set up, the
    // test is skipped rather than failed.
    const ShellStartRecorder recorder(session.process().handle(), session.process().id());
    if (!recorder.error().empty())
        GTEST_SKIP() << recorder.error();
    HWND about = openAboutWindow(session, MenuWay::Mouse);
    ASSERT_NE(about, nullptr) << "no About window";
    ASSERT_TRUE(bringToFront(about));
    pressKey(VK_TAB);
    ASSERT_TRUE(waitUntil([&] { return focusedControl(about) == button(about, "&Home Page"); }));
    pressKey(VK_RETURN);
    ASSERT_TRUE(waitUntil([&] { return recorder.read().calls > 0; }))
        << "the home page did not go through the shell's extended execute";
    const ShellStartRecord record = recorder.read();
    EXPECT_EQ(record.calls, 1u);
    EXPECT_EQ(record.owner, about);
    // The other bits of the mask are left open; only this flag has to be among them.
    EXPECT_EQ(record.mask & SEE_MASK_NOASYNC, static_cast<DWORD>(SEE_MASK_NOASYNC));
    EXPECT_FALSE(hasClosed(about));
}

} // namespace
} // namespace ui
