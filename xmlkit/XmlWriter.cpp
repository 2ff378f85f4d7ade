#include "xmlkit/XmlWriter.h"

#include "xmlkit/Xml.h"

#include <string_view>

namespace xmlkit {
namespace {

// The references the writer makes, by character; null for every other byte.
struct ReferenceTable {
    const char* text[256] = {};
    ReferenceTable() {
        text[static_cast<unsigned char>('&')] = "&amp;";
        text[static_cast<unsigned char>('<')] = "&lt;";
        text[static_cast<unsigned char>('>')] = "&gt;";
        text[static_cast<unsigned char>('"')] = "&quot;";
    }
};

// Appends text with the characters that need it written as references: all
// four in texts, only the double quote in attribute values.
void AppendEscaped(std::string_view text, bool inAttribute, AnsiString& out) {
    static const ReferenceTable references;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char* reference = references.text[static_cast<unsigned char>(text[i])];
        if (reference == nullptr || (inAttribute && text[i] != '"'))
            continue;
        out.append(text.data() + start, i - start);
        out += reference;
        start = i + 1;
    }
    out.append(text.data() + start, text.size() - start);
}

// In attribute values only the double quote needs a reference.
void AppendAttributes(const std::vector<XmlAttribute>& attributes, AnsiString& out) {
    for (const XmlAttribute& attribute : attributes) {
        out += ' ';
        out += attribute.Name;
        out += "=\"";
        AppendEscaped(attribute.Value, true, out);
        out += '"';
    }
}

bool IsEncoding(const AnsiString& name) {
    return name == "encoding";
}

// A document without a declaration gets version 1.0 and utf-8; one read from a
// file keeps its own and gains encoding="utf-8" when it names none.
void AppendDeclaration(const TXml& root, AnsiString& out) {
    std::vector<XmlAttribute> attributes;
    if (root.HasDeclaration())
        attributes = root.DeclarationAttributes();
    else
        attributes.push_back(XmlAttribute{"version", "1.0"});
    bool hasEncoding = false;
    for (const XmlAttribute& attribute : attributes)
        hasEncoding = hasEncoding || IsEncoding(attribute.Name);
    if (!hasEncoding)
        attributes.push_back(XmlAttribute{"encoding", "utf-8"});
    out += "<?xml";
    AppendAttributes(attributes, out);
    out += " ?>\n";
}

// No indentation and no line break inside an element: the text follows the
// start tag directly, and only the end tag is followed by an LF.
void AppendElement(const TXml& element, AnsiString& out) {
    out += '<';
    out += element.GetTag();
    AppendAttributes(element.Attributes(), out);
    out += '>';
    AppendEscaped(element.GetContent(), false, out);
    for (int i = 0; i < element.NumChildren(); ++i)
        AppendElement(*element.GetChild(i), out);
    out += "</";
    out += element.GetTag();
    out += ">\n";
}

// Roughly the length of the written element, a little more when references
// are few, so that a long history is allocated once, not grown step by step.
std::size_t SizeEstimate(const TXml& element) {
    const std::size_t text = element.GetContent().size();
    std::size_t size = text + text / 32 + 2 * element.GetTag().size() + 6;
    for (const XmlAttribute& attribute : element.Attributes())
        size += attribute.Name.size() + attribute.Value.size() + 4;
    for (int i = 0; i < element.NumChildren(); ++i)
        size += SizeEstimate(*element.GetChild(i));
    return size;
}

} // namespace

AnsiString WriteXml(const TXml& root) {
    AnsiString out;
    out.reserve(SizeEstimate(root) + 256);
    AppendDeclaration(root, out);
    AppendElement(root, out);
    return out;
}

} // namespace xmlkit
