/*
 * Reads one HDROP through the delay-loaded shell functions; the destructor ends it with
 * DragFinish, so queries must come before.
 */
#include "winsys/DroppedFiles.h"

#include "winsys/DelayLoad.h"
#include "winsys/WideText.h"

#include <string>

TDroppedFiles::~TDroppedFiles() {
    delayed::DragFinish(FDrop);
}

int TDroppedFiles::Count() const {
    // The index 0xFFFFFFFF asks for the number of files instead of a name.
    return static_cast<int>(delayed::DragQueryFileW(FDrop, 0xFFFFFFFF, nullptr, 0));
}

std::string TDroppedFiles::Name(int index) const {
    const UINT item = static_cast<UINT>(index);
    // The length without the terminating zero; no fixed limit on a path.
    const UINT length = delayed::DragQueryFileW(FDrop, item, nullptr, 0);
    if (length == 0)
        return "";
    std::wstring name(length + 1, L'\0');
    const UINT copied = delayed::DragQueryFileW(FDrop, item, &name[0], length + 1);
    // Drops the terminating zero: length 10 gives an 11-character buffer, cut back to 10.
    name.resize(copied < length ? copied : length);
    return NarrowText(name);
}

POINT TDroppedFiles::Point() const {
    POINT point{};
    delayed::DragQueryPoint(FDrop, &point);
    return point;
}
