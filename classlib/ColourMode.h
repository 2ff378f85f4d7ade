#pragma once
// The app mode that the user chose in Windows' settings ("Choose your app
// mode"), high contrast going before it.
#include "classlib/ColourScheme.h"

// Read now: a form asks when it is made and again when the settings change.
TColourMode SystemColourMode();
