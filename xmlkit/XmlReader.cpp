/*
 * Parses an XML text in one forward pass into a TXml tree. Reader moves the cursor p_ towards
 * end_: it skips a byte order mark, reads the prolog up to the root's '<', and then builds the
 * tree in ReadElements. Open elements sit on an explicit stack, not in recursive calls, and each
 * gathers its text until its end tag stores it. A step that meets something it cannot accept
 * returns false, which ends the whole read and leaves root partly filled, so the caller should
 * pass a root that it can discard.
 */
#include "xmlkit/XmlReader.h"

#include "xmlkit/Xml.h"

#include <cstring>
#include <string_view>
#include <vector>

namespace xmlkit {
namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool IsNameEnd(char c) {
    // Any other byte belongs to the name, so the bytes of UTF-8 letters pass through unchanged.
    return IsBlank(c) || c == '\0' || std::strchr("/><=?\"'", c) != nullptr;
}

bool IsAllBlank(const char* begin, const char* end) {
    for (const char* p = begin; p != end; ++p) {
        if (!IsBlank(*p))
            return false;
    }
    return true;
}

// Appends [begin, end) to out with the references turned back into characters.
// One pass from left to right, so "&amp;lt;" gives "&lt;", never "<".
// Text knows four references; attribute values only &quot;, the one the
// writer makes there. Anything else after an ampersand stays as it is.
void AppendDecoded(const char* begin, const char* end, bool textReferences, AnsiString& out) {
    static const struct {
        std::string_view reference;
        char character;
        bool inAttributes;
    } kReferences[] = {
        {"&lt;", '<', false}, {"&gt;", '>', false}, {"&quot;", '"', true}, {"&amp;", '&', false}};
    const char* p = begin;
    while (p != end) {
        const void* found = std::memchr(p, '&', static_cast<std::size_t>(end - p));
        const char* amp = found ? static_cast<const char*>(found) : end;
        out.append(p, amp);
        if (amp == end)
            return;
        const std::string_view rest(amp, static_cast<std::size_t>(end - amp));
        // These defaults serve an ampersand that starts no known reference: it is kept and the
        // scan goes on right after it. In the text "a&lt;b" the loop below instead sets '<' and
        // moves p four characters on, to 'b'. In an attribute value the same "&lt;" stays as four
        // characters.
        p = amp + 1;
        char decoded = '&';
        for (const auto& r : kReferences) {
            if ((textReferences || r.inAttributes) &&
                rest.substr(0, r.reference.size()) == r.reference) {
                decoded = r.character;
                p = amp + r.reference.size();
                break;
            }
        }
        out += decoded;
    }
}

// The data needs no closing zero, so the cursor is read only after AtEnd, Left or StartsWith has
// shown that a character is there. The data is borrowed and must outlive the reader.
class Reader {
  public:
    Reader(const char* data, std::size_t size) : p_(data), end_(data + size) {}

    bool Read(TXml& root) {
        SkipByteOrderMark();
        return ReadProlog(root) && ReadElements(root);
    }

  private:
    // An element whose end tag has not been read yet, and its text so far.
    struct OpenElement {
        TXml* element;
        AnsiString text;
        bool hadChild;
    };

    bool AtEnd() const { return p_ == end_; }
    std::size_t Left() const { return static_cast<std::size_t>(end_ - p_); }
    bool StartsWith(std::string_view s) const {
        return Left() >= s.size() && std::memcmp(p_, s.data(), s.size()) == 0;
    }
    void SkipBlanks() {
        while (!AtEnd() && IsBlank(*p_))
            ++p_;
    }
    void SkipByteOrderMark() {
        if (StartsWith("\xEF\xBB\xBF"))
            p_ += 3;
    }
    // Leaves p_ just behind the marker, or unmoved when the marker does not occur.
    bool SkipPast(std::string_view marker) {
        const std::size_t at = std::string_view(p_, Left()).find(marker);
        if (at == std::string_view::npos)
            return false;
        p_ += at + marker.size();
        return true;
    }

