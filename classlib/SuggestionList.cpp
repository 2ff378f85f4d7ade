#include "classlib/SuggestionList.h"

#include "classlib/Application.h"
#include "classlib/Exception.h"
#include "classlib/SuggestionListAccessible.h"
#include "winsys/PlainSubclass.h"
#include "winsys/WideText.h"

#include <algorithm>
#include <cwchar>
#include <iterator>

namespace {

const wchar_t kPopupClass[] = L"TSuggestionPopup";
constexpr DWORD kPopupStyle = WS_POPUP | WS_BORDER;
// Not in the taskbar, and a click on it leaves the form active.
constexpr DWORD kPopupExStyle = WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE;

void RegisterPopupClass(WNDPROC procedure) {
    WNDCLASSEXW popupClass{};
    popupClass.cbSize = sizeof popupClass;
    if (GetClassInfoExW(GetModuleHandleW(nullptr), kPopupClass, &popupClass))
        return;
    popupClass.style = CS_DROPSHADOW;
    popupClass.lpfnWndProc = procedure;
    popupClass.hInstance = GetModuleHandleW(nullptr);
    popupClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    popupClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    popupClass.lpszClassName = kPopupClass;
    if (!RegisterClassExW(&popupClass))
        throw Exception("Unable to register the suggestion list's window class");
}

// What a window's frame adds to its client area.
SIZE FrameSize() {
    // Starting from an empty client area, what comes back is the frame alone: a border of 1 pixel
    // gives (-1,-1,1,1), so 2 by 2.
    RECT frame{0, 0, 0, 0};
    AdjustWindowRectEx(&frame, kPopupStyle, FALSE, kPopupExStyle);
    return {frame.right - frame.left, frame.bottom - frame.top};
}

} // namespace

