// The popup menu behind the Menu button: its items, their images and
// submenus, and the check mark of the Explorer verb, read from the screen.
#include "ClassesRoot.h"
#include "Input.h"
#include "MenuScreen.h"
#include "MessageBoxes.h"
#include "Poll.h"
#include "PopupMenu.h"
#include "ScreenPixels.h"
#include "TestFolder.h"
#include "TovarunSession.h"
#include "WindowQuery.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace ui {
namespace {

// Red and blue are both full, so the value is the same in either byte order.
constexpr DWORD kMagenta = 0xFF00FF; // the transparent colour of the menu images

// Menu image `index` (16 x 16) as the program's executable holds it.
std::unique_ptr<Pixels> menuImage(int index) {
    // Mapped as a data file: its resources can be read, but none of its code runs.
    HMODULE exe =
        LoadLibraryExA(toWindowsPath(TOVARUN_EXE_PATH).c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    auto image = std::make_unique<Pixels>(16, 16);
    HBITMAP strip = static_cast<HBITMAP>(
        LoadImageA(exe, "MENU_IMAGES", IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    // If the executable or the bitmap cannot be loaded, nothing is copied and the caller still
    // gets a 16 x 16 image.
    if (strip) {
        HDC source = CreateCompatibleDC(nullptr);
        HGDIOBJ old = SelectObject(source, strip);
        // The images stand side by side in one strip, so image 2 starts at x = 32.
        BitBlt(image->dc(), 0, 0, 16, 16, source, 16 * index, 0, SRCCOPY);
        // A bitmap cannot be deleted while it is selected into a device context, so the old one
        // goes back in first.
        SelectObject(source, old);
        DeleteDC(source);
        DeleteObject(strip);
    }
    if (exe)
        FreeLibrary(exe);
    // GDI may hold drawing calls back in a batch. The copy has to be finished before the caller
    // looks at the pixels.
    GdiFlush();
    return image;
}

// A caption's bounds (screen) in the coordinates of the menu window.
RECT toWindow(HWND menu, const RECT& screen) {
    RECT window;
    GetWindowRect(menu, &window);
    // With the menu at screen x 300, a caption at 330 comes out at 30. The result fits the picture
    // from captureWindow, whose origin is the window's corner.
    return RECT{screen.left - window.left, screen.top - window.top, screen.right - window.left,
                screen.bottom - window.top};
}

// Copies the part of the screen that the window covers. The picture is as it was at that moment,
// so callers wait for the last caption to be drawn first.
std::unique_ptr<Pixels> captureWindow(HWND window) {
    RECT bounds;
    GetWindowRect(window, &bounds);
    auto shown = std::make_unique<Pixels>(bounds.right - bounds.left, bounds.bottom - bounds.top);
    captureScreen(bounds, *shown);
    return shown;
}

// Which menu image (0 to 2) stands left of the caption in its row, or -1.
int imageBeside(const Pixels& menu, const RECT& caption) {
    // The band ends where the caption begins, so the text itself is not searched. It starts 12
    // pixels higher because a 16-pixel image can be taller than the text: a caption from y 30 to
    // 43 gives the band 18 to 43.
    const RECT band{0, caption.top - 12, caption.left, caption.bottom};
    for (int index = 0; index < 3; ++index) {
        POINT at;
        // Images are tried in index order and the first match wins.
        if (findPixels(menu, *menuImage(index), at, band, 48, kMagenta))
            return index;
    }
    return -1;
}

// Whether a separator line runs across the menu between two rows: a row in
// which the menu's middle column shows the 3-D shadow colour.
bool separatorBetween(const Pixels& menu, int fromY, int toY) {
    // One pixel of the middle column is enough. The range takes in fromY and leaves out toY, so
    // the caption's own top row is not looked at.
    for (int y = fromY; y < toY; ++y)
        if (menu.at(menu.width() / 2, y) == systemPixel(COLOR_3DSHADOW))
            return true;
    return false;
}

struct ItemLook {
    const char* caption;
    int image; // index in the menu's image list, -1 for none
    // Not checked for the first item, which has no row above it.
    bool separatorAbove;
};

struct SubmenuLook {
    const char* parent;
    std::vector<const char*> items;
};

TEST(Menu, ItemsShowTheirCaptionsInOrderWithTheirImages) {
    // The image numbers do not follow the order of the rows, so a menu that simply numbered its
    // images from the top would fail.
    const ItemLook items[] = {{"&About Tovarun", -1, false},
                              {"&Clear History", 2, true},
                              {"&Create Shortcut", 1, false},
                              {"&Context Menu", 0, false}};
    TovarunSession session;
    HWND menu = openMainMenu(session, MenuWay::Mouse);
    ASSERT_NE(menu, nullptr) << "no popup menu appeared";
    RECT bounds;
    // The rows are drawn one after another: capture once the last one is there.
    ASSERT_TRUE(waitForMenuCaption(menu, std::end(items)[-1].caption, bounds))
        << "the menu was not drawn";
    const auto shown = captureWindow(menu);
    // Zero also stands for "no row above yet", which skips the separator check for the first item.
    int previousBottom = 0;
    for (const ItemLook& item : items) {
        SCOPED_TRACE(item.caption);
        ASSERT_TRUE(findMenuCaption(menu, item.caption, bounds)) << "caption not drawn";
        const RECT caption = toWindow(menu, bounds);
        // Each caption must begin below the end of the one before, which rules out both a wrong
        // order and two captions in one row.
        EXPECT_GT(caption.top, previousBottom) << "out of order";
        if (previousBottom > 0) {
            EXPECT_EQ(separatorBetween(*shown, previousBottom, caption.top), item.separatorAbove);
        }
        previousBottom = caption.bottom;
        EXPECT_EQ(imageBeside(*shown, caption), item.image);
    }
}

TEST(Menu, SubmenusHoldTheirItemsWithoutImages) {
    const SubmenuLook submenus[] = {
        {"&Create Shortcut", {"&Desktop", "&Send To Menu", "Start &Menu", "Shortcut &Key..."}},
        {"&Context Menu", {"&Enabled"}}};
    for (MenuWay way : {MenuWay::Mouse, MenuWay::Keyboard})
        for (const SubmenuLook& submenu : submenus) {
            SCOPED_TRACE(std::string(submenu.parent) + " opened by " + toString(way));
            // Declared before the session and so destroyed after it, which keeps the guard in
            // place for as long as the session lives.
            VerbGuard guard; // opening "&Context Menu" makes a missing "*\shell"
            TovarunSession session;
            HWND menu = openMainMenu(session, way);
            ASSERT_NE(menu, nullptr) << "no popup menu appeared";
            HWND sub = openSubmenu(session, menu, submenu.parent, way);
            ASSERT_NE(sub, nullptr) << "no submenu appeared";
            RECT bounds;
            // Waits for the last item, since the picture taken next has to hold all the rows.
            ASSERT_TRUE(waitForMenuCaption(sub, submenu.items.back(), bounds))
                << "the submenu was not drawn";
            const auto shown = captureWindow(sub);
            int previousBottom = 0;
            for (const char* item : submenu.items) {
                SCOPED_TRACE(item);
                ASSERT_TRUE(findMenuCaption(sub, item, bounds)) << "caption not drawn";
                const RECT caption = toWindow(sub, bounds);
                EXPECT_GT(caption.top, previousBottom) << "out of order";
                previousBottom = caption.bottom;
                EXPECT_EQ(imageBeside(*shown, caption), -1);
            }
            EXPECT_TRUE(closeMenus(session));
        }
}

// Whether a mark stands in the image column left of the caption: any pixel
// there that differs from the item's own background.
bool markBeside(const Pixels& menu, const RECT& caption) {
    // Taken from the row itself, just left of the text, so a highlighted row is compared with its
    // highlight and not with the menu's usual colour.
    const DWORD background = menu.at(caption.left - 3, caption.top);
    // The area reaches 4 pixels above and below the caption and is cut off at the edges of the
    // picture. For a caption at x 30 the columns 4 to 23 are searched; the gap before the text
    // keeps its pixels out.
    for (int y = std::max<int>(caption.top - 4, 0);
         y < std::min<int>(caption.bottom + 4, menu.height()); ++y)
        for (int x = std::max<int>(caption.left - 26, 0); x < caption.left - 6; ++x)
            if (menu.at(x, y) != background)
                return true;
    return false;
}

// Opens the "&Context Menu" submenu and reads whether "&Enabled" shows its
// check mark; leaves the menu open.
::testing::AssertionResult readEnabledMark(TovarunSession& session, MenuWay way, HWND& submenu,
                                           bool& marked) {
    // The menus stay open on success, so a caller has to choose an item or call closeMenus before
    // it comes here again. On failure `marked` keeps the value it came in with.
    HWND menu = openMainMenu(session, way);
    if (!menu)
        return ::testing::AssertionFailure() << "no popup menu appeared";
    submenu = openSubmenu(session, menu, "&Context Menu", way);
    RECT bounds;
    if (!submenu || !waitForMenuCaption(submenu, "&Enabled", bounds))
        return ::testing::AssertionFailure() << "the submenu with \"&Enabled\" did not appear";
    // The caption was found on the screen, so its bounds are converted before they are used on the
    // picture.
    marked = markBeside(*captureWindow(submenu), toWindow(submenu, bounds));
    return ::testing::AssertionSuccess();
}

// A command that another copy of the program, elsewhere, would have written.
constexpr char kOtherCopyCommand[] = "\"C:\\Elsewhere\\tovarun.exe\" \"%1\"";

struct RegistryStep {
    const char* what;
    // A plain function pointer, so the lambdas in the table cannot capture anything.
    void (*change)();
    bool marked;
};

TEST(VerbMenu, TheMarkShowsTheRegistryEachTimeTheSubmenuOpens) {
    // The steps build on one another and their order matters. The user's entry is still there when
    // "in both places" adds the machine's, and the next step takes away only the user's. The mark
    // is expected as soon as the verb key exists in either place, even without a command and even
    // if the command names another copy.
    const RegistryStep steps[] = {
        {"nothing installed", [] {}, false},
        {"installed by another copy", [] { writeDefaultValue(kCommandKey, kOtherCopyCommand); },
         true},
        {"removed again", [] { deleteClassesTree(kVerbKey); }, false},
        {"only the verb key, no command", [] { writeDefaultValue(kVerbKey, ""); }, true},
        {"removed again", [] { deleteClassesTree(kVerbKey); }, false},
        {"installed in the user's classes",
         [] { writeDefaultValue(kCommandKey, kOtherCopyCommand, Classes::User); }, true},
        {"in both places", [] { writeDefaultValue(kCommandKey, kOtherCopyCommand); }, true},
        {"in the machine's classes only", [] { deleteClassesTree(kVerbKey, Classes::User); }, true},
        {"nowhere", [] { deleteClassesTree(kVerbKey); }, false},
    };
    for (MenuWay way : {MenuWay::Mouse, MenuWay::Keyboard}) {
        VerbGuard guard;
        TovarunSession session;
        // One running program goes through all the steps, so a mark that was read once at start
        // and remembered would fail at the second step.
        for (const RegistryStep& step : steps) {
            SCOPED_TRACE(std::string(step.what) + ", opened by " + toString(way));
            step.change();
            HWND submenu = nullptr;
            bool marked = false;
            ASSERT_TRUE(readEnabledMark(session, way, submenu, marked));
            EXPECT_EQ(marked, step.marked);
            // The next step has to open the submenu afresh, as the mark is read at that point.
            ASSERT_TRUE(closeMenus(session));
        }
    }
}

struct InstallCase {
    const char* what;
    bool machineRefuses;
    Classes installedIn;
};

TEST(VerbMenu, EnabledInstallsTheVerbWhereTheRegistryTakesItThenRemovesIt) {
    const InstallCase cases[] = {{"the machine's classes open", false, Classes::Machine},
                                 {"the machine's classes refused", true, Classes::User}};
    for (const InstallCase& c : cases)
        for (MenuWay way : {MenuWay::Mouse, MenuWay::Keyboard}) {
            SCOPED_TRACE(std::string(c.what) + ", opened by " + toString(way));
            VerbGuard guard;
            // The place that must stay untouched: an install goes to one of the two, never to
            // both.
            const Classes other =
                c.installedIn == Classes::Machine ? Classes::User : Classes::Machine;
            if (c.machineRefuses) {
                // Windows does not let a lasting key be created under a volatile one, so the
                // install fails there and has to go to the user's classes.
                ASSERT_TRUE(guard.makeShellKeyVolatile(Classes::Machine));
            } else {
                // A neighbour of the verb under the same key. It shows later that the removal
                // takes only the program's own entry and not the whole shell key.
                writeDefaultValue(std::string(kShellKey) + "\\Other verb", "kept");
            }
            TovarunSession session;
            HWND submenu = nullptr;
            // Starts as the opposite of what is expected, so a value that was never written cannot
            // pass.
            bool marked = true;
            ASSERT_TRUE(readEnabledMark(session, way, submenu, marked));
            EXPECT_FALSE(marked);
            ASSERT_TRUE(chooseMenuItem(session, submenu, "&Enabled", way));
            // The registry is changed some time after the click, so the key is awaited.
            ASSERT_TRUE(waitUntil([&] { return classesKeyExists(kCommandKey, c.installedIn); }))
                << "not installed";
            // The command has to name the copy of the program that runs in this session's folder.
            EXPECT_TRUE(holdsCommandFor(session.folder().file("tovarun.exe"), c.installedIn));
            EXPECT_FALSE(classesKeyExists(kVerbKey, other));
            EXPECT_EQ(findTopLevel(session.process().id(), "#32770"), nullptr) << "a box appeared";

            // Choosing the item closed the menu, so it is opened again to see the new state; the
            // same item now removes the verb.
            ASSERT_TRUE(readEnabledMark(session, way, submenu, marked));
            EXPECT_TRUE(marked);
            ASSERT_TRUE(chooseMenuItem(session, submenu, "&Enabled", way));
            // Waits for the verb key itself to go, not just for the command below it.
            ASSERT_TRUE(waitUntil([&] { return !classesKeyExists(kVerbKey, c.installedIn); }))
                << "not removed";
            if (!c.machineRefuses) {
                EXPECT_TRUE(classesKeyExists(std::string(kShellKey) + "\\Other verb"));
                deleteClassesTree(std::string(kShellKey) + "\\Other verb");
            }
            // A box that must not appear cannot be waited for, so the program first gets to work
            // off its input.
            EXPECT_TRUE(session.settleInput());
            EXPECT_EQ(findTopLevel(session.process().id(), "#32770"), nullptr)
                << "a box followed the removal";
        }
}

TEST(VerbMenu, OpeningTheSubmenuMakesNothingInEitherPlace) {
    VerbGuard guard;
    // With the shell key gone from both places, a key that the program made just by opening the
    // submenu would be noticed below.
    deleteClassesTree(kShellKey, Classes::Machine);
    deleteClassesTree(kShellKey, Classes::User);
    TovarunSession session;
    HWND submenu = nullptr;
    bool marked = true;
    ASSERT_TRUE(readEnabledMark(session, MenuWay::Mouse, submenu, marked));
    EXPECT_FALSE(marked);
    EXPECT_FALSE(classesKeyExists(kShellKey, Classes::Machine));
    EXPECT_FALSE(classesKeyExists(kShellKey, Classes::User));
}

// Answers a message box as a user does, with Enter; true once it is gone.
bool answerWithEnter(HWND box) {
    // The key stroke goes to the window in front, not to a given handle, so the box has to be
    // there first.
    bringToFront(box);
    pressKey(VK_RETURN);
    // A box that is hidden but not yet destroyed counts as answered.
    return waitUntil([&] { return !IsWindow(box) || !IsWindowVisible(box); });
}

TEST(VerbMenu, AnInstallThatBothPlacesRefuseShowsTheErrorBoxAndTheWindowGoesOn) {
    for (MenuWay way : {MenuWay::Mouse, MenuWay::Keyboard}) {
        SCOPED_TRACE(std::string("opened by ") + toString(way));
        VerbGuard guard;
        // With both places refusing, the fallback to the user's classes fails as well and the
        // error has to reach the user.
        ASSERT_TRUE(guard.makeBothShellKeysVolatile());
        TovarunSession session;
        HWND submenu = nullptr;
        bool marked = true;
        ASSERT_TRUE(readEnabledMark(session, way, submenu, marked));
        EXPECT_FALSE(marked);
        ASSERT_TRUE(chooseMenuItem(session, submenu, "&Enabled", way));

        HWND box = waitForMessageBox(session.process().id(), kStartTimeoutMs);
        ASSERT_NE(box, nullptr) << "no error box";
        const MessageBoxContent content = readMessageBox(box);
        // No full stop: the apostrophe sorts before it.
        EXPECT_EQ(content.text, "Failed to set data for ''");
        EXPECT_EQ(content.caption, "Tovarun");
        EXPECT_EQ(content.icon, BoxIcon::Error) << toString(content.icon);
        EXPECT_EQ(content.buttons, std::vector<std::string>{"OK"});
        ASSERT_TRUE(answerWithEnter(box));

        EXPECT_TRUE(session.settleInput()) << "the window stopped answering";
        EXPECT_FALSE(session.process().hasEnded());
        // The failed attempt must leave no half-made verb in either place, which would show a
        // check mark the next time.
        EXPECT_FALSE(classesKeyExists(kVerbKey, Classes::Machine));
        EXPECT_FALSE(classesKeyExists(kVerbKey, Classes::User));
    }
}

TEST(VerbMenu, ARemovalThatLeavesTheVerbInPlaceSaysSoAndTheMarkStays) {
    for (MenuWay way : {MenuWay::Mouse, MenuWay::Keyboard}) {
        SCOPED_TRACE(std::string("opened by ") + toString(way));
        VerbGuard guard;
        // What the machine's classes do for a user who may not change them.
        ASSERT_TRUE(guard.installUndeletableVerb(Classes::Machine));
        TovarunSession session;
        HWND submenu = nullptr;
        // Starts unmarked because the installed verb should turn it on.
        bool marked = false;
        ASSERT_TRUE(readEnabledMark(session, way, submenu, marked));
        EXPECT_TRUE(marked);
        ASSERT_TRUE(chooseMenuItem(session, submenu, "&Enabled", way));

        HWND box = waitForMessageBox(session.process().id(), kStartTimeoutMs);
        ASSERT_NE(box, nullptr) << "the failed removal showed nothing";
        const MessageBoxContent content = readMessageBox(box);
        EXPECT_EQ(content.text, "The context menu entry could not be removed.  Run Tovarun as an "
                                "administrator to remove it.");
        EXPECT_EQ(content.caption, "Tovarun");
        EXPECT_EQ(content.icon, BoxIcon::Information) << toString(content.icon);
        EXPECT_EQ(content.buttons, std::vector<std::string>{"OK"});
        // Ownership ties the box to the main window, so it stays above that window.
        EXPECT_EQ(GetWindow(box, GW_OWNER), session.form()) << "the box is not the window's";
        ASSERT_TRUE(answerWithEnter(box));

        EXPECT_TRUE(session.settleInput()) << "the window stopped answering";
        // Opened once more because the mark has to follow what is in the registry, not the attempt
        // to remove it.
        ASSERT_TRUE(readEnabledMark(session, way, submenu, marked));
        EXPECT_TRUE(marked) << "the verb is still there";
        ASSERT_TRUE(closeMenus(session));
    }
}

} // namespace
} // namespace ui
