// What a launch looks like from outside, shared by the tests that launch.
#pragma once

#include "TovarunSession.h"

#include <set>
#include <string>

namespace ui {

// Waits for the program to end after a launch with exit code 0; a message box
// instead fails the test with its text.
void expectLaunchedAndEnded(TovarunSession& session);

// Fills the three fields (by their texts, so no suggestion is taken) and
// presses OK; the launch must succeed and end the run.
void launchAndWait(TovarunSession& session, const std::string& program, const std::string& params,
                   const std::string& workingDir);

// The box that tells that a launch started nothing: its texts, icon, button
// and owner; answers it. The window then stays as it was, open and enabled.
void expectLaunchErrorBox(TovarunSession& session);

// After the first launch from a folder without a history: tvr.xml beside the
// program holds the three texts, each as the one item of its list. The texts
// must hold no character that XML writes as a reference (& < > ").
void expectHistoryOfOneLaunch(const TovarunSession& session, const std::string& program,
                              const std::string& params, const std::string& workingDir);

// The names of the files in `folder` that match `pattern`, as stored.
std::set<std::string> filesIn(const std::string& folder, const std::string& pattern = "*");

} // namespace ui
