// The records file on disk: read once it is needed, written at the end of a
// run that changed the records. Neither ever stops the program or shows a
// box: without its file the box just starts with no records.
#include "app/LaunchRecordsFile.h"

#include "xmlkit/FileRead.h"
#include "xmlkit/Xml.h"

#include <windows.h>

#include <ctime>
#include <exception>

namespace {

enum class TFound { Missing, Empty, Present };

// A folder of that name is no records file either.
TFound FindFile(const AnsiString& fileName) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesExA(fileName.c_str(), GetFileExInfoStandard, &data) ||
        (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        return TFound::Missing;
    return data.nFileSizeHigh == 0 && data.nFileSizeLow == 0 ? TFound::Empty : TFound::Present;
}

// The damaged file goes out of the way, kept for whoever wants to look at it.
void KeepAside(const AnsiString& fileName) {
    const AnsiString aside = fileName + ".damaged";
    MoveFileExA(fileName.c_str(), aside.c_str(), MOVEFILE_REPLACE_EXISTING);
}

} // namespace

TRecordsFile LoadLaunchRecordsFile(const AnsiString& fileName, TLaunchRecords& records,
                                   TUtcSeconds now) {
    try {
        switch (FindFile(fileName)) {
        case TFound::Missing:
            return TRecordsFile::Missing;
        case TFound::Empty:
            KeepAside(fileName); // cut short before anything was written
            return TRecordsFile::Damaged;
        case TFound::Present:
            break;
        }
        xmlkit::FileBytes bytes;
        if (!xmlkit::ReadWholeFile(fileName, bytes))
            return TRecordsFile::Unreadable;
        if (ReadLaunchRecords(AnsiString(bytes.data.get(), bytes.size), records, now))
            return TRecordsFile::Read;
    } catch (const std::exception&) {
        // Out of memory for a giant file: taken as damaged, as it most likely is.
    }
    KeepAside(fileName);
    return TRecordsFile::Damaged;
}

bool SaveLaunchRecordsFile(const AnsiString& fileName, const TLaunchRecords& records) {
    try {
        return LaunchRecordsDocument(records)->SaveXml(fileName);
    } catch (const std::exception&) {
        return false;
    }
}

TUtcSeconds UtcNow() {
    // Seconds since 1970 UTC: what the C library's time gives on Windows.
    return static_cast<TUtcSeconds>(std::time(nullptr));
}
