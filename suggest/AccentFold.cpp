#include "suggest/AccentFold.h"

#include <cstddef>

namespace {

// The base letter of each code unit of a block, '.' where it has none:
// made from the canonical decompositions (a letter of A to Z followed by
// combining marks only), with the stroked letters added by hand.
struct TAccentBlock {
    wchar_t First;
    const wchar_t* Bases;
    size_t Count;
};

template <size_t N> constexpr size_t Length(const wchar_t (&)[N]) {
    return N - 1;
}

// Latin-1 Supplement, Latin Extended-A and Latin Extended-B.
const wchar_t kLatinBases[] = L"AAAAAA.CEEEEIIII.NOOOOO.OUUUUY.." // U+00C0
                              L"aaaaaa.ceeeeiiii.nooooo.ouuuuy.y" // U+00E0
                              L"AaAaAaCcCcCcCcDdDdEeEeEeEeEeGgGg" // U+0100
                              L"GgGgHhHhIiIiIiIiI...JjKk.LlLlLl." // U+0120
                              L".LlNnNnNn...OoOoOo..RrRrRrSsSsSs" // U+0140
                              L"SsTtTtTtUuUuUuUuUuUuWwYyYZzZzZz." // U+0160
                              L"................................" // U+0180
                              L"Oo.............Uu..............." // U+01A0
                              L".............AaIiOoUuUuUuUuUu.Aa" // U+01C0
                              L"Aa....GgKkOoOo..j...Gg..NnAa...." // U+01E0
                              L"AaAaEeEeIiIiOoOoRrRrUuUuSsTt..Hh" // U+0200
                              L"......AaEeOoOoOoOoYy............" // U+0220
                              L"................";                // U+0240

// Latin Extended Additional (Vietnamese and others).
const wchar_t kLatinAdditionalBases[] = L"AaBbBbBbCcDdDdDdDdDdEeEeEeEeEeFf"  // U+1E00
                                        L"GgHhHhHhHhHhIiIiKkKkKkLlLlLlLlMm"  // U+1E20
                                        L"MmMmNnNnNnNnOoOoOoOoPpPpRrRrRrRr"  // U+1E40
                                        L"SsSsSsSsSsTtTtTtTtUuUuUuUuUuVvVv"  // U+1E60
                                        L"WwWwWwWwWwXxXxYyZzZzZzhtwy......"  // U+1E80
                                        L"AaAaAaAaAaAaAaAaAaAaAaAaEeEeEeEe"  // U+1EA0
                                        L"EeEeEeEeIiIiOoOoOoOoOoOoOoOoOoOo"  // U+1EC0
                                        L"OoOoUuUuUuUuUuUuUuYyYyYyYy......"; // U+1EE0

const TAccentBlock kBlocks[] = {{0x00C0, kLatinBases, Length(kLatinBases)},
                                {0x1E00, kLatinAdditionalBases, Length(kLatinAdditionalBases)}};

} // namespace

wchar_t WithoutAccent(wchar_t c) {
    if (c < 0x00C0)
        return c;
    for (const TAccentBlock& block : kBlocks)
        if (c >= block.First && static_cast<size_t>(c - block.First) < block.Count) {
            const wchar_t base = block.Bases[c - block.First];
            return base == L'.' ? c : base;
        }
    return c;
}

std::wstring WithoutAccents(std::wstring text) {
    for (wchar_t& c : text)
        c = WithoutAccent(c);
    return text;
}
