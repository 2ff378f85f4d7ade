#include "winsys/ShellIcons.h"

#include "winsys/ComHandles.h"
#include "winsys/DelayLoad.h"
#include "winsys/WinHandles.h"

#include <shlwapi.h>
#include <shobjidl.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// An icon at `index` of a file of icons ("C:\...\shell32.dll", a negative
// index being a resource id), at exactly `size` pixels: the file's own
// picture of the nearest size, not one stretched from another.
HICON IconInFile(const std::wstring& file, int index, int size) {
    if (file.empty())
        return nullptr;
    HICON icon = nullptr;
    const UINT got = PrivateExtractIconsW(file.c_str(), index, size, size, &icon, nullptr, 1, 0);
    // 0xFFFFFFFF when the file is not there, 0 when it has no such icon.
    return got == 1 ? icon : nullptr;
}

// "C:\...\file.dll,-101" or "C:\...\file.exe" as the registry gives an icon.
HICON IconAtLocation(std::wstring location, int size) {
    int index = 0;
    const size_t comma = location.find_last_of(L',');
    // A comma followed by a number: what follows a comma inside a path stays.
    if (comma != std::wstring::npos &&
        location.find_first_not_of(L" -0123456789", comma + 1) == std::wstring::npos &&
        location.find_first_of(L"0123456789", comma + 1) != std::wstring::npos) {
        index = _wtoi(location.c_str() + comma + 1);
        location.erase(comma);
    }
    if (!location.empty() && location.front() == L'"' && location.back() == L'"' &&
        location.size() >= 2)
        location = location.substr(1, location.size() - 2);
    wchar_t expanded[MAX_PATH];
    const DWORD length = ExpandEnvironmentStringsW(location.c_str(), expanded, MAX_PATH);
    return IconInFile(length > 0 && length <= MAX_PATH ? expanded : location, index, size);
}

// The icon at exactly `size`: one of another size is stretched to it (the
// last resort, when nothing gave the size itself), so that every icon of
// the list takes the same place.
HICON AtSize(HICON icon, int size) {
    ICONINFO info{};
    if (!icon || !GetIconInfo(icon, &info))
        return icon;
    BITMAP shape{};
    GetObjectW(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof shape, &shape);
    if (info.hbmColor)
        DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    if (shape.bmWidth == size)
        return icon;
    HICON sized = static_cast<HICON>(CopyImage(icon, IMAGE_ICON, size, size, 0));
    DestroyIcon(icon);
    return sized;
}

// The shell's icon for a file, a folder or a type, at `size`: where the icon
// lies, extracted at that size; failing that, the shell's own small or large
// one, stretched.
HICON FileInfoIcon(const std::wstring& path, DWORD attributes, UINT flags, int size) {
    SHFILEINFOW info{};
    if (delayed::SHGetFileInfoW(path.c_str(), attributes, &info, sizeof info,
                                flags | SHGFI_ICONLOCATION)) {
        if (HICON icon = IconInFile(info.szDisplayName, info.iIcon, size))
            return icon;
    }
    info = SHFILEINFOW{};
    const UINT iconSize = size <= GetSystemMetrics(SM_CXSMICON) ? SHGFI_SMALLICON : SHGFI_LARGEICON;
    if (!delayed::SHGetFileInfoW(path.c_str(), attributes, &info, sizeof info,
                                 flags | SHGFI_ICON | iconSize))
        return nullptr;
    return AtSize(info.hIcon, size);
}

