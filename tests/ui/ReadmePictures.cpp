// Brings Tovarun into one of the states that the README shows and saves the
// screen area of its windows as a bitmap; scripts/readme-pictures runs it on a
// fresh virtual screen for each picture. Not a test: it checks nothing.
//
//   readme_pictures.exe window|window-dark|menu|about|waiting|shortcut-key|programs|
//                       suggestions OUT.bmp

#include "Input.h"
#include "Poll.h"
#include "MenuScreen.h"
#include "PopupMenu.h"
#include "ScreenPixels.h"
#include "SecondWindows.h"
#include "SuggestionDriver.h"
#include "TestFolder.h"
#include "TovarunSession.h"

#include <windows.h>
#include <knownfolders.h>
#include <objbase.h>
#include <shlobj.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <string>

namespace {

using ui::TovarunSession;

// What the program field shows: the program was started from a document's
// Send To entry.
const char kDocument[] = "C:\\Users\\Me\\Documents\\letter.txt";

// Time for the last window to finish painting after it has appeared.
constexpr DWORD kPaintMs = 1000;

RECT boundsOf(HWND window) {
    RECT bounds{};
    if (!window || !GetWindowRect(window, &bounds))
        throw std::runtime_error("a window to show is missing");
    return bounds;
}

RECT unite(const RECT& a, const RECT& b) {
    RECT both{};
    UnionRect(&both, &a, &b);
    return both;
}

// The pointer to the screen's far corner, where it hovers over nothing.
void parkPointer() {
    ui::moveMouseTo(POINT{GetSystemMetrics(SM_CXSCREEN) - 1, GetSystemMetrics(SM_CYSCREEN) - 1});
}

RECT showMainWindow(TovarunSession& session) {
    parkPointer();
    return boundsOf(session.form());
}

// The menu with its Create Shortcut submenu open, as the mouse opens it.
RECT showMenu(TovarunSession& session) {
    HWND menu = ui::openMainMenu(session, ui::MenuWay::Mouse);
    if (!menu)
        throw std::runtime_error("the menu did not open");
    HWND submenu = ui::openSubmenu(session, menu, "&Create Shortcut", ui::MenuWay::Mouse);
    RECT caption;
    if (!submenu || !ui::waitForMenuCaption(submenu, "&Desktop", caption))
        throw std::runtime_error("the Create Shortcut submenu did not open");
    RECT area = boundsOf(session.form());
    for (HWND open : ui::popupMenus(session.process().id()))
        area = unite(area, boundsOf(open));
    return area;
}

RECT showAboutWindow(TovarunSession& session) {
    HWND about = ui::openAboutWindow(session, ui::MenuWay::Mouse);
    parkPointer();
    return boundsOf(about);
}

// The waiting window over the disabled main window.
RECT showWaitingWindow(TovarunSession& session) {
    HWND waiting = ui::openWaitingWindow(session);
    parkPointer();
    return unite(boundsOf(session.form()), boundsOf(waiting));
}

// The Shortcut Key window as it first opens (it offers a key).
RECT showShortcutKeyWindow(TovarunSession& session) {
    HWND window = ui::openShortcutKeyWindow(session, ui::MenuWay::Mouse);
    parkPointer();
    return boundsOf(window);
}

// A shortcut in the user's Start menu that the program field finds by name.
std::wstring letterWriterShortcut() {
    PWSTR folder = nullptr;
    if (FAILED(SHGetKnownFolderPath(FOLDERID_Programs, 0, nullptr, &folder)))
        throw std::runtime_error("no Start menu");
    const std::wstring path = std::wstring(folder) + L"\\Letter Writer.lnk";
    CoTaskMemFree(folder);
    return path;
}

// Before the program starts, which gathers the names once its window shows.
void putLetterWriter() {
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    IShellLinkW* link = nullptr;
    IPersistFile* file = nullptr;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                reinterpret_cast<void**>(&link))) ||
        FAILED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file))))
        throw std::runtime_error("no shell link object");
    link->SetPath(L"C:\\windows\\write.exe");
    const HRESULT saved = file->Save(letterWriterShortcut().c_str(), TRUE);
    file->Release();
    link->Release();
    if (FAILED(saved))
        throw std::runtime_error("cannot save the Letter Writer shortcut");
}

void removeLetterWriter() {
    DeleteFileW(letterWriterShortcut().c_str());
}

// The program field offering programs by name for "writ".
RECT showPrograms(TovarunSession& session) {
    ui::typeInto(session, ui::Control::Program, "writ");
    if (!ui::waitUntil([&] {
            HWND list = ui::shownList(session);
            const ui::Rows rows = list ? ui::rowsOf(list) : ui::Rows();
            return std::find(rows.begin(), rows.end(), "Letter Writer") != rows.end();
        }))
        throw std::runtime_error("the list did not offer Letter Writer");
    parkPointer();
    return unite(boundsOf(session.form()), boundsOf(ui::suggestionPopup(session.process().id())));
}

// The program field's history where a picture shows its suggestions: a
// program, a web address and a document.
const ui::Rows kProgramHistory{"C:\\windows\\system32\\notepad.exe", "https://example.com/notes",
                               "C:\\Users\\Me\\Documents\\notes.txt"};

