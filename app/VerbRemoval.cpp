/*
 * The registry work is left to UninstallContextMenu; its false result alone decides whether the
 * blocking box appears.
 */
#include "app/VerbRemoval.h"

#include "shell/Regtools.h"

bool RemoveContextMenuOrTell(HWND owner) {
    if (UninstallContextMenu())
        return true;
    MessageBoxA(owner,
                "The context menu entry could not be removed.  Run Tovarun as an administrator "
                "to remove it.",
                "Tovarun", MB_OK | MB_ICONINFORMATION);
    return false;
}
