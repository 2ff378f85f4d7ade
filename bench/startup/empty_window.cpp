// empty_window.exe: a borderless 410 x 155 window with nothing in it. Context
// for the start-up figures: what merely showing a window costs.
#include <windows.h>

namespace {

LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // This is the program's one window, so its end must also end the message loop; without the
    // quit message the process would live on unseen.
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showCommand) {
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = windowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    // A system colour given as a class brush must be its index plus one, so that index 0 is not
    // read as no brush.
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = "BenchEmptyWindow";
    RegisterClassA(&windowClass);

    HWND window = CreateWindowExA(
        0, windowClass.lpszClassName, "Empty", WS_POPUP, (GetSystemMetrics(SM_CXSCREEN) - 410) / 2,
        (GetSystemMetrics(SM_CYSCREEN) - 155) / 2, 410, 155, nullptr, nullptr, instance, nullptr);
    ShowWindow(window, showCommand);
    UpdateWindow(window);

    MSG message;
    // GetMessageA gives 0 for WM_QUIT and -1 for an error; testing for more than 0 stops on both.
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return 0;
}
