// programs_bench.exe: the gathering of the programs offered by name.
//
//   programs_bench.exe [shortcuts] [path files] [runs] [named]
//
// Puts `shortcuts` (default 300) shell links into a folder of its own in the
// user's Start menu (ten subfolders, each link with a target, arguments and
// a working directory; with `named` 1, each subfolder marked and its
// desktop.ini naming every link by an indirect string, as Windows names its
// own) and `path files` (default 3000) files into ten
// folders that become the PATH (half of them programs by PATHEXT, half
// libraries), then times GatherPrograms on a thread of its own with its own
// COM apartment, as the program gathers them: the first run (the shell's
// DLLs loaded) and the median of `runs` (default 21) more; then the Start
// menus alone and the PATH alone. Everything it made is removed at the end.
#include "app/ProgramCatalogue.h"

#include "bench/BenchTiming.h"
#include "winsys/PathPrograms.h"
#include "winsys/StartMenuShortcuts.h"

#include <windows.h>
#include <objbase.h>
#include <shlobj.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr int kFolders = 10;

void MakeShortcut(IShellLinkW& link, IPersistFile& file, const std::wstring& path, int i) {
    link.SetPath((L"C:\\Program Files\\Vendor " + std::to_wstring(i) + L"\\app.exe").c_str());
    link.SetArguments(L"--profile default");
    link.SetWorkingDirectory(L"C:\\Program Files");
    file.Save(path.c_str(), TRUE);
}

// A desktop.ini in UTF-16, as Windows writes it, that names the links
// `first`, `first + kFolders`, ... below `count` by an indirect string into
// shell32, and the folder marked so that the shell reads it.
void NameShortcuts(const std::wstring& folder, int first, int count) {
    std::wstring text = L"\xFEFF[LocalizedFileNames]\r\n";
    for (int i = first; i < count; i += kFolders)
        text +=
            L"Program " + std::to_wstring(i) + L".lnk=@%SystemRoot%\\system32\\shell32.dll,-8\r\n";
    const std::wstring ini = folder + L"\\desktop.ini";
    HANDLE file = CreateFileW(ini.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM, nullptr);
    DWORD written = 0;
    WriteFile(file, text.data(), static_cast<DWORD>(text.size() * sizeof(wchar_t)), &written,
              nullptr);
    CloseHandle(file);
    SetFileAttributesW(folder.c_str(), FILE_ATTRIBUTE_SYSTEM);
}

void MakeShortcuts(const std::wstring& root, int count, bool named) {
    IShellLinkW* link = nullptr;
    IPersistFile* file = nullptr;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                reinterpret_cast<void**>(&link))) ||
        FAILED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file))))
        throw std::runtime_error("no shell link object");
    for (int i = 0; i < count; ++i) {
        const std::wstring folder = root + L"\\Group " + std::to_wstring(i % kFolders);
        CreateDirectoryW(folder.c_str(), nullptr);
        MakeShortcut(*link, *file, folder + L"\\Program " + std::to_wstring(i) + L".lnk", i);
    }
    for (int f = 0; named && f < kFolders; ++f)
        NameShortcuts(root + L"\\Group " + std::to_wstring(f), f, count);
    file->Release();
    link->Release();
}

// The PATH of `count` files in ten folders below `root`.
std::wstring MakePathFolders(const std::wstring& root, int count) {
    std::wstring path;
    for (int f = 0; f < kFolders; ++f) {
        const std::wstring folder = root + L"\\bin" + std::to_wstring(f);
        CreateDirectoryW(folder.c_str(), nullptr);
        path += folder + L";";
    }
    for (int i = 0; i < count; ++i) {
        const std::wstring name = root + L"\\bin" + std::to_wstring(i % kFolders) + L"\\tool" +
                                  std::to_wstring(i) + (i % 2 ? L".dll" : L".exe");
        CloseHandle(
            CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
    }
    return path;
}

void RemoveTree(const std::wstring& folder) {
    WIN32_FIND_DATAW entry{};
    HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &entry);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            const std::wstring name = entry.cFileName;
            if (name == L"." || name == L"..")
                continue;
            const std::wstring path = folder + L"\\" + name;
            SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
            if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                RemoveTree(path);
            else
                DeleteFileW(path.c_str());
        } while (FindNextFileW(search, &entry));
        FindClose(search);
    }
    RemoveDirectoryW(folder.c_str());
}

