// plain_window.exe: the main window's windowed controls built with direct API
// calls: a borderless 410 x 155 box centred on the screen, three drop-down
// combo boxes, three push buttons, three check boxes, all in an 8-point Tahoma.
// The yardstick for what the class library and the layout reading cost.
#include <windows.h>
#include <commctrl.h>

namespace {

const char kClassName[] = "BenchPlainWindow";
const int kWidth = 410;
const int kHeight = 155;

struct ChildLayout {
    const char* className;
    const char* text;
    DWORD style;
    int left, top, width, height;
};

// The order of the rows is the order of creation, and so the Tab order: Cancel, OK, Menu, the
// combo boxes from top to bottom, then the check boxes. A combo box's height of 200 covers its
// dropped list as well; the closed field takes its height from the font.
const ChildLayout kChildren[] = {
    {"BUTTON", "&Cancel", BS_PUSHBUTTON | WS_TABSTOP, 332, 124, 70, 24},
    {"BUTTON", "&OK", BS_DEFPUSHBUTTON | WS_TABSTOP, 256, 124, 70, 24},
    {"BUTTON", "&Menu", BS_PUSHBUTTON | WS_TABSTOP, 8, 124, 70, 24},
    {"COMBOBOX", "", CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL | WS_TABSTOP, 72, 24, 277, 200},
    {"COMBOBOX", "", CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL | WS_TABSTOP, 72, 50, 277, 200},
    {"COMBOBOX", "", CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL | WS_TABSTOP, 72, 76, 277, 200},
    {"BUTTON", "&Verify file/paths", BS_AUTOCHECKBOX | WS_TABSTOP, 156, 102, 101, 15},
    {"BUTTON", "&Wait for program to close", BS_AUTOCHECKBOX | WS_TABSTOP, 8, 102, 149, 15},
    {"BUTTON", "Run as &Console Program", BS_AUTOCHECKBOX | WS_TABSTOP, 260, 102, 141, 15},
};

HFONT createFont() {
    // A negative height asks for the character height without internal leading: 8 points at 96
    // dots per inch are 8 * 96 / 72 = 10.67, rounded to 11 pixels.
    return CreateFontA(-11, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET,
                       OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                       DEFAULT_PITCH | FF_DONTCARE, "Tahoma");
}

void createChildren(HWND window, HFONT font) {
    for (const ChildLayout& layout : kChildren) {
        HWND child =
            CreateWindowExA(0, layout.className, layout.text, WS_CHILD | WS_VISIBLE | layout.style,
                            layout.left, layout.top, layout.width, layout.height, window, nullptr,
                            GetModuleHandleA(nullptr), nullptr);
        // A new control draws in the system font until it is given another. It does not own the
        // font, which therefore has to outlive it. No redraw is asked for, since the parent is
        // still hidden.
        SendMessageA(child, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    }
}

LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showCommand) {
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);

    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = windowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = kClassName;
    RegisterClassA(&windowClass);

    // On a 1920 x 1080 screen this gives left (1920 - 410) / 2 = 755 and top (1080 - 155) / 2 =
    // 462, the half pixel dropped.
    const int left = (GetSystemMetrics(SM_CXSCREEN) - kWidth) / 2;
    const int top = (GetSystemMetrics(SM_CYSCREEN) - kHeight) / 2;
    HWND window = CreateWindowExA(0, kClassName, "Tovarun", WS_POPUP | WS_CLIPCHILDREN, left, top,
                                  kWidth, kHeight, nullptr, nullptr, instance, nullptr);
    HFONT font = createFont();
    // The controls are made before the window is shown, so that it first appears complete.
    createChildren(window, font);
    ShowWindow(window, showCommand);
    UpdateWindow(window);

    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        // Tab, the arrow keys and the Alt letters of the captions are handled here. A message it
        // has taken must not be dispatched a second time.
        if (!IsDialogMessageA(window, &message)) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
    }
    // WM_QUIT is read only after the window and its controls are gone, so none of them still uses
    // the font.
    DeleteObject(font);
    return 0;
}
