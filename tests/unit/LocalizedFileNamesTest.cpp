// The names that a folder's desktop.ini gives its files: the text decoded as
// the shell reads it, the "[LocalizedFileNames]" section read as the profile
// functions read it, and each value taken as it stands or, after an "@",
// resolved as an indirect string.
#include "winsys/LocalizedFileNames.h"

#include "CaseName.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Stands for the file system's comparison: ASCII letters in any case.
bool SameIgnoringAsciiCase(const std::wstring& a, const std::wstring& b) {
    auto lower = [](wchar_t c) { return c >= L'A' && c <= L'Z' ? c - L'A' + L'a' : c; };
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(),
                      [&](wchar_t x, wchar_t y) { return lower(x) == lower(y); });
}

// Stands for the resources: the two strings that Windows' own desktop.ini
// files name.
std::wstring Resources(const std::wstring& source) {
    if (source == L"@%SystemRoot%\\system32\\shell32.dll,-22051")
        return L"Bloc-notes";
    if (source == L"@%SystemRoot%\\system32\\shell32.dll,-22019")
        return L"  Paint  ";
    return L"";
}

const std::vector<std::wstring> kFiles{L"Notepad.lnk", L"Paint.lnk", L"Calc.lnk"};

struct NamesCase {
    const char* name;
    std::wstring ini;
    std::vector<std::wstring> shown; // for Notepad.lnk, Paint.lnk, Calc.lnk
};

class LocalizedNamesOf : public testing::TestWithParam<NamesCase> {};

TEST_P(LocalizedNamesOf, EachFileIsNamedByItsFirstEntry) {
    const NamesCase& c = GetParam();
    EXPECT_EQ(LocalizedNames(kFiles, c.ini, SameIgnoringAsciiCase, Resources), c.shown);
}

const wchar_t kNotepad[] = L"Notepad.lnk=@%SystemRoot%\\system32\\shell32.dll,-22051\r\n";

INSTANTIATE_TEST_SUITE_P(
    Texts, LocalizedNamesOf,
    testing::Values(
        // As Windows writes the folder of its accessories.
        NamesCase{"WindowsOwn",
                  L"\r\n[.ShellClassInfo]\r\nLocalizedResourceName=@%SystemRoot%\\system32\\"
                  L"shell32.dll,-21761\r\n[LocalizedFileNames]\r\n" +
                      std::wstring(kNotepad) +
                      L"Paint.lnk=@%SystemRoot%\\system32\\shell32.dll,-22019\r\n",
                  {L"Bloc-notes", L"Paint", L""}},
        NamesCase{"PlainValuesAsTheyStand",
                  L"[LocalizedFileNames]\nCalc.lnk = Calculatrice \u00E9tendue \n"
                  L"Paint.lnk=\"  Dessin  \"\n",
                  {L"", L"Dessin", L"Calculatrice \u00E9tendue"}},
        NamesCase{"SectionAndFileNamesInAnyCase",
                  L"[localizedfilenames]\r\nNOTEPAD.LNK=Editor\r\n",
                  {L"Editor", L"", L""}},
        // The profile functions give the first of two entries.
        NamesCase{"FirstEntryWins",
                  L"[LocalizedFileNames]\r\nCalc.lnk=Rechner\r\n[Other]\r\nPaint.lnk=No\r\n"
                  L"[LocalizedFileNames]\r\ncalc.lnk=Zweiter\r\n",
                  {L"", L"", L"Rechner"}},
        NamesCase{"OtherSectionsCommentsAndStrayLinesIgnored",
                  L"Calc.lnk=Before any section\r\n[.ShellClassInfo]\r\nNotepad.lnk=Wrong\r\n"
                  L"[LocalizedFileNames]\r\n;Paint.lnk=Comment\r\nno equals sign\r\n=no key\r\n",
                  {L"", L"", L""}},
        // An indirect string without text leaves the file's name, as the
        // shell does; so does an empty value.
        NamesCase{"UnresolvedOrEmptyGivesNoName",
                  L"[LocalizedFileNames]\r\nNotepad.lnk=@missing.dll,-1\r\nPaint.lnk=\r\n"
                  L"Calc.lnk=\"\"\r\n",
                  {L"", L"", L""}},
        NamesCase{"ZerosEndLines",
                  std::wstring(L"[LocalizedFileNames]\0Calc.lnk=Rechner\0", 38),
                  {L"", L"", L"Rechner"}},
        NamesCase{"NoSection", L"", {L"", L"", L""}}),
    CaseName());

// Windows writes desktop.ini in UTF-16 with a byte order mark; other bytes
// are the system's ANSI code page, whose decoding is handed in.
TEST(DesktopIniText, IsUtf16AfterItsMarkAndTheLegacyCodePageOtherwise) {
    std::vector<std::string> handedOn;
    const auto legacy = [&](const std::string& bytes) {
        handedOn.push_back(bytes);
        return std::wstring(L"legacy");
    };
    EXPECT_EQ(DesktopIniText(std::string("\xFF\xFE[\0\xE9\0\x3B\xD8\x00\xDE", 10), legacy),
              std::wstring(L"[\u00E9") + static_cast<wchar_t>(0xD83B) +
                  static_cast<wchar_t>(0xDE00));
    // An odd last byte is half a character: dropped.
    EXPECT_EQ(DesktopIniText(std::string("\xFF\xFEx\0y", 5), legacy), L"x");
    EXPECT_EQ(DesktopIniText(std::string("\xFF\xFE", 2), legacy), L"");
    EXPECT_TRUE(handedOn.empty());
    EXPECT_EQ(DesktopIniText("[Caf\xE9]", legacy), L"legacy");
    EXPECT_EQ(DesktopIniText("\xFF", legacy), L"legacy");
    EXPECT_EQ(handedOn, (std::vector<std::string>{"[Caf\xE9]", "\xFF"}));
}

// Windows marks its own Start menu folders read-only; Wine keeps that mark on
// no folder, so only here is it seen to count.
TEST(CustomisedFolder, IsMarkedReadOnlyOrSystem) {
    constexpr unsigned long readOnly = 0x1, hidden = 0x2, system = 0x4, directory = 0x10;
    EXPECT_TRUE(IsCustomisedFolder(directory | readOnly));
    EXPECT_TRUE(IsCustomisedFolder(directory | system));
    EXPECT_TRUE(IsCustomisedFolder(directory | readOnly | system | hidden));
    EXPECT_FALSE(IsCustomisedFolder(directory));
    EXPECT_FALSE(IsCustomisedFolder(directory | hidden));
}

} // namespace