LRESULT CALLBACK TSuggestionList::PopupProc(HWND window, UINT message, WPARAM wParam,
                                            LPARAM lParam) {
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(window, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* list = reinterpret_cast<TSuggestionList*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    switch (message) {
    case WM_MOUSEACTIVATE:
        return MA_NOACTIVATE;
    case WM_DRAWITEM:
        if (list) {
            try {
                list->DrawRow(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
            } catch (...) {
                Application->HandleException();
            }
            return TRUE;
        }
        break;
    case WM_CTLCOLORLISTBOX:
        // The room below the rows and the rows' erasing: the rows' background.
        if (list && list->FBackground)
            return reinterpret_cast<LRESULT>(list->FBackground.Get());
        break;
    default:
        break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

void TSuggestionList::Create() {
    RegisterPopupClass(&TSuggestionList::PopupProc);
    FPopup.Reset(CreateWindowExW(kPopupExStyle, kPopupClass, L"", kPopupStyle, 0, 0, 0, 0, FOwner,
                                 nullptr, GetModuleHandleW(nullptr), this));
    if (!FPopup)
        throw Exception("Unable to create the suggestion list");
    FList = CreateWindowExW(0, L"LISTBOX", L"",
                            WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_OWNERDRAWFIXED |
                                LBS_HASSTRINGS | LBS_NOINTEGRALHEIGHT,
                            0, 0, 0, 0, FPopup.Get(), nullptr, GetModuleHandleW(nullptr), nullptr);
    if (!FList || !winsys::PlainSubclass(FList, &TSuggestionList::ListMessage, this)) {
        FPopup.Reset();
        FList = nullptr;
        throw Exception("Unable to create the suggestion list");
    }
}

void TSuggestionList::Prepare() {
    if (!FPopup)
        Create();
}

void TSuggestionList::Show(HWND field, const std::vector<AnsiString>& rows,
                           std::vector<TRowLook> looks) {
    if (rows.empty()) {
        Close();
        return;
    }
    Prepare();
    const bool rowHadFocus = Highlighted() >= 0;
    FField = field;
    FLooks = std::move(looks);
    FLooks.resize(rows.size());
    SendMessageW(FList, WM_SETREDRAW, FALSE, 0);
    // The field's own font, made for the form's DPI; the rows' height follows
    // it and the icons. (Sent every time: after a change of DPI the field's
    // font is a new one.)
    FFont = reinterpret_cast<HFONT>(SendMessageW(field, WM_GETFONT, 0, 0));
    SendMessageW(FList, WM_SETFONT, reinterpret_cast<WPARAM>(FFont), FALSE);
    MeasureRows();
    SendMessageW(FList, LB_RESETCONTENT, 0, 0);
    SendMessageW(FList, LB_INITSTORAGE, rows.size(), 0);
    for (const AnsiString& row : rows)
        SendMessageW(FList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(WideText(row).c_str()));
    SendMessageW(FList, WM_SETREDRAW, TRUE, 0);
    Place(field, static_cast<int>(rows.size()));
    InvalidateRect(FList, nullptr, TRUE);
    if (!Shown())
        ShowWindow(FPopup.Get(), SW_SHOWNOACTIVATE);
    if (rowHadFocus)
        AnnounceFocusInField(field);
}

void TSuggestionList::Place(HWND field, int rows) {
    RECT fieldRect{};
    GetWindowRect(field, &fieldRect);
    const int rowHeight = static_cast<int>(SendMessageW(FList, LB_GETITEMHEIGHT, 0, 0));
    const SIZE frame = FrameSize();
    const int width = fieldRect.right - fieldRect.left;
    // Up to VisibleRows rows set the height, for example 3 rows of 16 pixels make 48; further rows
    // are reached by scrolling.
    const int listHeight = std::min(rows, VisibleRows) * rowHeight;
    const int height = listHeight + frame.cy;
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromRect(&fieldRect, MONITOR_DEFAULTTONEAREST), &monitor);
    // Goes above the field when the space below is too short: for a field from 980 to 1000, a
    // height of 60 and a work area ending at 1040, the bottom would be 1060, so the top becomes
    // 920.
    const bool roomBelow = fieldRect.bottom + height <= monitor.rcWork.bottom;
    const int top = roomBelow ? fieldRect.bottom : fieldRect.top - height;
    // Moved only when it must: each move is a round trip to the display.
    RECT now{};
    GetWindowRect(FPopup.Get(), &now);
    if (now.left == fieldRect.left && now.top == top && now.right - now.left == width &&
        now.bottom - now.top == height)
        return;
    SetWindowPos(FList, nullptr, 0, 0, width - frame.cx, listHeight, SWP_NOZORDER | SWP_NOACTIVATE);
    SetWindowPos(FPopup.Get(), HWND_TOP, fieldRect.left, top, width, height, SWP_NOACTIVATE);
}

void TSuggestionList::Close() {
    const bool rowHadFocus = Highlighted() >= 0;
    if (Shown())
        ShowWindow(FPopup.Get(), SW_HIDE);
    if (rowHadFocus)
        AnnounceFocusInField(FField);
    FField = nullptr;
}

bool TSuggestionList::Shown() const {
    return FPopup && IsWindowVisible(FPopup.Get());
}

int TSuggestionList::Count() const {
    // Gives 0 while there is no list box, which makes Row and DeleteRow turn down every index
    // before they send a message.
    return FList ? static_cast<int>(SendMessageW(FList, LB_GETCOUNT, 0, 0)) : 0;
}

AnsiString TSuggestionList::Row(int row) const {
    if (row < 0 || row >= Count())
        return AnsiString();
    const auto length = SendMessageW(FList, LB_GETTEXTLEN, static_cast<WPARAM>(row), 0);
    // One element extra for the null that LB_GETTEXT writes. The resize below drops it, and turns
    // an error result, which is negative, into an empty text.
    std::wstring text(static_cast<size_t>(length > 0 ? length : 0) + 1, L'\0');
    const auto copied = SendMessageW(FList, LB_GETTEXT, static_cast<WPARAM>(row),
                                     reinterpret_cast<LPARAM>(&text[0]));
    text.resize(static_cast<size_t>(copied > 0 ? copied : 0));
    return NarrowText(text);
}

void TSuggestionList::DeleteRow(int row) {
    if (row < 0 || row >= Count())
        return;
    const bool rowHadFocus = Highlighted() >= 0;
    SendMessageW(FList, LB_DELETESTRING, static_cast<WPARAM>(row), 0);
    if (static_cast<size_t>(row) < FLooks.size())
        FLooks.erase(FLooks.begin() + row);
    const int left = Count();
    if (left == 0) {
        HWND field = FField;
        Close();
        if (rowHadFocus)
            AnnounceFocusInField(field);
        return;
    }
    // The row that moves up takes the highlight, so the key can go on removing.
    Place(FField, left);
    Highlight(std::min(row, left - 1));
}

int TSuggestionList::Highlighted() const {
    // LB_ERR (-1) when none is selected.
    return FList && Shown() ? static_cast<int>(SendMessageW(FList, LB_GETCURSEL, 0, 0)) : -1;
}

void TSuggestionList::Highlight(int row) {
    const bool rowHadFocus = Highlighted() >= 0;
    SendMessageW(FList, LB_SETCURSEL, static_cast<WPARAM>(row), 0);
    // The keyboard focus stays in the field: screen readers follow the
    // highlight through the list's own object.
    if (row >= 0 && row < Count())
        AnnounceHighlightedRow(FList, row);
    else if (rowHadFocus)
        AnnounceFocusInField(FField);
}

// Returns true for the keys it handles, even when the highlight is already at the end and stays
// put; false leaves the key to the caller.
bool TSuggestionList::MoveHighlight(WPARAM key) {
    const int last = Count() - 1;
    const int now = Highlighted();
    // One row less than is visible, so a row of the old page stays in sight, but at least 1 so
    // that the key still moves.
    const int page = std::max(1, VisibleRows - 1);
    switch (key) {
    case VK_DOWN:
        // With nothing highlighted, now is -1 and the first row is taken.
        Highlight(std::min(now + 1, last));
        return true;
    case VK_UP:
        Highlight(now - 1); // from the first row: none, back in the field
        return true;
    case VK_NEXT:
        // No highlight counts as row 0: with a page of 7 and 20 rows, the first press goes to row
        // 7.
        Highlight(std::min(std::max(now, 0) + page, last));
        return true;
    case VK_PRIOR:
        Highlight(std::max(now - page, 0));
        return true;
    default:
        return false;
    }
}

void TSuggestionList::Clicked(LPARAM point) {
    // Low word: the row nearest to the point; high word: 1 when outside every row.
    const auto hit = SendMessageW(FList, LB_ITEMFROMPOINT, 0, point);
    if (HIWORD(hit) || static_cast<int>(LOWORD(hit)) >= Count())
        return;
    const int row = LOWORD(hit);
    // Done before the handler runs, so that it finds the clicked row highlighted.
    Highlight(row);
    if (OnRowClicked)
        OnRowClicked(row);
}

std::wstring TSuggestionList::NoteOfRow(HWND list, int row) {
    // The popup that holds the list box keeps its list object.
    HWND popup = GetParent(list);
    wchar_t className[std::size(kPopupClass)] = L"";
    if (!popup || !GetClassNameW(popup, className, static_cast<int>(std::size(className))) ||
        wcscmp(className, kPopupClass) != 0)
        return std::wstring();
    const auto* self =
        reinterpret_cast<const TSuggestionList*>(GetWindowLongPtrW(popup, GWLP_USERDATA));
    if (!self || row < 0 || static_cast<size_t>(row) >= self->FLooks.size())
        return std::wstring();
    return self->FLooks[static_cast<size_t>(row)].Note;
}

LRESULT TSuggestionList::ListMessage(void* self, HWND window, UINT message, WPARAM wParam,
                                     LPARAM lParam) {
    auto* list = static_cast<TSuggestionList*>(self);
    switch (message) {
    case WM_NCDESTROY:
        list->FList = nullptr;
        break;
    case WM_GETOBJECT:
        if (const LRESULT object = SuggestionListObjectResult(window, wParam, lParam))
            return object;
        break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        // Handled here: the list box's own handling would take the focus
        // from the field.
        try {
            list->Clicked(lParam);
        } catch (...) {
            Application->HandleException();
        }
        return 0;
    default:
        break;
    }
    return winsys::CallOwnProcedure(window, message, wParam, lParam);
}
