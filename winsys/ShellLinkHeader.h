#pragma once
// The fixed header at the start of a shell link file (.lnk): the link's
// flags (what it holds, an installer's advertised shortcut, a start as
// administrator) and the attributes that its target had when the link was
// made, which is how a link tells a folder from a file without looking at
// the target. Portable: it reads bytes only.
#include <cstddef>
#include <cstdint>
#include <optional>

struct TLinkHeader {
    std::uint32_t Flags = 0;            // SLDF_* as the link stores them
    std::uint32_t TargetAttributes = 0; // FILE_ATTRIBUTE_*; 0: none stored
};

// The header that `bytes` begin with; none when they do not begin with a
// whole shell link header.
std::optional<TLinkHeader> ReadLinkHeader(const unsigned char* bytes, std::size_t size);
