#include "classlib/DragDrop.h"

#include "classlib/Forms.h"
#include "winsys/WinHandles.h"

#include <windowsx.h>

#include <cstring>
#include <iterator>
#include <utility>

namespace {

struct TCursorTraits {
    static void Close(HCURSOR cursor) { DestroyCursor(cursor); }
};
using TCursorHandle = winsys::TUniqueHandle<HCURSOR, TCursorTraits>;

// The cursor over a control that takes the drop: the arrow with a sheet
// below it. 'X' is black, '.' white, a blank shows the screen through.
// clang-format off
const char* const DragCursorArt[] = {
    "X",
    "XX",
    "X.X",
    "X..X",
    "X...X",
    "X....X",
    "X.....X",
    "X......X",
    "X.......X",
    "X........X",
    "X.....XXXXX",
    "X..X..X",
    "X.X X..X",
    "XX  X..X",
    "X    X..X",
    "     X..X",
    "      XX",
    "",
    "      XXXXXXXXXXX",
    "      X.........X",
    "      X.........X",
    "      X.........X",
    "      X.........X",
    "      X.........X",
    "      X.........X",
    "      XXXXXXXXXXX",
};
// clang-format on

TCursorHandle MakeDragCursor() {
    constexpr int Size = 32;
    constexpr int RowBytes = Size / 8;
    BYTE andMask[Size * RowBytes];
    BYTE xorMask[Size * RowBytes];
    std::memset(andMask, 0xFF, sizeof andMask); // all transparent
    std::memset(xorMask, 0x00, sizeof xorMask);
    for (int y = 0; y < static_cast<int>(std::size(DragCursorArt)); ++y) {
        const char* row = DragCursorArt[y];
        for (int x = 0; row[x] != '\0' && x < Size; ++x) {
            if (row[x] == ' ')
                continue;
            const int byte = y * RowBytes + x / 8;
            const BYTE bit = static_cast<BYTE>(0x80 >> (x % 8));
            andMask[byte] &= static_cast<BYTE>(~bit);
            if (row[x] == '.')
                xorMask[byte] |= bit;
        }
    }
    return TCursorHandle(
        CreateCursor(GetModuleHandleA(nullptr), 0, 0, Size, Size, andMask, xorMask));
}

bool IsOwnWindow(HWND window) {
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    return process == GetCurrentProcessId();
}

// A screen point in the coordinates of a control: its client area for a
// windowed control, its top-left corner on the form for a graphic one.
POINT ToControl(const TControl& control, POINT screen) {
    const auto* windowed = dynamic_cast<const TWinControl*>(&control);
    if (windowed && windowed->Handle()) {
        ScreenToClient(windowed->Handle(), &screen);
        return screen;
    }
    ScreenToClient(control.Parent()->Handle(), &screen);
    return {screen.x - control.Left(), screen.y - control.Top()};
}

TGraphicControl* GraphicControlAt(const TForm& form, POINT client) {
    const auto& controls = form.Controls();
    // The control painted last lies on top.
    for (auto it = controls.rbegin(); it != controls.rend(); ++it) {
        auto* graphic = dynamic_cast<TGraphicControl*>(*it);
        if (!graphic || !graphic->Visible())
            continue;
        const RECT bounds = graphic->BoundsRect();
        if (PtInRect(&bounds, client))
            return graphic;
    }
    return nullptr;
}

// The control of one of this program's forms under a screen point: the
// windowed control there (a combo box also for its own edit field), disabled
// or not, else the topmost graphic control. Null over anything else.
TControl* ControlAt(POINT screen) {
    HWND hit = WindowFromPoint(screen);
    // Another process's window may have a form's class name but is no form of ours.
    if (!hit || !IsOwnWindow(hit))
        return nullptr;
    TForm* form = TForm::FromWindow(hit);
    if (!form)
        return nullptr;
    POINT client = screen;
    ScreenToClient(form->Handle(), &client);
    // WindowFromPoint passes over disabled windows; the drop must not fall through them.
    HWND child = ChildWindowFromPointEx(form->Handle(), client, CWP_SKIPINVISIBLE);
    if (!child || child == form->Handle())
        return GraphicControlAt(*form, client);
    for (TControl* control : form->Controls()) {
        auto* windowed = dynamic_cast<TWinControl*>(control);
        if (windowed && windowed->Handle() == child)
            return windowed;
    }
    return nullptr;
}

// The form holds the mouse for the drag; at the end the capture and the
// cursor are given back.
class TMouseCapture {
  public:
    explicit TMouseCapture(HWND window) : FWindow(window), FCursor(GetCursor()) {
        SetCapture(window);
    }
    TMouseCapture(const TMouseCapture&) = delete;
    TMouseCapture& operator=(const TMouseCapture&) = delete;
    ~TMouseCapture() {
        if (GetCapture() == FWindow)
            ReleaseCapture();
        SetCursor(FCursor);
    }
    bool Held() const { return GetCapture() == FWindow; }

