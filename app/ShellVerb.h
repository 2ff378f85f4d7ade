#pragma once
// The verb that a launch asks the shell for: "open", or "runas" to start the
// program elevated.
enum class TShellVerb { Open, RunAs };