// A bitmap of the image factory as an icon. Its pixels are premultiplied by
// their alpha, where an icon's are not: divided back, unless they are not
// premultiplied after all (a colour above its alpha).
HICON IconOfImage(HBITMAP image, int size) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = size;
    info.bmiHeader.biHeight = -size;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    std::vector<RGBQUAD> pixels(static_cast<size_t>(size) * static_cast<size_t>(size));
    const HDC screen = GetDC(nullptr);
    const int lines =
        GetDIBits(screen, image, 0, static_cast<UINT>(size), pixels.data(), &info, DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    if (lines != size)
        return nullptr;
    bool anyOpaque = false, premultiplied = true;
    for (const RGBQUAD& pixel : pixels) {
        anyOpaque = anyOpaque || pixel.rgbReserved != 0;
        premultiplied = premultiplied && pixel.rgbRed <= pixel.rgbReserved &&
                        pixel.rgbGreen <= pixel.rgbReserved && pixel.rgbBlue <= pixel.rgbReserved;
    }
    if (!anyOpaque)
        return nullptr; // an empty picture: the factory had none
    if (premultiplied) {
        for (RGBQUAD& pixel : pixels) {
            const int alpha = pixel.rgbReserved;
            if (alpha == 0 || alpha == 255)
                continue;
            pixel.rgbRed = static_cast<BYTE>(pixel.rgbRed * 255 / alpha);
            pixel.rgbGreen = static_cast<BYTE>(pixel.rgbGreen * 255 / alpha);
            pixel.rgbBlue = static_cast<BYTE>(pixel.rgbBlue * 255 / alpha);
        }
    }
    void* bits = nullptr;
    winsys::TGdiBitmap colour(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!colour || !bits)
        return nullptr;
    memcpy(bits, pixels.data(), pixels.size() * sizeof(RGBQUAD));
    // The alpha channel draws the icon; the mask is all "draw".
    winsys::TGdiBitmap mask(CreateBitmap(size, size, 1, 1, nullptr));
    if (!mask)
        return nullptr;
    ICONINFO icon{};
    icon.fIcon = TRUE;
    icon.hbmColor = colour.Get();
    icon.hbmMask = mask.Get();
    return CreateIconIndirect(&icon); // copies both bitmaps
}

// The picture that the shell item's image factory makes at `size` (what
// the Start menu shows for a packaged app). Null where it makes none or an
// empty one, as Wine's does.
HICON ImageFactoryIcon(const std::wstring& name, int size) {
    winsys::TComPtr<IShellItemImageFactory> factory;
    if (FAILED(delayed::SHCreateItemFromParsingName(name.c_str(), nullptr,
                                                    IID_IShellItemImageFactory, factory.Out())))
        return nullptr;
    winsys::TGdiBitmap image;
    if (FAILED(factory->GetImage({size, size}, SIIGBF_ICONONLY, image.Out())) || !image)
        return nullptr;
    BITMAP shape{};
    if (!GetObjectW(image.Get(), sizeof shape, &shape) || shape.bmWidth != size ||
        shape.bmHeight != size || shape.bmBitsPixel != 32)
        return nullptr;
    return IconOfImage(image.Get(), size);
}

// A path on a drive mapped to a share.
bool OnRemoteDrive(const std::wstring& path) {
    if (path.size() < 3 || path[1] != L':' || (path[2] != L'\\' && path[2] != L'/'))
        return false;
    const wchar_t root[] = {path[0], L':', L'\\', L'\0'};
    return GetDriveTypeW(root) == DRIVE_REMOTE;
}

bool Remote(const std::wstring& path) {
    return IsSharePath(path) || OnRemoteDrive(path);
}

std::wstring Associated(ASSOCF flags, ASSOCSTR what, const std::wstring& association) {
    wchar_t text[MAX_PATH * 2];
    DWORD length = ARRAYSIZE(text);
    if (FAILED(delayed::AssocQueryStringW(flags | ASSOCF_NOTRUNCATE, what, association.c_str(),
                                          nullptr, text, &length)))
        return {};
    return text;
}

HICON StockIcon(SHSTOCKICONID id, int size) {
    SHSTOCKICONINFO stock{};
    stock.cbSize = sizeof stock;
    if (FAILED(delayed::SHGetStockIconInfo(id, SHGSI_ICONLOCATION, &stock)))
        return nullptr;
    return IconInFile(stock.szPath, stock.iIcon, size);
}

// The icon registered for the type of a name's extension.
HICON RegisteredTypeIcon(const std::wstring& name, int size) {
    const size_t dot = name.find_last_of(L'.');
    if (dot == std::wstring::npos)
        return nullptr;
    const std::wstring icon = Associated(ASSOCF_NONE, ASSOCSTR_DEFAULTICON, name.substr(dot));
    // "%1": each file of the type has its own icon, which a name cannot give.
    return icon.empty() || icon == L"%1" ? nullptr : IconAtLocation(icon, size);
}

