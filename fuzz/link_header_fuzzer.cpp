// A shell link's header read from arbitrary file bytes: nothing is read past
// the bytes given (the sanitizers watch), and a header is only ever found
// where the bytes begin with a whole one, its own size in the first field.
#include "winsys/ShellLinkHeader.h"

#include <cstdint>
#include <cstdlib>
#include <optional>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::optional<TLinkHeader> header = ReadLinkHeader(data, size);
    if (header && (size < 0x4C || data[0] != 0x4C || data[1] || data[2] || data[3]))
        std::abort();
    return 0;
}