    // Declaration, processing instructions, comments and a document type
    // declaration may stand before the root element.
    bool ReadProlog(TXml& root) {
        bool first = true;
        for (;; first = false) {
            SkipBlanks();
            if (AtEnd() || *p_ != '<')
                return false;
            // Only the first item can be the declaration. The character after "<?xml" is checked
            // so that "<?xml-stylesheet" is skipped as a processing instruction, and Left() > 5
            // makes that look ahead possible.
            if (first && StartsWith("<?xml") && Left() > 5 && (IsBlank(p_[5]) || p_[5] == '?')) {
                if (!ReadDeclaration(root))
                    return false;
            } else if (StartsWith("<?")) {
                if (!SkipPast("?>"))
                    return false;
            } else if (StartsWith("<!--")) {
                // Comments are matched before "<!", which they also start with; as a document
                // type, one would end at the first '>' inside it.
                if (!SkipPast("-->"))
                    return false;
            } else if (StartsWith("<!")) {
                if (!SkipDocumentType())
                    return false;
            } else {
                // Any other '<' is taken for the root's start tag, and p_ stays on it for
                // ReadStartTag.
                return true;
            }
        }
    }

    bool ReadDeclaration(TXml& root) {
        p_ += 5;
        std::vector<XmlAttribute> attributes;
        for (;;) {
            SkipBlanks();
            if (StartsWith("?>")) {
                p_ += 2;
                root.SetDeclaration(std::move(attributes));
                return true;
            }
            XmlAttribute attribute;
            if (!ReadAttribute(attribute))
                return false;
            attributes.push_back(std::move(attribute));
        }
    }

    // <!DOCTYPE ...> with an optional [internal subset]; its content is not used.
    bool SkipDocumentType() {
        // Counts open brackets, so that a '>' inside the subset does not end the skip: in
        // "<!DOCTYPE a [<!ELEMENT a ANY>]>" only the last '>' is met at depth 0.
        int depth = 0;
        for (p_ += 2; !AtEnd(); ++p_) {
            if (*p_ == '[')
                ++depth;
            else if (*p_ == ']' && depth > 0)
                --depth;
            else if (*p_ == '>' && depth == 0) {
                ++p_;
                return true;
            }
        }
        return false;
    }

    // Gives an empty name, without moving, when p_ stands on a character that ends names;
    // ReadAttribute and ReadStartTag treat that as an error.
    AnsiString ReadName() {
        const char* start = p_;
        while (!AtEnd() && !IsNameEnd(*p_))
            ++p_;
        return AnsiString(start, p_);
    }

    bool ReadAttribute(XmlAttribute& attribute) {
        attribute.Name = ReadName();
        if (attribute.Name.empty())
            return false;
        SkipBlanks();
        if (AtEnd() || *p_ != '=')
            return false;
        ++p_;
        SkipBlanks();
        if (AtEnd() || (*p_ != '"' && *p_ != '\''))
            return false;
        const char quote = *p_++;
        // The value runs to the next quote of the same kind, so the other kind may stand inside
        // it: 'a"b' gives a"b.
        const void* found = std::memchr(p_, quote, Left());
        if (found == nullptr)
            return false;
        const char* close = static_cast<const char*>(found);
        AppendDecoded(p_, close, false, attribute.Value);
        p_ = close + 1;
        return true;
    }

    // From '<' to the end of the start tag; selfClosing tells "<tag/>".
    bool ReadStartTag(TXml& element, bool& selfClosing) {
        ++p_;
        element.SetTag(ReadName());
        if (element.GetTag().empty())
            return false;
        for (;;) {
            SkipBlanks();
            if (AtEnd())
                return false;
            if (*p_ == '>') {
                ++p_;
                selfClosing = false;
                return true;
            }
            if (StartsWith("/>")) {
                p_ += 2;
                selfClosing = true;
                return true;
            }
            XmlAttribute attribute;
            if (!ReadAttribute(attribute))
                return false;
            element.AddAttribute(attribute.Name, attribute.Value);
        }
    }