// The program field offering its history and a program by name for "note",
// each row with its icon.
RECT showSuggestions(TovarunSession& session) {
    ui::typeInto(session, ui::Control::Program, "note");
    if (!ui::waitUntil([&] {
            HWND list = ui::shownList(session);
            const ui::Rows rows = list ? ui::rowsOf(list) : ui::Rows();
            return rows.size() == kProgramHistory.size() + 1;
        }))
        throw std::runtime_error("the list did not offer the history and notepad");
    parkPointer();
    return unite(boundsOf(session.form()), boundsOf(ui::suggestionPopup(session.process().id())));
}

// Dark mode, as the user's app mode asks for it ("Choose your app mode: Dark").
const char kPersonalize[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";

void chooseDarkMode() {
    HKEY key = nullptr;
    const DWORD dark = 0;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, kPersonalize, 0, nullptr, 0, KEY_SET_VALUE, nullptr,
                        &key, nullptr) != ERROR_SUCCESS ||
        RegSetValueExA(key, "AppsUseLightTheme", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dark),
                       sizeof dark) != ERROR_SUCCESS)
        throw std::runtime_error("cannot choose dark mode");
    RegCloseKey(key);
}

// The pictures after it are light again.
void chooseLightMode() {
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, kPersonalize, 0, KEY_SET_VALUE, &key) == ERROR_SUCCESS) {
        RegDeleteValueA(key, "AppsUseLightTheme");
        RegCloseKey(key);
    }
}

struct Scene {
    const char* name;
    RECT (*show)(TovarunSession&);
    // Run before the program starts and after the picture, when given.
    void (*prepare)() = nullptr;
    void (*cleanUp)() = nullptr;
    // The program field's history (kProgramHistory) instead of none.
    bool withHistory = false;
};
const Scene kScenes[] = {
    {"window", showMainWindow},
    {"window-dark", showMainWindow, chooseDarkMode, chooseLightMode},
    {"menu", showMenu},
    {"about", showAboutWindow},
    {"waiting", showWaitingWindow},
    {"shortcut-key", showShortcutKeyWindow},
    {"programs", showPrograms, putLetterWriter, removeLetterWriter},
    {"suggestions", showSuggestions, nullptr, nullptr, true},
};

const Scene* findScene(const char* name) {
    for (const Scene& scene : kScenes)
        if (std::strcmp(scene.name, name) == 0)
            return &scene;
    return nullptr;
}

template <typename T> void writeRaw(std::ofstream& out, const T& value) {
    out.write(reinterpret_cast<const char*>(&value), sizeof value);
}

// A 24-bit bottom-up BMP, which every image tool reads.
void saveBitmap(const ui::Pixels& pixels, const std::string& path) {
    const int rowBytes = (pixels.width() * 3 + 3) & ~3;
    BITMAPINFOHEADER info{};
    info.biSize = sizeof info;
    info.biWidth = pixels.width();
    info.biHeight = pixels.height();
    info.biPlanes = 1;
    info.biBitCount = 24;
    info.biCompression = BI_RGB;
    info.biSizeImage = static_cast<DWORD>(rowBytes * pixels.height());
    BITMAPFILEHEADER file{};
    file.bfType = 0x4D42; // "BM"
    file.bfOffBits = sizeof file + sizeof info;
    file.bfSize = file.bfOffBits + info.biSizeImage;

    std::ofstream out(path, std::ios::binary);
    writeRaw(out, file);
    writeRaw(out, info);
    std::string row(static_cast<size_t>(rowBytes), '\0');
    for (int y = pixels.height() - 1; y >= 0; --y) {
        for (int x = 0; x < pixels.width(); ++x) {
            const DWORD rgb = pixels.at(x, y);
            row[x * 3] = static_cast<char>(rgb & 0xFF);
            row[x * 3 + 1] = static_cast<char>((rgb >> 8) & 0xFF);
            row[x * 3 + 2] = static_cast<char>((rgb >> 16) & 0xFF);
        }
        out.write(row.data(), rowBytes);
    }
    if (!out)
        throw std::runtime_error("cannot write " + path);
}

void takePicture(const Scene& scene, const std::string& outPath) {
    if (scene.prepare)
        scene.prepare();
    struct TCleanUp {
        void (*run)();
        ~TCleanUp() {
            if (run)
                run();
        }
    } cleanUp{scene.cleanUp};
    auto folder = std::make_shared<ui::TestFolder>();
    if (scene.withHistory)
        folder->writeFile("tvr.xml", ui::historyFile(ui::Control::Program, kProgramHistory));
    TovarunSession session(folder, kDocument);
    const RECT area = scene.show(session);
    Sleep(kPaintMs);
    ui::Pixels pixels(area.right - area.left, area.bottom - area.top);
    if (!pixels.valid())
        throw std::runtime_error("no bitmap for the picture");
    ui::captureScreen(area, pixels);
    saveBitmap(pixels, outPath);
}

} // namespace

int main(int argc, char** argv) {
    const Scene* scene = argc == 3 ? findScene(argv[1]) : nullptr;
    if (!scene) {
        std::fprintf(stderr,
                     "usage: readme_pictures "
                     "window|window-dark|menu|about|waiting|shortcut-key|programs|suggestions "
                     "OUT.bmp\n");
        return 2;
    }
    try {
        takePicture(*scene, ui::toWindowsPath(argv[2]));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "readme_pictures %s: %s\n", scene->name, error.what());
        return 1;
    }
    return 0;
}
