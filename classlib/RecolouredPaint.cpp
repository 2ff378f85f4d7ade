#include "classlib/RecolouredPaint.h"

#include "classlib/Graphics.h"

bool PaintRecoloured(HWND control, COLORREF paper,
                     const std::function<COLORREF(COLORREF pixel, int x, int y)>& recolour) {
    RECT client{};
    GetClientRect(control, &client);
    TBitmap drawn;
    drawn.SetWidth(client.right);
    drawn.SetHeight(client.bottom);
    drawn.Canvas()->FillRect(client, paper);
    SendMessageW(control, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(drawn.Dc()), PRF_CLIENT);
    bool printed = false;
    for (int y = 0; y < client.bottom; ++y)
        for (int x = 0; x < client.right; ++x) {
            const COLORREF pixel = drawn.Canvas()->Pixel(x, y);
            printed = printed || pixel != paper;
            SetPixelV(drawn.Dc(), x, y, recolour(pixel, x, y));
        }
    if (!printed)
        return false;
    winsys::TPaintScope paint(control);
    BitBlt(paint.Dc(), 0, 0, client.right, client.bottom, drawn.Dc(), 0, 0, SRCCOPY);
    return true;
}
