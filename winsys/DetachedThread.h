#pragma once
// Work on a thread that nobody waits for.
#include <functional>

// Runs `work` on a new thread of its own and returns at once. Nobody waits
// for the thread: it ends when the work is done, or with the process. So the
// work may use only what it owns (its copies, state it shares by a counted
// reference), never an object that its starter may free meanwhile. An
// exception that leaves the work ends the work alone. False when the system
// could not make the thread: then nothing runs.
bool StartDetachedThread(std::function<void()> work);
