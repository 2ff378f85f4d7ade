// The shortcut files of a folder tree, read by the real shell link object:
// what each link holds, the links that lead to a folder or run elevated,
// files that only look like links, and the names that a folder's desktop.ini
// gives them.
#include "winsys/ComHandles.h"
#include "winsys/StartMenuShortcuts.h"
#include "winsys/WideText.h"

#include "TestFolder.h"

#include <windows.h>
#include <objidl.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace {

class ShortcutFolder : public testing::Test {
  protected:
    void SetUp() override {
        folder_.makeFolder("Tools\\Nested");
        ASSERT_TRUE(com_.Initialised());
    }

    void WriteFile(const std::wstring& name, const std::string& bytes) const {
        folder_.writeFile(NarrowText(name), bytes);
    }

    // A shell link `name` (below the root) to `target`, with arguments and a
    // start-in folder.
    void MakeLink(const std::wstring& name, const std::wstring& target,
                  const std::wstring& arguments = L"", const std::wstring& workingDir = L"") const {
        winsys::TComPtr<IShellLinkW> link;
        ASSERT_HRESULT_SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER,
                                                  IID_IShellLinkW, link.Out()));
        ASSERT_HRESULT_SUCCEEDED(link->SetPath(target.c_str()));
        link->SetArguments(arguments.c_str());
        link->SetWorkingDirectory(workingDir.c_str());
        winsys::TComPtr<IPersistFile> file;
        ASSERT_TRUE(link.QueryInterface(IID_IPersistFile, file));
        ASSERT_HRESULT_SUCCEEDED(file->Save((root_ + L"\\" + name).c_str(), TRUE));
    }

    // Changes a 32-bit field of the link's header to what Windows' shell
    // would store: the link's flags at 0x14, the target's attributes at 0x18.
    // Wine's shell stores no attributes and keeps no flag given to SetFlags.
    void ChangeHeaderField(const std::wstring& name, size_t offset,
                           const std::function<DWORD(DWORD)>& change) const {
        std::string bytes;
        ASSERT_TRUE(ui::readWholeFile(folder_.file(NarrowText(name)), bytes));
        ASSERT_GE(bytes.size(), offset + sizeof(DWORD));
        DWORD field = 0;
        std::memcpy(&field, &bytes[offset], sizeof field);
        field = change(field);
        std::memcpy(&bytes[offset], &field, sizeof field);
        WriteFile(name, bytes);
    }

    const TShortcutFile* Find(const std::vector<TShortcutFile>& found,
                              const std::wstring& name) const {
        const auto it = std::find_if(found.begin(), found.end(), [&](const TShortcutFile& s) {
            return _wcsicmp(s.Path.c_str(), (root_ + L"\\" + name).c_str()) == 0;
        });
        return it == found.end() ? nullptr : &*it;
    }

    ui::TestFolder folder_;
    const std::wstring root_ = WideText(folder_.path());
    winsys::TComScope com_{COINIT_APARTMENTTHREADED};
};

TEST_F(ShortcutFolder, ReadsWhatEachLinkHoldsInEveryFolderBelow) {
    const std::wstring program = root_ + L"\\Tools\\editor.exe";
    WriteFile(L"Tools\\editor.exe", "MZ");
    MakeLink(L"Editor.lnk", program, L"--new \"a b\"", root_ + L"\\Tools");
    MakeLink(L"Tools\\Nested\\Deep Editor.lnk", program);
    MakeLink(L"Elevated Editor.lnk", program);
    ChangeHeaderField(L"Elevated Editor.lnk", 0x14,
                      [](DWORD flags) { return flags | SLDF_RUNAS_USER; });

    const std::vector<TShortcutFile> found = ListShortcuts(root_);
    ASSERT_EQ(found.size(), 3u);

    const TShortcutFile* editor = Find(found, L"Editor.lnk");
    ASSERT_TRUE(editor);
    EXPECT_TRUE(editor->IsShellLink);
    EXPECT_EQ(_wcsicmp(editor->Target.c_str(), program.c_str()), 0) << editor->Target;
    EXPECT_FALSE(editor->TargetIsFolder);
    EXPECT_EQ(editor->Arguments, L"--new \"a b\"");
    EXPECT_EQ(editor->WorkingDir, root_ + L"\\Tools");
    EXPECT_FALSE(editor->Advertised);
    EXPECT_FALSE(editor->RunsAsAdministrator);

    const TShortcutFile* deep = Find(found, L"Tools\\Nested\\Deep Editor.lnk");
    ASSERT_TRUE(deep);
    EXPECT_EQ(_wcsicmp(deep->Target.c_str(), program.c_str()), 0) << deep->Target;
    EXPECT_EQ(deep->Arguments, L"");
    EXPECT_EQ(deep->WorkingDir, L"");

    const TShortcutFile* elevated = Find(found, L"Elevated Editor.lnk");
    ASSERT_TRUE(elevated);
    EXPECT_TRUE(elevated->RunsAsAdministrator);
}