struct TTimedWork {
    int Runs;
    const std::function<size_t()>* Job;
    std::vector<double> Times;
    size_t Found = 0;
};

DWORD WINAPI RunTimed(void* parameter) {
    auto& work = *static_cast<TTimedWork*>(parameter);
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    for (int run = 0; run < work.Runs; ++run) {
        const double start = bench::NowMs();
        work.Found = (*work.Job)();
        work.Times.push_back(bench::NowMs() - start);
    }
    CoUninitialize();
    return 0;
}

// Runs `job` `runs` times on a new thread with its own apartment, as the
// program gathers; the times in milliseconds.
std::vector<double> TimeOnThread(int runs, const std::function<size_t()>& job, size_t& found) {
    TTimedWork work{runs, &job, {}};
    HANDLE thread = CreateThread(nullptr, 0, &RunTimed, &work, 0, nullptr);
    if (!thread)
        throw std::runtime_error("no thread");
    WaitForSingleObject(thread, INFINITE);
    CloseHandle(thread);
    found = work.Found;
    return work.Times;
}

void Report(const char* what, int runs, const std::function<size_t()>& job) {
    size_t found = 0;
    const std::vector<double> times = TimeOnThread(runs, job, found);
    std::printf("%-46s %6zu %9.1f %9.1f %9.1f\n", what, found, bench::Median(times),
                *std::min_element(times.begin(), times.end()),
                *std::max_element(times.begin(), times.end()));
}

} // namespace

int main(int argc, char** argv) {
    const int shortcuts = argc > 1 ? std::atoi(argv[1]) : 300;
    const int pathFiles = argc > 2 ? std::atoi(argv[2]) : 3000;
    const int runs = argc > 3 ? std::atoi(argv[3]) : 21;
    const bool named = argc > 4 && std::atoi(argv[4]) != 0;
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    const std::wstring menu = StartMenuFolder(TStartMenu::User) + L"\\Tovarun Bench " +
                              std::to_wstring(GetCurrentProcessId());
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    const std::wstring pathRoot =
        std::wstring(temp) + L"tovarun-bench-path-" + std::to_wstring(GetCurrentProcessId());
    int result = 0;
    try {
        CreateDirectoryW(menu.c_str(), nullptr);
        CreateDirectoryW(pathRoot.c_str(), nullptr);
        MakeShortcuts(menu, shortcuts, named);
        SetEnvironmentVariableW(L"PATH", MakePathFolders(pathRoot, pathFiles).c_str());
        SetEnvironmentVariableW(L"PATHEXT", L".COM;.EXE;.BAT;.CMD");
        std::printf("gathering %d Start menu shortcuts%s and %d files in %d PATH folders, on a "
                    "thread of its own (ms)\n",
                    shortcuts, named ? " (each named by its folder's desktop.ini)" : "", pathFiles,
                    kFolders);
        std::printf("%-46s %6s %9s %9s %9s\n", "", "found", "median", "min", "max");
        const auto gather = [] { return GatherPrograms().Programs.size(); };
        Report("first gathering (the shell's DLLs load)", 1, gather);
        Report("GatherPrograms (every source, merged)", runs, gather);
        Report("the Start menus alone (links read)", runs, [] {
            return ListShortcuts(StartMenuFolder(TStartMenu::User)).size() +
                   ListShortcuts(StartMenuFolder(TStartMenu::AllUsers)).size();
        });
        Report("the PATH alone", runs, [] { return ListPathPrograms().size(); });
        size_t shown = 0;
        TimeOnThread(
            1,
            [&shown] {
                for (const TShortcutFile& s : ListShortcuts(StartMenuFolder(TStartMenu::User)))
                    shown += !s.ShownName.empty();
                return shown;
            },
            shown);
        std::printf("shortcuts shown under their folder's name: %zu\n", shown);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        result = 1;
    }
    RemoveTree(menu);
    RemoveTree(pathRoot);
    CoUninitialize();
    return result;
}
