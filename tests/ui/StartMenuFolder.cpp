#include "StartMenuFolder.h"

#include <objbase.h>
#include <shlobj.h>

#include <algorithm>
#include <stdexcept>

namespace ui {

namespace {

std::wstring wide(const std::string& text) {
    std::wstring result(text.size(), L'\0');
    const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                           &result[0], static_cast<int>(result.size()));
    result.resize(static_cast<size_t>(std::max(length, 0)));
    return result;
}

std::string utf8(const std::wstring& text) {
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                         nullptr, 0, nullptr, nullptr);
    std::string result(static_cast<size_t>(std::max(size, 0)), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), &result[0], size,
                        nullptr, nullptr);
    return result;
}

} // namespace

std::string knownFolderPath(REFKNOWNFOLDERID id) {
    PWSTR path = nullptr;
    if (FAILED(SHGetKnownFolderPath(id, 0, nullptr, &path)))
        throw std::runtime_error("no Start menu folder");
    const std::wstring folder = path;
    CoTaskMemFree(path);
    return utf8(folder);
}

void makeShortcut(const std::string& path, const std::string& target, const std::string& arguments,
                  const std::string& workingDir) {
    IShellLinkW* link = nullptr;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                reinterpret_cast<void**>(&link))))
        throw std::runtime_error("no shell link object");
    link->SetPath(wide(target).c_str());
    link->SetArguments(wide(arguments).c_str());
    link->SetWorkingDirectory(wide(workingDir).c_str());
    IPersistFile* file = nullptr;
    HRESULT saved = E_FAIL;
    if (SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)))) {
        saved = file->Save(wide(path).c_str(), TRUE);
        file->Release();
    }
    link->Release();
    if (FAILED(saved))
        throw std::runtime_error("cannot save " + path);
}

void removeTree(const std::string& folder) {
    WIN32_FIND_DATAW entry{};
    HANDLE search = FindFirstFileW(wide(folder + "\\*").c_str(), &entry);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            const std::string name = utf8(entry.cFileName);
            if (name == "." || name == "..")
                continue;
            const std::string path = folder + "\\" + name;
            if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                removeTree(path);
            else
                DeleteFileW(wide(path).c_str());
        } while (FindNextFileW(search, &entry));
        FindClose(search);
    }
    RemoveDirectoryW(wide(folder).c_str());
}

std::vector<std::string> pathFirstEnvironment(const std::string& folder) {
    char path[32767] = {};
    GetEnvironmentVariableA("PATH", path, sizeof path);
    return {"PATH=" + folder + ";" + path, "PATHEXT=.COM;.EXE;.BAT;.CMD"};
}

} // namespace ui
