// The history's loading: arbitrary file bytes, UTF-8 or in the legacy code
// page, turned into UTF-8 and read as a document. The result is always UTF-8;
// UTF-8 input is kept as it is; and the conversion never changes what the
// document is: every file that loads before it loads after it, with the same
// elements and the same number of items in every list.
#include "app/HistoryEncoding.h"
#include "classlib/Strings.h"
#include "tests/unit/Cp1252.h"
#include "xmlkit/Xml.h"

#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

void Require(bool condition) {
    if (!condition)
        std::abort();
}

int ItemCount(const AnsiString& text) {
    TStringList list;
    list.SetTextStr(text);
    return list.Count();
}

// Walks both trees side by side.
void RequireSameDocument(const TXml& before, const TXml& after) {
    Require(before.GetTag().size() <= after.GetTag().size());
    Require(IsUtf8(after.GetTag()) && IsUtf8(after.GetContent()));
    Require(ItemCount(before.GetContent()) == ItemCount(after.GetContent()));
    Require(before.NumChildren() == after.NumChildren());
    for (int i = 0; i < before.NumChildren(); ++i)
        RequireSameDocument(*before.GetChild(i), *after.GetChild(i));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const AnsiString bytes(reinterpret_cast<const char*>(data), size);
    const AnsiString text = LegacyTextAsUtf8(bytes, DecodeCp1252);
    Require(IsUtf8(text));
    if (IsUtf8(bytes))
        Require(text == bytes);
    else
        Require(text.size() >= bytes.size() && text.size() <= 3 * bytes.size());

    std::unique_ptr<TXml> before(TXml::NewDocument());
    if (!before->LoadXml(bytes))
        return 0;
    std::unique_ptr<TXml> after(TXml::NewDocument());
    Require(after->LoadXml(text));
    RequireSameDocument(*before, *after);
    return 0;
}
