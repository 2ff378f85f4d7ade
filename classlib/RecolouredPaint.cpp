#include "classlib/RecolouredPaint.h"

#include "classlib/Graphics.h"

void PaintRecoloured(HWND control, COLORREF paper,
                     const std::function<COLORREF(COLORREF pixel, int x, int y)>& recolour) {
    winsys::TPaintScope paint(control);
    RECT client{};
    GetClientRect(control, &client);
    TBitmap drawn;
    drawn.SetWidth(client.right);
    drawn.SetHeight(client.bottom);
    drawn.Canvas()->FillRect(client, paper);
    SendMessageW(control, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(drawn.Dc()), PRF_CLIENT);
    for (int y = 0; y < client.bottom; ++y)
        for (int x = 0; x < client.right; ++x)
            SetPixelV(drawn.Dc(), x, y, recolour(drawn.Canvas()->Pixel(x, y), x, y));
    BitBlt(paint.Dc(), 0, 0, client.right, client.bottom, drawn.Dc(), 0, 0, SRCCOPY);
}
