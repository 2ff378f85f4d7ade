#pragma once
// Putting a saved file in place while something else holds the old one for a
// moment: another copy of the program reading it at start, a virus scanner,
// an indexer. The system then refuses the replace for a while, and the save
// waits for it instead of failing.
#include <functional>

namespace xmlkit {

// What one try to put the new file in place came to.
enum class ReplaceAttempt { Done, Busy, Failed };

// How long a busy file is waited for in all, and the pause between tries.
constexpr unsigned kReplaceWaitMs = 1000;
constexpr unsigned kReplacePauseMs = 50;

// Tries `replace` until it is done or fails for good. While it finds the
// file busy it is tried again after `pause(kReplacePauseMs)`, until the
// pauses add up to kReplaceWaitMs. True when it was done.
bool ReplaceWhenFree(const std::function<ReplaceAttempt()>& replace,
                     const std::function<void(unsigned milliseconds)>& pause);

} // namespace xmlkit