    bool ReadEndTag(const AnsiString& expectedTag) {
        // The name must follow "</" at once and equal the start tag byte for byte; blanks may
        // stand only between it and '>'.
        p_ += 2;
        if (ReadName() != expectedTag)
            return false;
        SkipBlanks();
        if (AtEnd() || *p_ != '>')
            return false;
        ++p_;
        return true;
    }

    // Text before the first child counts whole; after a child, line breaks and
    // indentation between elements are not text.
    static void AddText(OpenElement& open, const char* begin, const char* end, bool decode) {
        // In "<a> x <b/> </a>" the blank after b is dropped here, while " x " is added whole and
        // loses its leading blank in Close.
        if (open.hadChild && IsAllBlank(begin, end))
            return;
        // Decoding never lengthens a text, so the raw length is room enough.
        open.text.reserve(open.text.size() + static_cast<std::size_t>(end - begin));
        if (decode)
            AppendDecoded(begin, end, true, open.text);
        else
            open.text.append(begin, end);
    }

    // Blanks and line breaks at the start of a text are dropped; a text of
    // blanks only is no text.
    static void Close(OpenElement& open) {
        // Only the start is trimmed, and only once all pieces are joined: " x " becomes "x ".
        const std::size_t first = open.text.find_first_not_of(" \t\r\n");
        if (first == AnsiString::npos)
            open.text.clear();
        else
            open.text.erase(0, first);
        open.element->SetContent(std::move(open.text));
    }

    bool ReadElements(TXml& root) {
        bool selfClosing = false;
        if (!ReadStartTag(root, selfClosing))
            return false;
        // A root such as "<a/>" has no end tag to wait for, so the document is complete.
        if (selfClosing)
            return true;
        std::vector<OpenElement> open;
        open.push_back(OpenElement{&root, AnsiString(), false});
        while (!open.empty()) {
            // The data ended while an element was still open, so its end tag is missing.
            if (AtEnd())
                return false;
            if (*p_ != '<') {
                const void* found = std::memchr(p_, '<', Left());
                const char* next = found ? static_cast<const char*>(found) : end_;
                AddText(open.back(), p_, next, true);
                p_ = next;
            } else if (StartsWith("</")) {
                // An end tag must belong to the innermost open element: "<a><b></a>" fails because
                // b is on top of the stack.
                if (!ReadEndTag(open.back().element->GetTag()))
                    return false;
                Close(open.back());
                open.pop_back();
            } else if (StartsWith("<![CDATA[")) {
                p_ += 9;
                const char* start = p_;
                if (!SkipPast("]]>"))
                    return false;
                // SkipPast has left p_ behind "]]>", so the content ends three characters back. It
                // is not decoded: "&lt;" in a CDATA section stays as written.
                AddText(open.back(), start, p_ - 3, false);
            } else if (StartsWith("<!--")) {
                // A comment does not break the text around it: "a<!--c-->b" gives "ab".
                if (!SkipPast("-->"))
                    return false;
            } else if (StartsWith("<?")) {
                if (!SkipPast("?>"))
                    return false;
            } else if (StartsWith("<!")) {
                // CDATA sections and comments were matched above, so this is some other
                // declaration, which may not stand inside an element.
                return false;
            } else {
                // Checked before the child is made, so even a self-closing child is refused at the
                // limit. The limit also bounds the recursion of the destructors that later free
                // the tree.
                if (open.size() >= kMaxElementDepth)
                    return false;
                open.back().hadChild = true;
                // The child joins the tree with an empty tag that ReadStartTag then fills in; if
                // that fails, the tree still owns and frees it.
                TXml* child = open.back().element->NewChild(AnsiString(), AnsiString());
                if (!ReadStartTag(*child, selfClosing))
                    return false;
                // Only an element that waits for an end tag goes on the stack.
                if (!selfClosing)
                    open.push_back(OpenElement{child, AnsiString(), false});
            }
        }
        return true;
    }

    const char* p_;
    const char* const end_;
};

} // namespace

// The data need live only for this call, because names, values and texts are copied into the tree.
bool ReadXml(const char* data, std::size_t size, TXml& root) {
    Reader reader(data, size);
    return reader.Read(root);
}

} // namespace xmlkit
