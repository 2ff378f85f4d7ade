#pragma once
// Programs for the matching's and the ranking's tables: their texts as the
// catalogue makes them, lowered here as the system would for the scripts
// the tables use.
#include "suggest/NameMatch.h"

#include <string>
#include <vector>

struct ProgramCase {
    std::wstring name;
    std::wstring target = L"";
    std::wstring alt = L"";
    bool onlyOnPath = false;
};

// Lower case for ASCII, Latin-1, Greek and Cyrillic capitals.
inline std::wstring TestLower(std::wstring text) {
    for (wchar_t& c : text)
        if ((c >= L'A' && c <= L'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7) ||
            (c >= 0x391 && c <= 0x3AB && c != 0x3A2) || (c >= 0x410 && c <= 0x42F))
            c = static_cast<wchar_t>(c + 0x20);
    return text;
}

inline TNameWords TestWords(const std::wstring& shown) {
    return SplitName(shown, TestLower(shown));
}

inline std::vector<TProgramTexts> TextsOf(const std::vector<ProgramCase>& programs) {
    std::vector<TProgramTexts> texts;
    for (const ProgramCase& p : programs)
        texts.push_back({TestWords(p.name), TestWords(p.target), TestWords(p.alt), p.onlyOnPath});
    return texts;
}
