// A save waits up to a second for an old file that something holds for a
// moment, and gives up at once on any other refusal.
#include "xmlkit/ReplaceRetry.h"

#include "CaseName.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using xmlkit::ReplaceAttempt;

struct RetryCase {
    const char* name;
    std::vector<ReplaceAttempt> answers; // the last one repeats
    bool replaced;
    unsigned attempts;
};

class ReplaceWhenFree : public testing::TestWithParam<RetryCase> {};

TEST_P(ReplaceWhenFree, TriesABusyFileAgainForUpToASecond) {
    const RetryCase& c = GetParam();
    unsigned attempts = 0, waited = 0;
    const bool replaced = xmlkit::ReplaceWhenFree(
        [&] {
            const std::size_t at = attempts++;
            return c.answers[at < c.answers.size() ? at : c.answers.size() - 1];
        },
        [&](unsigned milliseconds) { waited += milliseconds; });
    EXPECT_EQ(replaced, c.replaced);
    EXPECT_EQ(attempts, c.attempts);
    // A pause comes between two tries, never after the last one.
    EXPECT_EQ(waited, (attempts - 1) * xmlkit::kReplacePauseMs);
    EXPECT_LE(waited, xmlkit::kReplaceWaitMs);
}

const ReplaceAttempt kBusy = ReplaceAttempt::Busy;
const ReplaceAttempt kDone = ReplaceAttempt::Done;
const ReplaceAttempt kFailed = ReplaceAttempt::Failed;
// The tries that a second of pauses allows: the first and one after each.
const unsigned kMostAttempts = xmlkit::kReplaceWaitMs / xmlkit::kReplacePauseMs + 1;

std::vector<ReplaceAttempt> busyThenDone(unsigned busyTries) {
    std::vector<ReplaceAttempt> answers(busyTries, kBusy);
    answers.push_back(kDone);
    return answers;
}

INSTANTIATE_TEST_SUITE_P(
    Answers, ReplaceWhenFree,
    testing::Values(RetryCase{"DoneAtOnce", {kDone}, true, 1},
                    RetryCase{"FreeAfterThreeBusyTries", busyThenDone(3), true, 4},
                    RetryCase{"FreeAtTheLastTry", busyThenDone(kMostAttempts - 1), true,
                              kMostAttempts},
                    RetryCase{"BusyForMoreThanASecond", {kBusy}, false, kMostAttempts},
                    // Any other refusal (a full disk, a missing folder) fails at once.
                    RetryCase{"FailedAtOnce", {kFailed}, false, 1},
                    RetryCase{"BusyThenFailed", {kBusy, kFailed}, false, 2}),
    CaseName());

} // namespace
