// tovarun_planted.dll: a DLL that stands beside a program, as a planted one
// would; it does nothing.
#include <windows.h>

BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID) {
    return TRUE;
}
