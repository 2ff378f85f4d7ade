#include "suggest/ProgramNames.h"

#include <algorithm>
#include <cwchar>
#include <cwctype>
#include <numeric>
#include <tuple>
#include <unordered_set>

namespace {

const wchar_t kAppsFolder[] = L"shell:AppsFolder\\";

// The name part of a path: after its last backslash or slash.
std::wstring FileNameOf(const std::wstring& path) {
    const size_t last = path.find_last_of(L"\\/");
    return last == std::wstring::npos ? path : path.substr(last + 1);
}

// `folded` is in lower case, as the fold makes it, with the accents off.
bool BeginsWithFolded(const std::wstring& folded, const wchar_t* start) {
    return folded.compare(0, std::wcslen(start), start) == 0;
}

// A registered path as the shell reads it: the text inside its double
// quotes when it is quoted.
std::wstring Unquoted(const std::wstring& text) {
    if (text.empty() || text.front() != L'"')
        return text;
    const size_t closing = text.find(L'"', 1);
    return text.substr(1, closing == std::wstring::npos ? std::wstring::npos : closing - 1);
}

// "zebrapaint.exe" gives "zebrapaint"; another ending stays.
std::wstring WithoutExe(const std::wstring& name) {
    static const std::wstring exe = L".exe";
    if (name.size() <= exe.size())
        return name;
    const std::wstring ending = name.substr(name.size() - exe.size());
    const bool isExe =
        std::equal(ending.begin(), ending.end(), exe.begin(), [](wchar_t a, wchar_t b) {
            return static_cast<wchar_t>(std::towlower(a)) == b;
        });
    return isExe ? name.substr(0, name.size() - exe.size()) : name;
}

// Only the shell can start what the shortcut carries: an advertised
// installation, a start as administrator, a target that is no file.
bool OnlyTheShellStarts(const TShortcutFile& shortcut) {
    return !shortcut.IsShellLink || shortcut.Advertised || shortcut.RunsAsAdministrator ||
           shortcut.Target.empty() || shortcut.TargetIsFolder;
}

// Only the program field changes; the other two keep what they hold.
TProgramFill ProgramOnly(std::wstring program) {
    return {std::move(program), false, {}, {}};
}

} // namespace

std::wstring BareFileName(const std::wstring& path) {
    const std::wstring name = FileNameOf(path);
    const size_t dot = name.find_last_of(L'.');
    return dot == std::wstring::npos || dot == 0 ? name : name.substr(0, dot);
}

TProgram ShortcutProgram(TProgramSource menu, const TShortcutFile& shortcut) {
    // Shown as the Start menu shows it; its file name's words still match.
    const std::wstring fileName = BareFileName(shortcut.Path);
    const bool renamed = !shortcut.ShownName.empty() && shortcut.ShownName != fileName;
    TProgram program{menu,
                     renamed ? shortcut.ShownName : fileName,
                     BareFileName(shortcut.Target),
                     {},
                     renamed ? fileName : std::wstring()};
    program.Shortcut = shortcut.Path;
    if (OnlyTheShellStarts(shortcut)) {
        program.Fill = ProgramOnly(shortcut.Path);
        return program;
    }
    program.Fill = {shortcut.Target, true, shortcut.Arguments, shortcut.WorkingDir};
    return program;
}

TProgram AppPathProgram(const TAppPath& appPath) {
    const std::wstring path = Unquoted(appPath.Path);
    return {TProgramSource::AppPaths, WithoutExe(appPath.KeyName), BareFileName(path),
            ProgramOnly(path)};
}

TProgram PathProgram(const std::wstring& path) {
    const std::wstring name = BareFileName(path);
    return {TProgramSource::Path, name, name, ProgramOnly(path)};
}

TProgram PackagedProgram(const TPackagedApp& app) {
    return {
        TProgramSource::PackagedApps, app.DisplayName, {}, ProgramOnly(kAppsFolder + app.AppId)};
}

namespace {

// A program's texts as the matching reads them, and its name in lower case
// (accents kept) that tells one name from another.
struct TMergedTexts {
    std::wstring LoweredName;
    TProgramTexts Texts;
};

TMergedTexts MatchingTextsOf(const TProgram& program, const TFold& fold) {
    const auto split = [&fold](const std::wstring& text) { return SplitName(text, fold(text)); };
    std::wstring lowered = fold(program.Name);
    TNameWords name = SplitName(program.Name, lowered);
    return {std::move(lowered),
            {std::move(name), split(program.TargetName), split(program.AltName),
             program.Source == TProgramSource::Path}};
}

} // namespace

TProgramList MergePrograms(std::vector<TProgram> found, const TFold& fold) {
    std::stable_sort(found.begin(), found.end(),
                     [](const TProgram& a, const TProgram& b) { return a.Source < b.Source; });
    std::vector<TProgram> kept;
    std::vector<TMergedTexts> texts;
    std::unordered_set<std::wstring> names;
    for (TProgram& program : found) {
        TMergedTexts merged = MatchingTextsOf(program, fold);
        const std::wstring& name = merged.Texts.Name.Folded;
        if (name.empty() || BeginsWithFolded(name, L"uninstall") ||
            BeginsWithFolded(merged.Texts.TargetName.Folded, L"unins") ||
            !names.insert(merged.LoweredName).second)
            continue;
        kept.push_back(std::move(program));
        texts.push_back(std::move(merged));
    }
    std::vector<size_t> order(kept.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::sort(order.begin(), order.end(), [&texts](size_t a, size_t b) {
        const TMergedTexts& first = texts[a];
        const TMergedTexts& second = texts[b];
        return std::tie(first.Texts.Name.Folded, first.LoweredName) <
               std::tie(second.Texts.Name.Folded, second.LoweredName);
    });
    TProgramList list;
    list.Programs.reserve(order.size());
    list.Texts.reserve(order.size());
    for (size_t i : order) {
        list.Programs.push_back(std::move(kept[i]));
        list.Texts.push_back(std::move(texts[i].Texts));
    }
    return list;
}
