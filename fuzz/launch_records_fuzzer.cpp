// The launch records' file: arbitrary bytes read as a records file. A file
// that reads is bound, and what it gives is written and read back to the
// same records: the second writing is the first one, byte for byte.
#include "app/LaunchRecordsFile.h"
#include "xmlkit/Xml.h"

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

void Require(bool condition) {
    if (!condition)
        std::abort();
}

std::wstring Fold(const AnsiString& text) {
    std::wstring folded;
    for (const char c : text)
        folded += static_cast<wchar_t>(std::tolower(static_cast<unsigned char>(c)));
    return folded;
}

constexpr TUtcSeconds kNow = 1798874936; // 2027-01-02T07:28:56Z

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const AnsiString bytes(reinterpret_cast<const char*>(data), size);
    TLaunchRecords records(Fold);
    if (!ReadLaunchRecords(bytes, records, kNow)) {
        Require(records.Empty());
        return 0;
    }
    Require(records.Records().size() <= TLaunchRecords::MostRecords);
    Require(records.TakenRows().size() <= TLaunchRecords::MostTakenRows);
    const AnsiString written = LaunchRecordsDocument(records)->GetXml();
    TLaunchRecords again(Fold);
    Require(ReadLaunchRecords(written, again, kNow));
    Require(LaunchRecordsDocument(again)->GetXml() == written);
    return 0;
}
