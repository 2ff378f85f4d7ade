// The pictures at a screen of another DPI: the speed buttons' glyphs, the
// swap targets' reticle, the menu images and the icon of the About and the
// waiting window, read from the screen and compared pixel for pixel with the
// art of the size that the program must pick (never a stretched picture,
// never its magenta).
#include "HighDpi.h"
#include "Input.h"
#include "MenuScreen.h"
#include "Poll.h"
#include "PopupMenu.h"
#include "ScreenPixels.h"
#include "SecondWindows.h"
#include "TestFolder.h"
#include "TovarunSession.h"
#include "WindowQuery.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace ui {
namespace {

constexpr DWORD kMagenta = 0xFF00FF; // the glyphs' and menu images' background

// The sizes of art the program picks: the nearest to the size the screen
// needs that fits the control (16-pixel art comes at 16, 24 and 32, the
// reticle at 18, 27 and 36, the icon at 16, 24, 32 and 48).
struct ArtSizes {
    int glyph;   // speed buttons and menu images
    int reticle; // 18 x 18 targets
    int icon;    // the About window's 32 x 32 icon box
};

ArtSizes artSizesAt(int dpi) {
    switch (dpi) {
    case 120: // 20 lies halfway between 16 and 24; the nearer 27 is larger than a 23-pixel target
        return {24, 18, 32};
    case 144:
        return {24, 27, 48};
    default: // 192
        return {32, 36, 48};
    }
}

// A 96-DPI layout rectangle at `dpi`: every edge scaled on its own.
RECT scaled(const RECT& at96, int dpi) {
    return RECT{MulDiv(at96.left, dpi, 96), MulDiv(at96.top, dpi, 96), MulDiv(at96.right, dpi, 96),
                MulDiv(at96.bottom, dpi, 96)};
}

RECT toScreen(HWND window, const RECT& client) {
    const POINT topLeft = clientToScreen(window, {client.left, client.top});
    return RECT{topLeft.x, topLeft.y, topLeft.x + client.right - client.left,
                topLeft.y + client.bottom - client.top};
}

std::unique_ptr<Pixels> captured(const RECT& screenArea) {
    auto shown = std::make_unique<Pixels>(screenArea.right - screenArea.left,
                                          screenArea.bottom - screenArea.top);
    captureScreen(screenArea, *shown);
    return shown;
}

// The executable's resources, read as data.
class ExeResources {
  public:
    ExeResources()
        : module_(LoadLibraryExA(toWindowsPath(TOVARUN_EXE_PATH).c_str(), nullptr,
                                 LOAD_LIBRARY_AS_DATAFILE)) {}
    ~ExeResources() {
        if (module_)
            FreeLibrary(module_);
    }
    ExeResources(const ExeResources&) = delete;
    ExeResources& operator=(const ExeResources&) = delete;

