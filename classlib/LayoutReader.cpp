/*
 * Parses the text of a form layout into a flat list of blocks, each with its properties and line
 * numbers. ReadLayout takes the text line by line, SplitLine cuts a line into values, and the
 * first line of a block goes to StartBlock. Blocks do not nest; one names its parent instead.
 * Values stay text until a reader asks through Text or Int, and every complaint goes through
 * LayoutError, which throws, so code after a call to it does not run.
 */
#include "classlib/LayoutReader.h"

#include "classlib/Exception.h"

#include <cstdlib>

namespace {

bool IsBlank(char c) {
    // Lines are split at '\n' alone, so the '\r' of a Windows line ending is dropped here as a
    // blank.
    return c == ' ' || c == '\t' || c == '\r';
}

// Splits one line into values, honouring double quotes.
std::vector<AnsiString> SplitLine(const AnsiString& line, int lineNumber) {
    std::vector<AnsiString> values;
    size_t i = 0;
    while (i < line.size()) {
        if (IsBlank(line[i])) {
            ++i;
            continue;
        }
        AnsiString value;
        if (line[i] == '"') {
            ++i;
            for (;;) {
                if (i >= line.size())
                    LayoutError(lineNumber, "a quoted value is not closed");
                if (line[i] == '"') {
                    // A doubled quote stands for one quote inside the value: "a""b" reads as a"b.
                    // An empty pair of quotes still yields a value, an empty one.
                    if (i + 1 < line.size() && line[i + 1] == '"') {
                        value += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                value += line[i++];
            }
        } else {
            while (i < line.size() && !IsBlank(line[i]))
                value += line[i++];
        }
        values.push_back(value);
    }
    return values;
}

TLayoutBlock StartBlock(const std::vector<AnsiString>& values, int lineNumber) {
    TLayoutBlock block;
    block.Line = lineNumber;
    // Three values, or four without "in" in third place, are refused. Whether the parent exists is
    // not checked here.
    if (values.size() == 2 || (values.size() == 4 && values[2] == "in")) {
        block.Kind = values[0];
        block.Name = values[1];
        if (values.size() == 4)
            block.Parent = values[3];
        return block;
    }
    LayoutError(lineNumber,
                "a block starts with \"<kind> <Name>\" or \"<kind> <Name> in <Parent>\"");
}

} // namespace

void LayoutError(int line, const AnsiString& what) {
    throw Exception("Form layout, line " + std::to_string(line) + ": " + what);
}

const AnsiString& TLayoutProperty::Text(size_t index) const {
    if (index >= Values.size())
        LayoutError(Line, "\"" + Key + "\" needs more values");
    return Values[index];
}

int TLayoutProperty::Int(size_t index) const {
    const AnsiString& text = Text(index);
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    // strtol stops at the first character it cannot use, so "12px" leaves `end` at the p and
    // raises. Empty text would pass that test, hence its own check.
    if (text.empty() || *end != '\0')
        LayoutError(Line, "\"" + text + "\" is not a whole number");
    return static_cast<int>(value);
}

std::vector<TLayoutBlock> ReadLayout(const AnsiString& text) {
    std::vector<TLayoutBlock> blocks;
    bool inBlock = false;
    int lineNumber = 0;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == AnsiString::npos)
            end = text.size();
        const AnsiString line = text.substr(start, end - start);
        // Without a further newline `end` is the text's size, so this steps past it and ends the
        // loop.
        start = end + 1;
        ++lineNumber;

        const std::vector<AnsiString> values = SplitLine(line, lineNumber);
        // Blank and comment lines are skipped after being counted, so reported numbers match the
        // text.
        if (values.empty() || values[0][0] == '#')
            continue;
        if (!inBlock) {
            blocks.push_back(StartBlock(values, lineNumber));
            inBlock = true;
        } else if (values[0] == "end" && values.size() == 1) {
            inBlock = false;
        } else {
            TLayoutProperty property;
            property.Key = values[0];
            property.Values.assign(values.begin() + 1, values.end());
            property.Line = lineNumber;
            blocks.back().Properties.push_back(property);
        }
    }
    // Reported at the line where the block starts, since the end of the text would not show which
    // block is open.
    if (inBlock)
        LayoutError(blocks.back().Line, "the block \"" + blocks.back().Name + "\" has no \"end\"");
    return blocks;
}
