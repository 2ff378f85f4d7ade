#include "winsys/RunningCommandLines.h"

#include "winsys/WinHandles.h"

#include <windows.h>

#include <tlhelp32.h>
#include <winternl.h>

#include <utility>
#include <vector>

namespace {

// The information class that hands out a process's command line (Windows 8.1
// and later); the SDK headers here do not name it. It asks only for
// PROCESS_QUERY_LIMITED_INFORMATION, which is granted for elevated processes
// too.
constexpr PROCESSINFOCLASS kProcessCommandLineInformation = static_cast<PROCESSINFOCLASS>(60);

using TQueryInformationProcess = NTSTATUS(NTAPI*)(HANDLE, PROCESSINFOCLASS, PVOID, ULONG, PULONG);

TQueryInformationProcess QueryFunction() {
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    if (!ntdll)
        return nullptr;
    return reinterpret_cast<TQueryInformationProcess>(
        reinterpret_cast<void*>(GetProcAddress(ntdll, "NtQueryInformationProcess")));
}

// The command line of one process; false when it cannot be read.
bool CommandLineOf(TQueryInformationProcess query, DWORD processId, std::wstring& commandLine) {
    const winsys::TKernelHandle process(
        OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId));
    if (!process)
        return false;
    ULONG needed = 0;
    query(process.Get(), kProcessCommandLineInformation, nullptr, 0, &needed);
    if (needed < sizeof(UNICODE_STRING))
        return false;
    // The answer is a UNICODE_STRING followed by its characters: a buffer of
    // pointer-aligned units keeps the structure aligned.
    std::vector<ULONG_PTR> buffer((needed + sizeof(ULONG_PTR) - 1) / sizeof(ULONG_PTR));
    if (query(process.Get(), kProcessCommandLineInformation, buffer.data(), needed, &needed) < 0)
        return false;
    const auto* text = reinterpret_cast<const UNICODE_STRING*>(buffer.data());
    if (!text->Buffer)
        return false;
    commandLine.assign(text->Buffer, text->Length / sizeof(wchar_t));
    return true;
}

} // namespace

bool RunningCommandLines(std::vector<std::wstring>& commandLines) {
    commandLines.clear();
    const TQueryInformationProcess query = QueryFunction();
    // This process's own line tells whether the system hands them out.
    std::wstring own;
    if (!query || !CommandLineOf(query, GetCurrentProcessId(), own))
        return false;
    const winsys::TFileHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    if (!snapshot)
        return false;
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32FirstW(snapshot.Get(), &entry); more;
         more = Process32NextW(snapshot.Get(), &entry)) {
        std::wstring commandLine;
        if (CommandLineOf(query, entry.th32ProcessID, commandLine))
            commandLines.push_back(std::move(commandLine));
    }
    return true;
}
