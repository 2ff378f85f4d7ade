// Reads arbitrary bytes as a document. Whatever loads must write out as text
// that loads again and writes out the same, and a text read into a list and
// written back must give the same list.
#include "classlib/Strings.h"
#include "xmlkit/Xml.h"
#include "xmlkit/XmlReader.h"

#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

void CheckListText(const AnsiString& text) {
    TStringList list;
    list.SetTextStr(text);
    TStringList again;
    again.SetTextStr(list.GetTextStr());
    if (again.Count() != list.Count())
        std::abort();
    for (int i = 0; i < list.Count(); ++i) {
        if (again[i] != list[i])
            std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::unique_ptr<TXml> root(TXml::NewDocument());
    if (!xmlkit::ReadXml(reinterpret_cast<const char*>(data), size, *root))
        return 0;
    const AnsiString written = root->GetXml();

    std::unique_ptr<TXml> reread(TXml::NewDocument());
    if (!reread->LoadXml(written) || reread->GetXml() != written)
        std::abort();

    for (const TXml* element = root.get(); element != nullptr;
         element = element->NumChildren() > 0 ? element->GetChild(0) : nullptr)
        CheckListText(element->GetContent());
    return 0;
}
