/*
 * Chooses among the sizes in which a bitmap is stored as a resource, by the screen's DPI and the
 * room given, and loads the chosen one when it is first asked for.
 */
#include "classlib/ArtBitmap.h"

#include "classlib/Dpi.h"

int BitmapArtSize(const AnsiString& name, int baseSize, int dpi, int room) {
    const int wanted = ScaleToDpi(baseSize, dpi);
    if (wanted == baseSize && baseSize <= room)
        return baseSize;
    std::vector<int> offered;
    HMODULE module = GetModuleHandleA(nullptr);
    for (int size : ArtScaledSizes(baseSize))
        if (FindResourceA(module, ArtResourceName(name, baseSize, size).c_str(), RT_BITMAP))
            offered.push_back(size);
    return NearestArtSize(wanted, offered, room);
}

void TArtBitmap::LoadFromResourceName(const AnsiString& name) {
    FBase.LoadFromResourceName(GetModuleHandleA(nullptr), name);
    FName = name;
    FScaled.reset();
}

// Keeps one scaled bitmap at a time: asking for another scaled size, or loading a new name,
// destroys the one returned before, so do not hold the reference.
TBitmap& TArtBitmap::ForDpi(int dpi, int room) {
    if (FBase.Empty())
        return FBase;
    const int size = BitmapArtSize(FName, FBase.Width(), dpi, room);
    if (size == FBase.Width())
        return FBase;
    if (!FScaled || FScaled->Width() != size) {
        auto scaled = std::make_unique<TBitmap>();
        scaled->LoadFromResourceName(GetModuleHandleA(nullptr),
                                     ArtResourceName(FName, FBase.Width(), size));
        FScaled = std::move(scaled);
    }
    return *FScaled;
}