    // The part `width` x `height` at (left, 0) of bitmap `name`; null when
    // there is no such bitmap.
    std::unique_ptr<Pixels> bitmap(const std::string& name, int left, int width, int height) const {
        HBITMAP picture = static_cast<HBITMAP>(
            LoadImageA(module_, name.c_str(), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
        if (!picture)
            return nullptr;
        auto part = std::make_unique<Pixels>(width, height);
        HDC source = CreateCompatibleDC(nullptr);
        HGDIOBJ previous = SelectObject(source, picture);
        BitBlt(part->dc(), 0, 0, width, height, source, left, 0, SRCCOPY);
        SelectObject(source, previous);
        DeleteDC(source);
        DeleteObject(picture);
        GdiFlush();
        return part;
    }

    // The icon's image of `size` pixels drawn on the button face.
    std::unique_ptr<Pixels> iconOnFace(const char* name, int size) const {
        HICON icon = static_cast<HICON>(LoadImageA(module_, name, IMAGE_ICON, size, size, 0));
        if (!icon)
            return nullptr;
        auto drawn = std::make_unique<Pixels>(size, size);
        drawn->fill(GetSysColor(COLOR_BTNFACE));
        DrawIconEx(drawn->dc(), 0, 0, icon, size, size, 0, nullptr, DI_NORMAL);
        GdiFlush();
        DestroyIcon(icon);
        return drawn;
    }

  private:
    HMODULE module_;
};

// The name of the art of `name` at `size`: the 96-DPI picture keeps its name.
std::string artName(const std::string& name, int baseSize, int size) {
    return size == baseSize ? name : name + "_" + std::to_string(size);
}

class HighDpiPictures : public HighDpiTest {
  protected:
    const ExeResources exe_;
};

struct GlyphCase {
    const char* resource;
    RECT at96; // the speed button in client pixels at 96 DPI
};

TEST_F(HighDpiPictures, SpeedButtonsShowTheirGlyphsDrawnForTheDpiInTheMiddle) {
    const GlyphCase cases[] = {{"SB_FILENAME", {376, 24, 401, 46}},
                               {"SB_PARAMS", {376, 50, 401, 72}},
                               {"SB_WORKINGDIR", {376, 76, 401, 98}}};
    const int size = artSizesAt(dpi()).glyph;
    TovarunSession session;
    ASSERT_TRUE(bringToFront(session.form()));
    moveMouseTo({5, 5}); // no button drawn hot, no hint
    for (const GlyphCase& c : cases) {
        SCOPED_TRACE(c.resource);
        const auto glyph = exe_.bitmap(artName(c.resource, 16, size), 0, size, size);
        ASSERT_NE(glyph, nullptr) << "no art of " << size << " pixels";
        const RECT button = scaled(c.at96, dpi());
        const RECT area = toScreen(session.form(), button);
        POINT at{};
        // The window may still be painting.
        EXPECT_TRUE(waitUntil([&] {
            return findPixels(*captured(area), *glyph, at, RECT{}, 0, kMagenta);
        })) << "the glyph's own pixels do not show";
        EXPECT_NEAR(at.x, (button.right - button.left - size) / 2, 1);
        EXPECT_NEAR(at.y, (button.bottom - button.top - size) / 2, 1);
        const auto shown = captured(area);
        for (int y = 0; y < shown->height(); ++y)
            for (int x = 0; x < shown->width(); ++x)
                ASSERT_NE(shown->at(x, y), kMagenta) << "the background shows at " << x << "," << y;
    }
}

// The first pixel of `target` (screen) that is not the reticle `art` (black
// and white) in the button colours, centred, on the button face; "" if none.
std::string firstWrongReticlePixel(const Pixels& art, const RECT& target) {
    const auto shown = captured(target);
    const DWORD face = systemPixel(COLOR_BTNFACE);
    const DWORD shadow = systemPixel(COLOR_BTNSHADOW);
    const int left = (shown->width() - art.width()) / 2;
    const int top = (shown->height() - art.height()) / 2;
    for (int y = 0; y < shown->height(); ++y)
        for (int x = 0; x < shown->width(); ++x) {
            const bool inArt =
                x >= left && y >= top && x < left + art.width() && y < top + art.height();
            const DWORD expected = inArt && art.at(x - left, y - top) == 0x000000 ? shadow : face;
            if (shown->at(x, y) != expected)
                return std::to_string(x) + "," + std::to_string(y);
        }
    return "";
}

TEST_F(HighDpiPictures, TargetsShowTheReticleDrawnForTheDpiInTheButtonColours) {
    ASSERT_NE(GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNFACE));
    const int size = artSizesAt(dpi()).reticle;
    const auto reticle = exe_.bitmap(artName("ID_BITMAP_TARGET", 18, size), 0, size, size);
    ASSERT_NE(reticle, nullptr) << "no reticle of " << size << " pixels";
    TovarunSession session;
    moveMouseTo({5, 5});
    ASSERT_TRUE(bringToFront(session.form()));
    for (int top96 : {24, 50, 76}) {
        SCOPED_TRACE(top96);
        const RECT target = toScreen(session.form(), scaled({356, top96, 374, top96 + 18}, dpi()));
        waitUntil([&] { return firstWrongReticlePixel(*reticle, target).empty(); }, 5000);
        EXPECT_EQ(firstWrongReticlePixel(*reticle, target), "") << "the first pixel that differs";
    }
}

TEST_F(HighDpiPictures, MenuItemsShowTheirImagesDrawnForTheDpi) {
    const struct {
        const char* caption;
        int image;
    } items[] = {{"&Clear History", 2}, {"&Create Shortcut", 1}, {"&Context Menu", 0}};
    const int size = artSizesAt(dpi()).glyph;
    TovarunSession session;
    HWND menu = openMainMenu(session, MenuWay::Mouse);
    ASSERT_NE(menu, nullptr) << "no popup menu appeared";
    RECT caption;
    ASSERT_TRUE(waitForMenuCaption(menu, "&Context Menu", caption)) << "the menu was not drawn";
    RECT window;
    GetWindowRect(menu, &window);
    const auto shown = captured(window);
    for (const auto& item : items) {
        SCOPED_TRACE(item.caption);
        const auto image =
            exe_.bitmap(artName("MENU_IMAGES", 16, size), item.image * size, size, size);
        ASSERT_NE(image, nullptr) << "no menu images of " << size << " pixels";
        ASSERT_TRUE(findMenuCaption(menu, item.caption, caption)) << "caption not drawn";
        // Left of the caption, within its row.
        const int rowTop = caption.top - window.top;
        const RECT band{0, rowTop - size, caption.left - window.left, rowTop + size};
        POINT at;
        EXPECT_TRUE(findPixels(*shown, *image, at, band, 0, kMagenta))
            << "the image's own pixels do not stand beside the caption";
        // The gap between image and caption, 8 pixels at 96 DPI, grows with it.
        EXPECT_EQ(caption.left - window.left - (at.x + size), MulDiv(8, dpi(), 96));
    }
    for (int y = 0; y < shown->height(); ++y)
        for (int x = 0; x < shown->width(); ++x)
            ASSERT_NE(shown->at(x, y), kMagenta) << "magenta shows at " << x << "," << y;
    EXPECT_TRUE(closeMenus(session));
}

HWND openAbout(TovarunSession& session) {
    return openAboutWindow(session, MenuWay::Mouse);
}

struct IconCase {
    const char* window;
    HWND (*open)(TovarunSession&);
    RECT at96; // the icon's box in client pixels at 96 DPI
};

TEST_F(HighDpiPictures, WindowsShowTheIconImageForTheDpiInTheMiddleOfItsBox) {
    const IconCase cases[] = {{"About", openAbout, {12, 8, 44, 40}},
                              {"Waiting", openWaitingWindow, {8, 8, 40, 40}}};
    const int size = artSizesAt(dpi()).icon;
    const auto icon = exe_.iconOnFace("MAINICON", size);
    ASSERT_NE(icon, nullptr);
    for (const IconCase& c : cases) {
        SCOPED_TRACE(c.window);
        TovarunSession session;
        HWND window = c.open(session);
        ASSERT_NE(window, nullptr) << "the window did not open";
        const RECT box = scaled(c.at96, dpi());
        const RECT area = toScreen(window, box);
        POINT at{};
        EXPECT_TRUE(waitUntil([&] { return findPixels(*captured(area), *icon, at, RECT{}, 0); }))
            << "the icon's image of " << size << " pixels does not show";
        EXPECT_EQ(at.x, (box.right - box.left - size) / 2);
        EXPECT_EQ(at.y, (box.bottom - box.top - size) / 2);
    }
}

} // namespace
} // namespace ui
