#include "RefusedElevation.h"

#include <tlhelp32.h>

#include <cstring>

namespace ui {

namespace {

// Sets the thread's last error to ERROR_CANCELLED (1223) in its thread
// environment block and returns FALSE.
#if defined(_WIN64)
const unsigned char kRefusal[] = {
    0x65, 0x48, 0x8B, 0x04, 0x25, 0x30, 0x00, 0x00, 0x00, // mov rax, gs:[0x30] (the block)
    0xC7, 0x40, 0x68, 0xC7, 0x04, 0x00, 0x00,             // mov dword [rax+0x68], 1223
    0x31, 0xC0,                                           // xor eax, eax
    0xC3,                                                 // ret
};
#else
const unsigned char kRefusal[] = {
    0x64, 0xA1, 0x18, 0x00, 0x00, 0x00,       // mov eax, fs:[0x18] (the block)
    0xC7, 0x40, 0x34, 0xC7, 0x04, 0x00, 0x00, // mov dword [eax+0x34], 1223
    0x31, 0xC0,                               // xor eax, eax
    0xC2, 0x04, 0x00,                         // ret 4 (one argument)
};
#endif

// Runs LoadLibraryA(`dll`) in `process` and waits for it.
bool loadInto(HANDLE process, const char* dll) {
    const SIZE_T size = std::strlen(dll) + 1;
    void* remote = VirtualAllocEx(process, nullptr, size, MEM_COMMIT, PAGE_READWRITE);
    if (!remote)
        return false;
    bool loaded = false;
    if (WriteProcessMemory(process, remote, dll, size, nullptr)) {
        // The system DLLs stand at the same address in every process.
        const auto loadLibrary = reinterpret_cast<LPTHREAD_START_ROUTINE>(reinterpret_cast<void*>(
            GetProcAddress(GetModuleHandleA("kernel32.dll"), "LoadLibraryA")));
        HANDLE thread = CreateRemoteThread(process, nullptr, 0, loadLibrary, remote, 0, nullptr);
        if (thread) {
            loaded = WaitForSingleObject(thread, 10000) == WAIT_OBJECT_0;
            CloseHandle(thread);
        }
    }
    VirtualFreeEx(process, remote, 0, MEM_RELEASE);
    return loaded;
}

// The base address of the module named `name` in process `pid`; null when
// it has none.
BYTE* moduleBase(DWORD pid, const char* name) {
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPMODULE, pid);
    if (snapshot == INVALID_HANDLE_VALUE)
        return nullptr;
    MODULEENTRY32 entry{};
    entry.dwSize = sizeof entry;
    BYTE* base = nullptr;
    for (BOOL more = Module32First(snapshot, &entry); more && !base;
         more = Module32Next(snapshot, &entry))
        if (lstrcmpiA(entry.szModule, name) == 0)
            base = entry.modBaseAddr;
    CloseHandle(snapshot);
    return base;
}

} // namespace

std::string refuseElevationIn(HANDLE process, DWORD pid) {
    if (!loadInto(process, "shell32.dll"))
        return "cannot load the shell into the program";
    // Where the function lives here (its own module, should the shell
    // forward it), and so where it lives there.
    const HMODULE shell = LoadLibraryA("shell32.dll");
    BYTE* const function =
        reinterpret_cast<BYTE*>(reinterpret_cast<void*>(GetProcAddress(shell, "ShellExecuteExA")));
    HMODULE owner = nullptr;
    char ownerPath[MAX_PATH] = {};
    if (!function ||
        !GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                                GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                            reinterpret_cast<LPCSTR>(function), &owner) ||
        !GetModuleFileNameA(owner, ownerPath, MAX_PATH))
        return "no ShellExecuteExA here";
    const char* ownerName =
        std::strrchr(ownerPath, '\\') ? std::strrchr(ownerPath, '\\') + 1 : ownerPath;
    BYTE* const base = moduleBase(pid, ownerName);
    if (!base)
        return std::string("no ") + ownerName + " in the program";
    BYTE* const target = base + (function - reinterpret_cast<BYTE*>(owner));
    DWORD oldProtection = 0;
    if (!VirtualProtectEx(process, target, sizeof kRefusal, PAGE_EXECUTE_READWRITE, &oldProtection))
        return "cannot unprotect ShellExecuteExA";
    const bool written = WriteProcessMemory(process, target, kRefusal, sizeof kRefusal, nullptr);
    VirtualProtectEx(process, target, sizeof kRefusal, oldProtection, &oldProtection);
    FlushInstructionCache(process, target, sizeof kRefusal);
    return written ? std::string() : "cannot write ShellExecuteExA";
}

} // namespace ui