// A folder is told from a file by what the link keeps of its target; only a
// link that keeps nothing of it has the target itself asked.
TEST_F(ShortcutFolder, TellsAFolderFromTheAttributesTheLinkKeeps) {
    const std::wstring program = root_ + L"\\Tools\\editor.exe";
    WriteFile(L"Tools\\editor.exe", "MZ");
    const struct {
        const wchar_t* link;
        std::wstring target;
        DWORD storedAttributes; // 0: as Wine writes it, nothing kept
        bool isFolder;
    } cases[] = {
        {L"Folder kept nothing.lnk", root_ + L"\\Tools", 0, true},
        {L"File kept nothing.lnk", program, 0, false},
        {L"Missing kept nothing.lnk", root_ + L"\\gone.exe", 0, false},
        {L"Kept as folder.lnk", program, FILE_ATTRIBUTE_DIRECTORY, true},
        {L"Kept as file.lnk", root_ + L"\\Tools", FILE_ATTRIBUTE_ARCHIVE, false},
    };
    for (const auto& c : cases) {
        MakeLink(c.link, c.target);
        if (c.storedAttributes)
            ChangeHeaderField(c.link, 0x18, [&c](DWORD) { return c.storedAttributes; });
    }
    const std::vector<TShortcutFile> found = ListShortcuts(root_);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::string(c.link, c.link + wcslen(c.link)));
        const TShortcutFile* shortcut = Find(found, c.link);
        ASSERT_TRUE(shortcut);
        EXPECT_EQ(shortcut->TargetIsFolder, c.isFolder);
    }
}

// Internet shortcuts and application references are listed unread; files
// that are no shortcut, or a link that cannot be read, are left out.
TEST_F(ShortcutFolder, ListsOtherShortcutKindsAndSkipsWhatIsNoLink) {
    WriteFile(L"Site.url", "[InternetShortcut]\r\nURL=http://localhost/\r\n");
    WriteFile(L"Tools\\Clicked.appref-ms", "http://localhost/app.application");
    WriteFile(L"readme.txt", "not a shortcut");
    WriteFile(L"Garbage.lnk", std::string(200, 'x'));
    WriteFile(L"Empty.lnk", "");
    // A whole header and nothing after it: the link object refuses it.
    std::string headerOnly(0x4C, '\0');
    headerOnly[0] = 0x4C;
    WriteFile(L"Cut.lnk", headerOnly);
    MakeLink(L"Tools\\Good.lnk", root_ + L"\\Tools");

    const std::vector<TShortcutFile> found = ListShortcuts(root_);
    std::vector<std::wstring> names;
    for (const TShortcutFile& shortcut : found)
        names.push_back(shortcut.Path.substr(root_.size() + 1));
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::wstring>{L"Site.url", L"Tools\\Clicked.appref-ms",
                                                L"Tools\\Good.lnk"}));
    const TShortcutFile* site = Find(found, L"Site.url");
    ASSERT_TRUE(site);
    EXPECT_FALSE(site->IsShellLink);
    EXPECT_EQ(site->Target, L"");
}

// The bytes of a desktop.ini as the shell writes it: UTF-16 with its byte
// order mark.
std::string Utf16File(const std::wstring& text) {
    std::string bytes = "\xFF\xFE";
    for (wchar_t c : text) {
        bytes += static_cast<char>(c & 0xFF);
        bytes += static_cast<char>(c >> 8);
    }
    return bytes;
}

// Marks a folder as the shell's tools do (PathMakeSystemFolder) so that the
// shell reads its desktop.ini; unmarked again at the end, so it can go.
class MarkedFolder {
  public:
    MarkedFolder(std::wstring path, DWORD mark) : path_(std::move(path)) {
        SetFileAttributesW(path_.c_str(), mark);
    }
    ~MarkedFolder() { SetFileAttributesW(path_.c_str(), FILE_ATTRIBUTE_NORMAL); }
    MarkedFolder(const MarkedFolder&) = delete;
    MarkedFolder& operator=(const MarkedFolder&) = delete;

