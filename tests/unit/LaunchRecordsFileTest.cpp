// The records file's text: what is written, that every text comes back as
// it was, and which files count as damaged (none of their records is used).
#include "app/LaunchRecordsFile.h"

#include "CaseName.h"
#include "xmlkit/Xml.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace {

constexpr TUtcSeconds kNow = 1798874936; // 2027-01-02T07:28:56Z

std::wstring Fold(const AnsiString& text) {
    std::wstring folded;
    for (const char c : text)
        folded += static_cast<wchar_t>(std::tolower(static_cast<unsigned char>(c)));
    return folded;
}

AnsiString Written(const TLaunchRecords& records) {
    return LaunchRecordsDocument(records)->GetXml();
}

TEST(LaunchRecordsFile, WritesOneElementPerLineWithTheTextsInAttributes) {
    TLaunchRecords records(Fold);
    records.AddRecord({{"notepad.exe", "/view R&D.txt", "C:\\Temp"}, 2, kNow});
    records.Took({"no", TTakenKind::HistoryEntry, "notepad.exe", kNow});
    records.Took({"p", TTakenKind::ProgramName, "Postman", kNow + 1});
    EXPECT_EQ(Written(records),
              "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n"
              "<tvrruns version=\"1\"><launch program=\"notepad.exe\" params=\"/view R&amp;D.txt\" "
              "workingdir=\"C:\\Temp\" count=\"2\" last=\"2027-01-02T07:28:56Z\"></launch>\n"
              "<taken typed=\"no\" row=\"entry\" text=\"notepad.exe\" "
              "when=\"2027-01-02T07:28:56Z\"></taken>\n"
              "<taken typed=\"p\" row=\"program\" text=\"Postman\" "
              "when=\"2027-01-02T07:28:57Z\"></taken>\n"
              "</tvrruns>\n");
}

TEST(LaunchRecordsFile, EveryTextComesBackAsItWas) {
    const AnsiString texts[] = {"  leading blanks",
                                "quotes \"a b\" & <tags> &amp; &quot; &lt;x&gt;",
                                "",
                                "tab\there, line\r\nbreak",
                                "C:\\Program Files\\\xC3\xA9\xE2\x82\xAC.exe",
                                "'single' &#38; &"};
    TLaunchRecords written(Fold);
    TUtcSeconds when = kNow;
    for (const AnsiString& text : texts) {
        written.AddRecord({{text, text + "p", text + "w"}, 3, when});
        written.Took({text + "t", TTakenKind::ProgramName, text, when});
        ++when;
    }
    TLaunchRecords read(Fold);
    ASSERT_TRUE(ReadLaunchRecords(Written(written), read, kNow));
    const std::vector<TLaunchRecord> backs = read.Records(), sents = written.Records();
    ASSERT_EQ(backs.size(), sents.size());
    for (std::size_t i = 0; i < backs.size(); ++i) {
        const TLaunchRecord& back = backs[i];
        const TLaunchRecord& sent = sents[i];
        EXPECT_EQ(back.Launch.Program, sent.Launch.Program);
        EXPECT_EQ(back.Launch.Parameters, sent.Launch.Parameters);
        EXPECT_EQ(back.Launch.WorkingDir, sent.Launch.WorkingDir);
        EXPECT_EQ(back.Count, sent.Count);
        EXPECT_EQ(back.LastUsed, sent.LastUsed);
    }
    ASSERT_EQ(read.TakenRows().size(), written.TakenRows().size());
    for (std::size_t i = 0; i < read.TakenRows().size(); ++i) {
        EXPECT_EQ(read.TakenRows()[i].Typed, written.TakenRows()[i].Typed);
        EXPECT_EQ(read.TakenRows()[i].Text, written.TakenRows()[i].Text);
        EXPECT_EQ(read.TakenRows()[i].When, written.TakenRows()[i].When);
    }
    // And the second writing is the first one, byte for byte.
    EXPECT_EQ(Written(read), Written(written));
}

TEST(LaunchRecordsFile, AFileReadIsBoundAndMergesItsDuplicates) {
    AnsiString text = "<tvrruns version=\"1\">";
    for (int i = 0; i < 1005; ++i)
        text +=
            "<launch program=\"p" + std::to_string(i) +
            "\" params=\"\" workingdir=\"\" count=\"1\" last=\"2027-01-02T07:28:56Z\"></launch>";
    text += "<launch program=\"P0\" params=\"\" workingdir=\"\" count=\"4\" "
            "last=\"2027-01-02T07:28:56Z\"/>";
    // An element of another kind is left alone.
    text += "<note>written by hand</note></tvrruns>";
    TLaunchRecords read(Fold);
    ASSERT_TRUE(ReadLaunchRecords(text, read, kNow));
    EXPECT_EQ(read.Records().size(), TLaunchRecords::MostRecords);
    EXPECT_EQ(read.EntryWeights(TLaunchField::Program, {L"p0"}, L"", kNow)[0], 5.0);
}

struct DamagedCase {
    const char* name;
    const char* text;
};

class DamagedFile : public ::testing::TestWithParam<DamagedCase> {};

