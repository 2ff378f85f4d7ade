#include "RefusedElevation.h"

#include <tlhelp32.h>

#include <cstdint>
#include <cstring>
#include <vector>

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

// Where the program's ShellExecuteExA begins, once the shell is loaded into
// it; null with `error` set when it cannot be found.
BYTE* remoteShellExecuteEx(HANDLE process, DWORD pid, std::string& error) {
    if (!loadInto(process, "shell32.dll")) {
        error = "cannot load the shell into the program";
        return nullptr;
    }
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
        !GetModuleFileNameA(owner, ownerPath, MAX_PATH)) {
        error = "no ShellExecuteExA here";
        return nullptr;
    }
    const char* ownerName =
        std::strrchr(ownerPath, '\\') ? std::strrchr(ownerPath, '\\') + 1 : ownerPath;
    BYTE* const base = moduleBase(pid, ownerName);
    if (!base) {
        error = std::string("no ") + ownerName + " in the program";
        return nullptr;
    }
    return base + (function - reinterpret_cast<BYTE*>(owner));
}

// Writes `code` over the program's code at `target`.
std::string writeCode(HANDLE process, BYTE* target, const unsigned char* code, SIZE_T size) {
    DWORD oldProtection = 0;
    if (!VirtualProtectEx(process, target, size, PAGE_EXECUTE_READWRITE, &oldProtection))
        return "cannot unprotect ShellExecuteExA";
    const bool written = WriteProcessMemory(process, target, code, size, nullptr);
    VirtualProtectEx(process, target, size, oldProtection, &oldProtection);
    FlushInstructionCache(process, target, size);
    return written ? std::string() : "cannot write ShellExecuteExA";
}

#if defined(_WIN64)
void appendAddress(std::vector<unsigned char>& code, const void* address) {
    const auto value = reinterpret_cast<std::uintptr_t>(address);
    for (int i = 0; i < 8; ++i)
        code.push_back(static_cast<unsigned char>(value >> (8 * i)));
}

// The recording refusal, given the record's address: counts the call, keeps
// the flags (offset 4) and owner window (offset 8) of the SHELLEXECUTEINFOA
// in rcx, then refuses.
std::vector<unsigned char> recordingRefusal(const void* record) {
    std::vector<unsigned char> code = {0x48, 0xB8}; // mov rax, record
    appendAddress(code, record);
    const unsigned char recordAndRefuse[] = {
        0xFF, 0x00,             // inc dword [rax]
        0x8B, 0x51, 0x04,       // mov edx, [rcx+4]  (fMask)
        0x89, 0x50, 0x04,       // mov [rax+4], edx
        0x48, 0x8B, 0x51, 0x08, // mov rdx, [rcx+8]  (hwnd)
        0x48, 0x89, 0x50, 0x08, // mov [rax+8], rdx
    };
    code.insert(code.end(), std::begin(recordAndRefuse), std::end(recordAndRefuse));
    code.insert(code.end(), std::begin(kRefusal), std::end(kRefusal));
    return code;
}

// A jump to `destination` that fits over the start of any function.
std::vector<unsigned char> jumpTo(const void* destination) {
    std::vector<unsigned char> code = {0x48, 0xB8}; // mov rax, destination
    appendAddress(code, destination);
    code.push_back(0xFF); // jmp rax
    code.push_back(0xE0);
    return code;
}
#endif

} // namespace

std::string refuseElevationIn(HANDLE process, DWORD pid) {
    std::string error;
    BYTE* const target = remoteShellExecuteEx(process, pid, error);
    if (!target)
        return error;
    return writeCode(process, target, kRefusal, sizeof kRefusal);
}

ShellStartRecorder::ShellStartRecorder(HANDLE process, DWORD pid) : process_(process) {
#if defined(_WIN64)
    BYTE* const target = remoteShellExecuteEx(process, pid, error_);
    if (!target)
        return;
    // The record, then the code, in one block of the program's memory; it
    // stays there for the program's life.
    constexpr SIZE_T kCodeOffset = 64;
    BYTE* const block = static_cast<BYTE*>(
        VirtualAllocEx(process, nullptr, 4096, MEM_COMMIT | MEM_RESERVE, PAGE_EXECUTE_READWRITE));
    if (!block) {
        error_ = "cannot place the recorder in the program";
        return;
    }
    const std::vector<unsigned char> recorder = recordingRefusal(block);
    if (!WriteProcessMemory(process, block + kCodeOffset, recorder.data(), recorder.size(),
                            nullptr)) {
        error_ = "cannot write the recorder";
        return;
    }
    FlushInstructionCache(process, block + kCodeOffset, recorder.size());
    const std::vector<unsigned char> jump = jumpTo(block + kCodeOffset);
    error_ = writeCode(process, target, jump.data(), jump.size());
    if (error_.empty())
        record_ = block;
#else
    (void)pid;
    error_ = "the recorder is written for the 64-bit build";
#endif
}

ShellStartRecord ShellStartRecorder::read() const {
    ShellStartRecord record;
    if (!record_)
        return record;
    struct {
        DWORD calls;
        DWORD mask;
        HWND owner;
    } raw{};
    if (ReadProcessMemory(process_, record_, &raw, sizeof raw, nullptr)) {
        record.calls = raw.calls;
        record.mask = raw.mask;
        record.owner = raw.owner;
    }
    return record;
}

} // namespace ui