  private:
    std::wstring path_;
};

// Windows' own shortcuts keep English file names; a marked folder's
// desktop.ini names them in the user's language, by an indirect string into
// a module's resources (its path with variables, as Windows writes it) or as
// plain text. Wine's shell shows the file names whatever the desktop.ini
// says, so this reads what the program itself makes of it.
TEST_F(ShortcutFolder, TakesTheNamesThatAMarkedFoldersDesktopIniGives) {
    wchar_t module[MAX_PATH] = {};
    ASSERT_GT(GetModuleFileNameW(nullptr, module, MAX_PATH), 0u);
    std::wstring moduleFolder = module;
    const std::wstring moduleName = moduleFolder.substr(moduleFolder.find_last_of(L'\\') + 1);
    moduleFolder.resize(moduleFolder.find_last_of(L'\\'));
    ASSERT_TRUE(SetEnvironmentVariableW(L"TOVARUN_TEST_MODULES", moduleFolder.c_str()));

    folder_.makeFolder("Accessories\\Unmarked");
    folder_.makeFolder("Legacy");
    const std::wstring program = root_ + L"\\Tools\\editor.exe";
    WriteFile(L"Tools\\editor.exe", "MZ");
    for (const wchar_t* link :
         {L"Accessories\\Notepad.lnk", L"Accessories\\Calc.lnk", L"Accessories\\Paint.lnk",
          L"Accessories\\Plain.lnk", L"Accessories\\Unmarked\\Notepad.lnk", L"Legacy\\Tool.lnk"})
        MakeLink(link, program);
    WriteFile(L"Accessories\\Help.url", "[InternetShortcut]\r\nURL=http://localhost/\r\n");
    WriteFile(L"Accessories\\desktop.ini",
              Utf16File(L"[.ShellClassInfo]\r\nLocalizedResourceName=Zubeh\x00F6r\r\n"
                        L"[LocalizedFileNames]\r\n"
                        L"Notepad.lnk=@%TOVARUN_TEST_MODULES%\\" +
                        moduleName +
                        L",-101\r\n"
                        L"calc.LNK=Calculatrice \x00E9tendue\r\n"
                        L"Paint.lnk=@%TOVARUN_TEST_MODULES%\\" +
                        moduleName +
                        L",-999\r\n"
                        L"Help.url=\"Aide en ligne\"\r\n"));
    WriteFile(L"Accessories\\Unmarked\\desktop.ini",
              Utf16File(L"[LocalizedFileNames]\r\nNotepad.lnk=Ignored\r\n"));
    // No byte order mark: the system's ANSI code page (ASCII here).
    WriteFile(L"Legacy\\desktop.ini", "[LocalizedFileNames]\r\nTool.lnk=Werkzeug\r\n");
    // Wine keeps no read-only mark on a folder, which Windows' own folders
    // carry: the system mark stands for both here.
    const MarkedFolder accessories(root_ + L"\\Accessories", FILE_ATTRIBUTE_SYSTEM);
    const MarkedFolder legacy(root_ + L"\\Legacy", FILE_ATTRIBUTE_SYSTEM);

    const std::vector<TShortcutFile> found = ListShortcuts(root_);
    const struct {
        const wchar_t* link;
        const wchar_t* shownName;
    } cases[] = {
        {L"Accessories\\Notepad.lnk", L"Bloc-notes"},
        {L"Accessories\\Calc.lnk", L"Calculatrice \x00E9tendue"},
        // No such string: the shell shows the file's name.
        {L"Accessories\\Paint.lnk", L""},
        {L"Accessories\\Plain.lnk", L""},
        {L"Accessories\\Help.url", L"Aide en ligne"},
        // The shell does not look into an unmarked folder's desktop.ini.
        {L"Accessories\\Unmarked\\Notepad.lnk", L""},
        {L"Legacy\\Tool.lnk", L"Werkzeug"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(NarrowText(c.link));
        const TShortcutFile* shortcut = Find(found, c.link);
        ASSERT_TRUE(shortcut);
        EXPECT_EQ(shortcut->ShownName, c.shownName);
    }
    // The links are read as ever.
    const TShortcutFile* notepad = Find(found, L"Accessories\\Notepad.lnk");
    ASSERT_TRUE(notepad);
    EXPECT_EQ(_wcsicmp(notepad->Target.c_str(), program.c_str()), 0) << notepad->Target;
    SetEnvironmentVariableW(L"TOVARUN_TEST_MODULES", nullptr);
}

} // namespace