  private:
    HWND FWindow;
    HCURSOR FCursor;
};

bool IsKeyboardMessage(UINT message) {
    return message >= WM_KEYFIRST && message <= WM_KEYLAST;
}

bool IsMouseMessage(UINT message) {
    return (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) ||
           (message >= WM_NCMOUSEMOVE && message <= WM_NCMBUTTONDBLCLK);
}

POINT ScreenPointOf(const MSG& message) {
    POINT point{GET_X_LPARAM(message.lParam), GET_Y_LPARAM(message.lParam)};
    ClientToScreen(message.hwnd, &point);
    return point;
}

class TDragSession {
  public:
    explicit TDragSession(TGraphicControl& source)
        : FSource(source), FDragCursor(MakeDragCursor()) {}

    // Follows the mouse until the drag ends; returns the control that takes
    // the drop, or null, and where the drag ended.
    TControl* Track(HWND window, POINT start, POINT& end);
    // Runs the source's OnEndDrag with the drop's target, or none.
    void End(TControl* target, POINT screen);

  private:
    void MoveTo(POINT screen);
    void Leave(POINT screen);
    bool Ask(TControl& control, POINT screen, TDragState state);

    TGraphicControl& FSource;
    TCursorHandle FDragCursor;
    TControl* FOver = nullptr; // the control under the mouse, last asked
    bool FAccepted = false;    // its answer
};

bool TDragSession::Ask(TControl& control, POINT screen, TDragState state) {
    if (!control.Enabled() || !control.OnDragOver)
        return false;
    bool accept = false;
    const POINT at = ToControl(control, screen);
    control.OnDragOver(&control, &FSource, at.x, at.y, state, accept);
    return accept;
}

void TDragSession::Leave(POINT screen) {
    if (TControl* left = std::exchange(FOver, nullptr))
        Ask(*left, screen, dsDragLeave);
    FAccepted = false;
}

void TDragSession::MoveTo(POINT screen) {
    TControl* control = ControlAt(screen);
    TDragState state = dsDragMove;
    if (control != FOver) {
        Leave(screen);
        FOver = control;
        state = dsDragEnter;
    }
    FAccepted = FOver && Ask(*FOver, screen, state);
    HCURSOR accepting = FDragCursor ? FDragCursor.Get() : LoadCursor(nullptr, IDC_ARROW);
    SetCursor(FAccepted ? accepting : LoadCursor(nullptr, IDC_NO));
}

TControl* TDragSession::Track(HWND window, POINT start, POINT& end) {
    const TMouseCapture capture(window);
    end = start;
    MoveTo(start); // no threshold: the control under the press is asked at once
    MSG message{};
    while (capture.Held()) {
        const BOOL got = GetMessageA(&message, nullptr, 0, 0);
        if (got <= 0) {
            // The loop that called us must see the quit too.
            if (got == 0)
                PostQuitMessage(static_cast<int>(message.wParam));
            break;
        }
        if (!capture.Held()) {
            DispatchMessageA(&message);
            break;
        }
        const UINT kind = message.message;
        if (kind == WM_MOUSEMOVE) {
            end = ScreenPointOf(message);
            MoveTo(end);
        } else if (kind == WM_LBUTTONUP) {
            end = ScreenPointOf(message);
            MoveTo(end); // the answer at the very point of the release
            TControl* target = FAccepted ? FOver : nullptr;
            Leave(end);
            return target;
        } else if (kind == WM_RBUTTONDOWN || kind == WM_MBUTTONDOWN ||
                   (kind == WM_KEYDOWN && message.wParam == VK_ESCAPE)) {
            break;
        } else if (!IsMouseMessage(kind) && !IsKeyboardMessage(kind)) {
            // Painting, timers and the like go on; other input waits for the drop.
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
    }
    Leave(end);
    return nullptr;
}

void TDragSession::End(TControl* target, POINT screen) {
    if (!FSource.OnEndDrag)
        return;
    const POINT at = ToControl(target ? *target : FSource, screen);
    FSource.OnEndDrag(&FSource, target, at.x, at.y);
}

} // namespace

void DragControl(TForm& form, TGraphicControl& source, POINT pressedAt) {
    TDragSession drag(source);
    POINT start = pressedAt;
    ClientToScreen(form.Handle(), &start);
    POINT end{};
    // The capture and the cursor are given back before OnEndDrag runs, so a
    // handler may open a window of its own.
    TControl* target = drag.Track(form.Handle(), start, end);
    drag.End(target, end);
}
