#include "classlib/ColourMode.h"

#include "winsys/WinHandles.h"

static_assert(kRegDword == REG_DWORD);
static_assert(colourslot::BtnFace == COLOR_BTNFACE && colourslot::Window == COLOR_WINDOW &&
              colourslot::ActiveCaption == COLOR_ACTIVECAPTION &&
              colourslot::CaptionText == COLOR_CAPTIONTEXT && colourslot::Menu == COLOR_MENU &&
              colourslot::MenuText == COLOR_MENUTEXT &&
              colourslot::WindowText == COLOR_WINDOWTEXT &&
              colourslot::Highlight == COLOR_HIGHLIGHT &&
              colourslot::HighlightText == COLOR_HIGHLIGHTTEXT &&
              colourslot::BtnShadow == COLOR_BTNSHADOW && colourslot::GrayText == COLOR_GRAYTEXT &&
              colourslot::BtnText == COLOR_BTNTEXT && colourslot::InfoText == COLOR_INFOTEXT &&
              colourslot::InfoBk == COLOR_INFOBK && colourslot::BtnHighlight == COLOR_BTNHIGHLIGHT);

namespace {

bool HighContrastOn() {
    HIGHCONTRASTW contrast{};
    contrast.cbSize = sizeof contrast;
    return SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof contrast, &contrast, 0) &&
           (contrast.dwFlags & HCF_HIGHCONTRASTON) != 0;
}

TAppModeValue ReadAppsUseLightTheme() {
    TAppModeValue value;
    winsys::TRegKey key;
    HKEY opened = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER,
                      L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize", 0,
                      KEY_QUERY_VALUE, &opened) != ERROR_SUCCESS)
        return value;
    key.Reset(opened);
    // Room for a DWORD and a little more: a longer value is no DWORD anyway.
    unsigned char data[16] = {};
    DWORD type = 0, size = sizeof data;
    const LSTATUS status =
        RegQueryValueExW(key.Get(), L"AppsUseLightTheme", nullptr, &type, data, &size);
    if (status == ERROR_FILE_NOT_FOUND)
        return value;
    value.Found = true;
    value.Type = type;
    // A value too long for the buffer is of no use: it stays without data.
    if (status == ERROR_SUCCESS)
        value.Data.assign(data, data + size);
    return value;
}

} // namespace

TColourMode SystemColourMode() {
    // High contrast first: then the registry need not be read.
    if (HighContrastOn())
        return TColourMode::HighContrast;
    return ColourModeFrom(false, ReadAppsUseLightTheme());
}
