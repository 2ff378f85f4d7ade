// Console mode: the command runs from a batch file that ends in "pause", so a
// console program's output stays on the screen until a key is pressed.
#include "app/MainFormCPP.h"

#include "app/ConsoleCommand.h"
#include "app/LaunchText.h"
#include "app/OldBatchFiles.h"
#include "classlib/Application.h"
#include "classlib/Classes.h"
#include "winsys/WidePaths.h"
#include "winsys/WideText.h"

#include <string>
#include <utility>
#include <vector>

namespace {

// How many names an older batch file may hold before the launch gives up.
constexpr int kBatchNameAttempts = 16;

// The batch template from the program's resources.
AnsiString LoadBatchTemplate() {
    TResourceStream stream(GetModuleHandleA(nullptr), "ID_TEXT_RUNBATCH", RT_RCDATA);
    AnsiString bytes(static_cast<std::size_t>(stream.Size()), '\0');
    stream.ReadBuffer(&bytes[0], bytes.size());
    return bytes;
}

// The user's own temporary folder, ending with a backslash; empty when the
// system names none.
AnsiString UserTempFolder() {
    wchar_t path[MAX_PATH + 1] = {};
    const DWORD length = GetTempPathW(MAX_PATH + 1, path);
    return length == 0 || length > MAX_PATH ? AnsiString() : NarrowText(path);
}

// A file that GetTempFileNameA has made: deleted when the holder goes, unless
// it was moved away first.
class TTempFile {
  public:
    explicit TTempFile(AnsiString path) : FPath(std::move(path)) {}
    TTempFile(TTempFile&& other) noexcept : FPath(std::exchange(other.FPath, AnsiString())) {}
    TTempFile(const TTempFile&) = delete;
    TTempFile& operator=(const TTempFile&) = delete;
    TTempFile& operator=(TTempFile&&) = delete;
    ~TTempFile() {
        if (!FPath.empty())
            DeleteFileNamed(FPath);
    }

    const AnsiString& Path() const { return FPath; }
    // Renames the file; on success the holder lets go of it.
    bool MoveTo(const AnsiString& newPath) {
        if (!MoveFileA(FPath.c_str(), newPath.c_str()))
            return false;
        FPath.clear();
        return true;
    }

  private:
    AnsiString FPath;
};

void WriteWholeFile(const AnsiString& path, const AnsiString& bytes) {
    TFileStream stream(path, fmCreate);
    stream.WriteBuffer(bytes.data(), bytes.size());
}

// Puts the current directory back as it was when the holder was made, unless
// told to keep the new one.
class TCurrentDirectoryRestore {
  public:
    TCurrentDirectoryRestore() : FDirectory(CurrentDirectoryPath()) {}
    TCurrentDirectoryRestore(const TCurrentDirectoryRestore&) = delete;
    TCurrentDirectoryRestore& operator=(const TCurrentDirectoryRestore&) = delete;
    ~TCurrentDirectoryRestore() {
        if (!FDirectory.empty())
            ChangeCurrentDirectory(FDirectory);
    }
    void Keep() { FDirectory.clear(); }

  private:
    AnsiString FDirectory;
};

// Holds a command with characters outside ASCII in the process environment
// while the shell starts the batch file of a console that inherits it: the
// console gets it as Unicode, and the batch line names it. Gone again
// afterwards, so that nothing else started later sees it.
class TConsoleCommandVariable {
  public:
    explicit TConsoleCommandVariable(const TConsoleRequest& request)
        : FSet(NeedsCommandVariable(VariableCommand(request), request.Verb)) {
        if (FSet)
            SetEnvironmentVariableW(Name().c_str(), WideText(VariableCommand(request)).c_str());
    }
    TConsoleCommandVariable(const TConsoleCommandVariable&) = delete;
    TConsoleCommandVariable& operator=(const TConsoleCommandVariable&) = delete;
    ~TConsoleCommandVariable() {
        if (FSet)
            SetEnvironmentVariableW(Name().c_str(), nullptr);
    }

  private:
    static std::wstring Name() { return WideText(kConsoleCommandVariable); }
    bool FSet;
};

} // namespace

AnsiString TMainForm::CreateBatchFile(const AnsiString& BatchText, TShellVerb Verb) {
    const AnsiString folder = BatchFolder(Verb, Application->ExeName(), UserTempFolder());
    // The system may offer a temporary name whose ".bat" name an older batch
    // file still holds. Such a name is kept taken by its empty temporary file
    // until a free one is found, so the system does not offer it again; the
    // holders delete those files on every way out.
    std::vector<TTempFile> takenNames;
    for (int attempt = 0; attempt < kBatchNameAttempts; ++attempt) {
        // The wide form: the 8-bit form's MAX_PATH bytes are too few for a
        // long folder name in UTF-8.
        wchar_t tempName[MAX_PATH + 1] = {};
        if (GetTempFileNameW(WideText(folder).c_str(), L"bat", 0, tempName) == 0)
            return AnsiString(); // no such folder, or no name to be had
        TTempFile temp(NarrowText(tempName));
        WriteWholeFile(temp.Path(), BatchText);
        const AnsiString batchName = temp.Path() + ".bat";
        if (temp.MoveTo(batchName)) {
            // The user's temporary folder holds other programs' files too:
            // only the program's own folder is swept.
            if (Verb == TShellVerb::Open)
                RemoveOldBatchFiles(folder);
            return batchName;
        }
        const DWORD error = GetLastError();
        if (error != ERROR_ALREADY_EXISTS && error != ERROR_FILE_EXISTS)
            return AnsiString();
        takenNames.push_back(std::move(temp));
    }
    return AnsiString();
}

bool TMainForm::RunAsConsole(const AnsiString& FileName, const AnsiString& Params,
                             TShellVerb Verb) {
    const TConsoleRequest request{FileName, Params, Verb};
    const AnsiString batchFile =
        CreateBatchFile(MakeBatchText(LoadBatchTemplate(), BatchLines(request, Utf8Text)), Verb);
    if (batchFile.empty()) {
        ShowLaunchError();
        return false;
    }
    // An ordinary console starts in the current directory, so the command
    // runs in the folder of the program that it names (an elevated one
    // changes there itself). A failed change leaves the directory as it was;
    // a failed launch puts the old one back.
    TCurrentDirectoryRestore previousDirectory;
    const AnsiString directory = ProgramFolder(FileName);
    if (!directory.empty())
        ChangeCurrentDirectory(directory);
    const TConsoleCommandVariable variable(request);
    if (!StartBatchFile(batchFile, Verb))
        return false;
    previousDirectory.Keep();
    return true;
}

bool TMainForm::StartBatchFile(const AnsiString& BatchFile, TShellVerb Verb) {
    TShellRequest request;
    request.Owner = Handle();
    request.Verb = Verb;
    request.File = BatchFile;
    // The console inherits the current directory, except an elevated one,
    // which is told it (Windows starts it in the system folder all the same:
    // its batch file changes folder itself).
    request.Directory = LaunchDirectory("", Verb, CurrentDirectoryPath());
    request.ShowCommand = SW_SHOWDEFAULT;
    return Accepted(ShellStart(request).Outcome);
}
