#pragma once
// The icons that the shell shows for items, types and programs, made at an
// exact size so that they stay sharp at any DPI. Each call may read the disk
// (all but a share's paths), so it belongs on a worker thread, whose COM
// apartment must be initialised.
#include "winsys/IconRequest.h"

#include <windows.h>

// The icon asked for, at its size; null only when the system gave none at
// all. The caller destroys it (DestroyIcon).
HICON LoadShellIcon(const TIconRequest& request);
