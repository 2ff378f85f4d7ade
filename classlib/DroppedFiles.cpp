/*
 * Reads the file names and the drop point out of a shell drop handle and converts each name from
 * wide text to the ANSI code page. The handle serves all the queries until the destructor gives it
 * back.
 */
#include "classlib/DroppedFiles.h"

#include "classlib/DelayLoad.h"

#include <string>

TDroppedFiles::~TDroppedFiles() {
    delayed::DragFinish(FDrop);
}

int TDroppedFiles::Count() const {
    // The index 0xFFFFFFFF asks for the number of files instead of a name.
    return static_cast<int>(delayed::DragQueryFileW(FDrop, 0xFFFFFFFF, nullptr, 0));
}

AnsiString TDroppedFiles::Name(int index) const {
    const UINT item = static_cast<UINT>(index);
    // The length without the terminating zero; no fixed limit on a path.
    const UINT length = delayed::DragQueryFileW(FDrop, item, nullptr, 0);
    if (length == 0)
        return "";
    std::wstring name(length + 1, L'\0');
    const UINT copied = delayed::DragQueryFileW(FDrop, item, &name[0], length + 1);
    return AnsiFromWide(name.c_str(), static_cast<int>(copied < length ? copied : length));
}

POINT TDroppedFiles::Point() const {
    POINT point{};
    delayed::DragQueryPoint(FDrop, &point);
    return point;
}

AnsiString AnsiFromWide(const wchar_t* text, int length) {
    if (length <= 0)
        return "";
    // With an explicit length the byte count includes no terminating zero, so the result holds the
    // text alone.
    const int bytes = WideCharToMultiByte(CP_ACP, 0, text, length, nullptr, 0, nullptr, nullptr);
    if (bytes <= 0)
        return "";
    AnsiString result(static_cast<size_t>(bytes), '\0');
    WideCharToMultiByte(CP_ACP, 0, text, length, &result[0], bytes, nullptr, nullptr);
    return result;
}