// The icon of the type that a name has, from the name alone: a name that
// ends in a separator or has no extension is taken for a folder.
HICON TypeIcon(const std::wstring& name, int size) {
    const bool folder =
        name.empty() || name.back() == L'\\' || name.back() == L'/' || !HasExtension(name);
    if (HICON icon = folder ? StockIcon(SIID_FOLDER, size) : RegisteredTypeIcon(name, size))
        return icon;
    return FileInfoIcon(name, folder ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_NORMAL,
                        SHGFI_USEFILEATTRIBUTES, size);
}

HICON ItemIcon(const std::wstring& name, int size) {
    if (Remote(name))
        return TypeIcon(name, size);
    if (HICON icon = ImageFactoryIcon(name, size))
        return icon;
    return FileInfoIcon(name, 0, 0, size);
}

HICON GenericProgramIcon(int size) {
    if (HICON icon = StockIcon(SIID_APPLICATION, size))
        return icon;
    // IDI_APPLICATION, not shared: destroyed as the others are.
    return static_cast<HICON>(
        LoadImageW(nullptr, MAKEINTRESOURCEW(32512), IMAGE_ICON, size, size, 0));
}

// A URL scheme's registered icon, else its program's.
HICON SchemeIcon(const std::wstring& scheme, int size) {
    const std::wstring icon = Associated(ASSOCF_NONE, ASSOCSTR_DEFAULTICON, scheme);
    if (!icon.empty())
        if (HICON found = IconAtLocation(icon, size))
            return found;
    const std::wstring program = Associated(ASSOCF_NONE, ASSOCSTR_EXECUTABLE, scheme);
    return program.empty() ? nullptr : ItemIcon(program, size);
}

// The program that a name starts as the shell finds it: the file itself, a
// program in the search path, or one registered under App Paths.
std::wstring FoundProgram(const std::wstring& name) {
    if (Remote(name))
        return {};
    const DWORD attributes = GetFileAttributesW(name.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES)
        return name;
    wchar_t found[MAX_PATH];
    const DWORD length = SearchPathW(nullptr, name.c_str(), L".exe", MAX_PATH, found, nullptr);
    if (length > 0 && length < MAX_PATH)
        return found;
    const std::wstring exe = HasExtension(name) ? name : name + L".exe";
    if (exe.find_first_of(L"\\/") == std::wstring::npos)
        return Associated(ASSOCF_OPEN_BYEXENAME, ASSOCSTR_EXECUTABLE, exe);
    return {};
}

HICON NamedIcon(const std::wstring& text, int size) {
    const std::vector<std::wstring> candidates = ProgramCandidates(text);
    if (candidates.empty())
        return GenericProgramIcon(size);
    // A share's path is read by its name alone, its type's icon.
    if (IsSharePath(candidates.front()))
        return TypeIcon(candidates.front(), size);
    const std::wstring scheme = UrlScheme(candidates.front());
    // A name that only the shell knows ("shell:Downloads") is an item of its own.
    if (_wcsicmp(scheme.c_str(), L"shell") == 0)
        if (HICON icon = ImageFactoryIcon(candidates.front(), size))
            return icon;
    if (!scheme.empty())
        if (HICON icon = SchemeIcon(scheme, size))
            return icon;
    for (const std::wstring& candidate : candidates) {
        const std::wstring program = FoundProgram(candidate);
        if (!program.empty())
            if (HICON icon = ItemIcon(program, size))
                return icon;
    }
    for (const std::wstring& candidate : candidates)
        if (HasExtension(candidate))
            if (HICON icon = TypeIcon(candidate, size))
                return icon;
    return GenericProgramIcon(size);
}

} // namespace

HICON LoadShellIcon(const TIconRequest& request) {
    try {
        HICON icon = request.Kind == TIconKind::Item ? ItemIcon(request.Text, request.Size)
                                                     : NamedIcon(request.Text, request.Size);
        return icon ? icon : GenericProgramIcon(request.Size);
    } catch (const delayed::EMissingFunction&) {
        return GenericProgramIcon(request.Size);
    }
}
