/*
 * Drives popup menus through mouse or key input and waits for the outcome before going on. A
 * window returned by openMainMenu is passed to openSubmenu or chooseMenuItem, which first wait for
 * the caption to show in it. The session's process id ties the menu windows to the program under
 * test.
 */
#include "PopupMenu.h"

#include "Input.h"
#include "MenuScreen.h"
#include "Poll.h"

#include <cctype>

namespace ui {

namespace {

POINT centre(const RECT& r) {
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

char accessKey(const std::string& caption) {
    // Without an '&', npos + 1 wraps to 0 and the first letter is taken: "Exit" gives 'E', "Save
    // &as" gives 'A'. Upper case matters because the result is sent as a virtual key code.
    const size_t amp = caption.find('&');
    return amp + 1 < caption.size()
               ? static_cast<char>(std::toupper(static_cast<unsigned char>(caption[amp + 1])))
               : '\0';
}

} // namespace

const char* toString(MenuWay way) {
    return way == MenuWay::Mouse ? "mouse" : "keyboard";
}

HWND openMainMenu(TovarunSession& session, MenuWay way) {
    if (way == MenuWay::Mouse)
        session.mouseClick(Control::Menu);
    else
        session.pressAltKey('M');
    return waitForNewMenu(session.process().id(), {}, kStartTimeoutMs);
}

HWND openSubmenu(TovarunSession& session, HWND menu, const std::string& caption, MenuWay way) {
    // Taken before any input, so that the wait at the end can tell the submenu from menus already
    // open.
    const std::vector<HWND> open = popupMenus(session.process().id());
    RECT bounds;
    if (!waitForMenuCaption(menu, caption, bounds))
        return nullptr;
    if (way == MenuWay::Mouse) {
        moveMouseTo(centre(bounds));
    } else {
        // One step at a time, each seen on the screen, so that no key is
        // pressed before the menu has drawn what the last one did.
        bool selected = false;
        for (int step = 0; step < 8 && !selected; ++step) {
            pressKey(VK_DOWN);
            waitUntil([&] { return findMenuCaption(menu, caption, bounds, &selected) && selected; },
                      1000);
        }
        if (!selected)
            return nullptr;
        pressKey(VK_RIGHT);
    }
    return waitForNewMenu(session.process().id(), open, kStartTimeoutMs);
}

bool chooseMenuItem(TovarunSession&, HWND menu, const std::string& caption, MenuWay way) {
    RECT bounds;
    if (!waitForMenuCaption(menu, caption, bounds))
        return false;
    if (way == MenuWay::Mouse)
        clickAt(centre(bounds));
    else
        pressKey(static_cast<WORD>(accessKey(caption)));
    // True means the input was sent, not that the item has acted.
    return true;
}

bool closeMenus(TovarunSession& session) {
    // Each Escape closes the innermost menu.
    for (int attempt = 0; attempt < 5; ++attempt) {
        const size_t open = popupMenus(session.process().id()).size();
        if (open == 0)
            return true;
        pressKey(VK_ESCAPE);
        // Waiting for the count to drop keeps one slow close from drawing a second Escape.
        waitUntil([&] { return popupMenus(session.process().id()).size() < open; }, 3000);
    }
    return popupMenus(session.process().id()).empty();
}

} // namespace ui
