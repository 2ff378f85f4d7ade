#pragma once
// Painting one of the system's controls in other colours than the ones it
// draws in: the control draws itself into a bitmap (WM_PRINTCLIENT), each
// pixel is recoloured, and the bitmap goes to the screen. For a control that
// ignores the colours its window asks for.
#include <windows.h>

#include <functional>

// Handles the control's WM_PAINT so: the bitmap starts as `paper`;
// `recolour` gets each pixel with its place in the client area. False, and
// nothing painted, when the control drew nothing into the bitmap (a system
// whose control does not print itself): the control then paints as it would.
bool PaintRecoloured(HWND control, COLORREF paper,
                     const std::function<COLORREF(COLORREF pixel, int x, int y)>& recolour);
