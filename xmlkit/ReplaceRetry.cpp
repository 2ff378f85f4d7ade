/*
 * Repeats a replace, with a pause after each busy try, until it ends or the waiting time is used
 * up.
 */
#include "xmlkit/ReplaceRetry.h"

namespace xmlkit {

bool ReplaceWhenFree(const std::function<ReplaceAttempt()>& replace,
                     const std::function<void(unsigned milliseconds)>& pause) {
    for (unsigned waited = 0;; waited += kReplacePauseMs) {
        const ReplaceAttempt attempt = replace();
        if (attempt != ReplaceAttempt::Busy)
            return attempt == ReplaceAttempt::Done;
        // With 1000 and 50 ms the 21st busy try gives up, after 20 pauses.
        if (waited >= kReplaceWaitMs)
            return false;
        pause(kReplacePauseMs);
    }
}

} // namespace xmlkit
