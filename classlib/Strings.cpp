/*
 * Implements string lists in two layers. The base class builds searching, appending, update
 * brackets and conversion to and from one text out of the virtual calls, so a list whose items
 * live elsewhere needs to supply only those. TStringList supplies them over a vector and checks an
 * index before using it. Text is cut by FindLines, which yields positions, and SplitLines, which
 * copies the pieces out.
 */
#include "classlib/Strings.h"

#include "classlib/Exception.h"

#include <cstddef>

namespace {

// Only a to z change, so bytes from 128 up match by exact value, whatever the locale.
unsigned char FoldAscii(unsigned char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<unsigned char>(c - 'a' + 'A') : c;
}

bool SameTextAscii(const AnsiString& a, const AnsiString& b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (FoldAscii(static_cast<unsigned char>(a[i])) !=
            FoldAscii(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

// Index of the first CR or LF from start on, or the length of text.
std::size_t FindLineEnd(const AnsiString& text, std::size_t start) {
    const std::size_t size = text.size();
    while (start < size && text[start] != '\r' && text[start] != '\n')
        ++start;
    return start;
}

} // namespace

TStrings::~TStrings() = default;

int TStrings::IndexOf(const AnsiString& s) const {
    const int count = Count();
    for (int i = 0; i < count; ++i) {
        if (SameTextAscii(Get(i), s))
            return i;
    }
    return -1;
}

int TStrings::Add(const AnsiString& s) {
    const int index = Count();
    Insert(index, s);
    return index;
}

void TStrings::BeginUpdate() {
    // Brackets nest: after two BeginUpdate calls the hook has run once, and it runs again only
    // when the count is back at 0.
    if (updateCount_++ == 0)
        SetUpdateState(true);
}

void TStrings::EndUpdate() {
    // An EndUpdate without a BeginUpdate is ignored, so the count can't go negative.
    if (updateCount_ > 0 && --updateCount_ == 0)
        SetUpdateState(false);
}

void TStrings::SetUpdateState(bool) {}

AnsiString TStrings::GetTextStr() const {
    AnsiString text;
    const int count = Count();
    for (int i = 0; i < count; ++i) {
        text += Get(i);
        text += "\r\n";
    }
    return text;
}

void TStrings::SetTextStr(const AnsiString& text) {
    // Its destructor ends the bracket even when Clear or Add throws.
    const TStringsUpdate update(*this);
    Clear();
    for (const AnsiString& line : SplitLines(text))
        Add(line);
}

std::vector<TLineSpan> FindLines(const AnsiString& text) {
    std::vector<TLineSpan> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = FindLineEnd(text, start);
        lines.push_back({start, end - start});
        if (end == text.size())
            break;
        // A pair is skipped as one line end: "a\r\n\r\nb" gives the spans (0,1), (3,0) and (5,1).
        const bool crLf = text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n';
        start = end + (crLf ? 2 : 1);
    }
    return lines;
}

std::vector<AnsiString> SplitLines(const AnsiString& text) {
    std::vector<AnsiString> lines;
    for (const TLineSpan& line : FindLines(text))
        lines.emplace_back(text, line.Start, line.Length);
    return lines;
}

int TStringList::Count() const {
    return static_cast<int>(items_.size());
}

AnsiString TStringList::Get(int index) const {
    CheckIndex(index, Count() - 1);
    return items_[static_cast<std::size_t>(index)];
}

void TStringList::Put(int index, const AnsiString& s) {
    CheckIndex(index, Count() - 1);
    items_[static_cast<std::size_t>(index)] = s;
}

void TStringList::Insert(int index, const AnsiString& s) {
    // Count() itself is allowed here, since inserting there appends; Add relies on it.
    CheckIndex(index, Count());
    items_.insert(items_.begin() + index, s);
}

void TStringList::Delete(int index) {
    CheckIndex(index, Count() - 1);
    items_.erase(items_.begin() + index);
}

void TStringList::Clear() {
    items_.clear();
}

void TStringList::CheckIndex(int index, int limit) const {
    if (index < 0 || index > limit)
        throw Exception("List index out of bounds (" + std::to_string(index) + ")");
}
