#include "classlib/Hints.h"

#include "classlib/Controls.h"

namespace {

// Long hints wrap at this width instead of running across the screen.
constexpr int MaxTipWidth = 400;

} // namespace

void THints::Create(HWND form) {
    FTooltip.Reset(CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr,
                                   WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT,
                                   CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, form, nullptr,
                                   GetModuleHandleA(nullptr), nullptr));
    if (FTooltip)
        SendMessageA(FTooltip.Get(), TTM_SETMAXTIPWIDTH, 0, MaxTipWidth);
}

void THints::Add(HWND form, const TControl& control, const TWinControl* windowed) {
    if (!FTooltip || control.Hint.empty())
        return;
    TOOLINFOA tool{};
    tool.cbSize = sizeof tool;
    tool.uFlags = TTF_SUBCLASS;
    tool.hwnd = form;
    tool.lpszText = const_cast<char*>(control.Hint.c_str()); // the tooltip copies the text
    if (windowed) {
        tool.uFlags |= TTF_IDISHWND;
        tool.uId = reinterpret_cast<UINT_PTR>(windowed->Handle());
    } else {
        tool.uId = FNextId++;
        tool.rect = control.BoundsRect();
    }
    SendMessageA(FTooltip.Get(), TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
}