TEST_P(DamagedFile, GivesNoRecordsAtAll) {
    TLaunchRecords records(Fold);
    records.AddRecord({{"kept.exe", "", ""}, 1, kNow});
    EXPECT_FALSE(ReadLaunchRecords(GetParam().text, records, kNow));
    ASSERT_EQ(records.Records().size(), 1u);
    EXPECT_EQ(records.Records()[0].Launch.Program, "kept.exe");
    EXPECT_TRUE(records.TakenRows().empty());
}

#define GOOD_LAUNCH                                                                                \
    "<launch program=\"a.exe\" params=\"\" workingdir=\"\" count=\"1\" "                           \
    "last=\"2027-01-02T07:28:56Z\"></launch>"

INSTANTIATE_TEST_SUITE_P(
    LaunchRecordsFile, DamagedFile,
    ::testing::Values(
        DamagedCase{"Empty", ""}, DamagedCase{"Blanks", " \r\n"},
        DamagedCase{"NotXml", "this is no XML"},
        DamagedCase{"CutShort", "<?xml version=\"1.0\" ?>\n<tvrruns version=\"1\">" GOOD_LAUNCH
                                "<launch program=\"b.exe\" par"},
        DamagedCase{"NoEndTag", "<tvrruns version=\"1\">" GOOD_LAUNCH},
        DamagedCase{"AnotherRoot", "<tvr version=\"1\">" GOOD_LAUNCH "</tvr>"},
        DamagedCase{"NoVersion", "<tvrruns>" GOOD_LAUNCH "</tvrruns>"},
        DamagedCase{"LaterVersion", "<tvrruns version=\"2\">" GOOD_LAUNCH "</tvrruns>"},
        DamagedCase{"LaunchWithoutProgram", "<tvrruns version=\"1\">" GOOD_LAUNCH
                                            "<launch params=\"\" workingdir=\"\" count=\"1\" "
                                            "last=\"2027-01-02T07:28:56Z\"></launch></tvrruns>"},
        DamagedCase{"CountZero", "<tvrruns version=\"1\"><launch program=\"a\" params=\"\" "
                                 "workingdir=\"\" count=\"0\" "
                                 "last=\"2027-01-02T07:28:56Z\"></launch></tvrruns>"},
        DamagedCase{"CountNegative", "<tvrruns version=\"1\"><launch program=\"a\" params=\"\" "
                                     "workingdir=\"\" count=\"-3\" "
                                     "last=\"2027-01-02T07:28:56Z\"></launch></tvrruns>"},
        DamagedCase{"CountTooLarge", "<tvrruns version=\"1\"><launch program=\"a\" params=\"\" "
                                     "workingdir=\"\" count=\"4294967296\" "
                                     "last=\"2027-01-02T07:28:56Z\"></launch></tvrruns>"},
        DamagedCase{"TimeNotADate", "<tvrruns version=\"1\"><launch program=\"a\" params=\"\" "
                                    "workingdir=\"\" count=\"1\" "
                                    "last=\"2027-02-30T07:28:56Z\"></launch></tvrruns>"},
        DamagedCase{"TimeWithoutZone", "<tvrruns version=\"1\"><launch program=\"a\" params=\"\" "
                                       "workingdir=\"\" count=\"1\" "
                                       "last=\"2027-01-02T07:28:56\"></launch></tvrruns>"},
        DamagedCase{"TakenOfAnotherKind",
                    "<tvrruns version=\"1\"><taken typed=\"p\" row=\"folder\" text=\"x\" "
                    "when=\"2027-01-02T07:28:56Z\"></taken></tvrruns>"},
        DamagedCase{"TakenWithoutTime", "<tvrruns version=\"1\"><taken typed=\"p\" row=\"entry\" "
                                        "text=\"x\"></taken></tvrruns>"}),
    CaseName());

struct TimeCase {
    const char* name;
    const char* text;
    TUtcSeconds time;
};

class TimeText : public ::testing::TestWithParam<TimeCase> {};

TEST_P(TimeText, ReadsAndWritesBothWays) {
    TUtcSeconds read = -1;
    ASSERT_TRUE(ReadUtcTimeText(GetParam().text, read));
    EXPECT_EQ(read, GetParam().time);
    EXPECT_EQ(UtcTimeText(GetParam().time), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(LaunchRecordsFile, TimeText,
                         ::testing::Values(TimeCase{"Epoch", "1970-01-01T00:00:00Z", 0},
                                           TimeCase{"Today", "2027-01-02T07:28:56Z", kNow},
                                           TimeCase{"LeapDay", "2024-02-29T23:59:59Z", 1709251199},
                                           TimeCase{"EndOfCentury", "2100-03-01T00:00:00Z",
                                                    4107542400},
                                           TimeCase{"Last", "9999-12-31T23:59:59Z", 253402300799}),
                         CaseName());

TEST(LaunchRecordsFile, RefusesTimesThatAreNone) {
    for (const char* text : {"1969-12-31T23:59:59Z", "2023-02-29T00:00:00Z", "2027-13-01T00:00:00Z",
                             "2027-01-01T24:00:00Z", "2027-01-01T00:60:00Z", "2027-1-01T00:00:00Z",
                             "2027-01-01 00:00:00Z", "+027-01-01T00:00:00Z", ""}) {
        TUtcSeconds time = 0;
        EXPECT_FALSE(ReadUtcTimeText(text, time)) << text;
    }
}

} // namespace
