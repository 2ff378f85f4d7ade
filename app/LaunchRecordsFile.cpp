#include "app/LaunchRecordsFile.h"

#include "xmlkit/Xml.h"

#include <cstdio>
#include <limits>
#include <optional>
#include <string_view>

namespace {

constexpr const char* kRootTag = "tvrruns";
constexpr const char* kVersion = "1";
constexpr const char* kLaunchTag = "launch";
constexpr const char* kTakenTag = "taken";
constexpr const char* kEntryRow = "entry";
constexpr const char* kProgramRow = "program";

constexpr TUtcSeconds kSecondsPerDay = 86400;

// Days since 1970-01-01 of a date of the proleptic Gregorian calendar, and
// back (the civil-from-days algorithms: 400-year eras of 146097 days).
std::int64_t DaysFromDate(std::int64_t year, unsigned month, unsigned day) {
    year -= month <= 2;
    const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
    const auto yearOfEra = static_cast<unsigned>(year - era * 400);
    const unsigned dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const unsigned dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + static_cast<std::int64_t>(dayOfEra) - 719468;
}

struct TDate {
    std::int64_t Year;
    unsigned Month;
    unsigned Day;
};

TDate DateFromDays(std::int64_t days) {
    days += 719468;
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const auto dayOfEra = static_cast<unsigned>(days - era * 146097);
    const unsigned yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const unsigned dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const unsigned shifted = (5 * dayOfYear + 2) / 153;
    const unsigned day = dayOfYear - (153 * shifted + 2) / 5 + 1;
    const unsigned month = shifted < 10 ? shifted + 3 : shifted - 9;
    return {static_cast<std::int64_t>(yearOfEra) + era * 400 + (month <= 2), month, day};
}

bool IsLeapYear(std::int64_t year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

unsigned DaysInMonth(std::int64_t year, unsigned month) {
    static const unsigned days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

// The number that `digits` decimal digits at `at` give; none when one is no digit.
std::optional<unsigned> Digits(std::string_view text, std::size_t at, std::size_t digits) {
    unsigned value = 0;
    for (std::size_t i = at; i < at + digits; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return std::nullopt;
        value = value * 10 + static_cast<unsigned>(text[i] - '0');
    }
    return value;
}

// The file holds the texts in attributes. The kit writes a double quote
// there as a reference; the other characters that XML wants as references
// in a value are written as such here, and read back here.
AnsiString ValueText(const AnsiString& text) {
    AnsiString value;
    value.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        case '&':
            value += "&amp;";
            break;
        case '<':
            value += "&lt;";
            break;
        case '>':
            value += "&gt;";
            break;
        default:
            value += c;
        }
    }
    return value;
}

// One pass from left to right, so "&amp;lt;" gives "&lt;".
AnsiString TextOfValue(const AnsiString& value) {
    static const struct {
        std::string_view Reference;
        char Character;
    } kReferences[] = {{"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}};
    AnsiString text;
    text.reserve(value.size());
    for (std::size_t i = 0; i < value.size();) {
        bool decoded = false;
        if (value[i] == '&')
            for (const auto& reference : kReferences)
                if (std::string_view(value).substr(i, reference.Reference.size()) ==
                    reference.Reference) {
                    text += reference.Character;
                    i += reference.Reference.size();
                    decoded = true;
                    break;
                }
        if (!decoded)
            text += value[i++];
    }
    return text;
}

const AnsiString* Attribute(const TXml& element, std::string_view name) {
    for (const XmlAttribute& attribute : element.Attributes())
        if (attribute.Name == name)
            return &attribute.Value;
    return nullptr;
}

std::optional<AnsiString> TextAttribute(const TXml& element, std::string_view name) {
    const AnsiString* value = Attribute(element, name);
    if (!value)
        return std::nullopt;
    return TextOfValue(*value);
}

// A count: 1 to the largest 32-bit number, decimal digits only.
std::optional<std::uint32_t> CountAttribute(const TXml& element, std::string_view name) {
    const AnsiString* value = Attribute(element, name);
    if (!value || value->empty() || value->size() > 10)
        return std::nullopt;
    std::uint64_t count = 0;
    for (const char c : *value) {
        if (c < '0' || c > '9')
            return std::nullopt;
        count = count * 10 + static_cast<std::uint64_t>(c - '0');
    }
    if (count == 0 || count > std::numeric_limits<std::uint32_t>::max())
        return std::nullopt;
    return static_cast<std::uint32_t>(count);
}

std::optional<TUtcSeconds> TimeAttribute(const TXml& element, std::string_view name) {
    const AnsiString* value = Attribute(element, name);
    TUtcSeconds time = 0;
    if (!value || !ReadUtcTimeText(*value, time))
        return std::nullopt;
    return time;
}

std::optional<TLaunchRecord> LaunchOf(const TXml& element) {
    const auto program = TextAttribute(element, "program");
    const auto params = TextAttribute(element, "params");
    const auto workingDir = TextAttribute(element, "workingdir");
    const auto count = CountAttribute(element, "count");
    const auto last = TimeAttribute(element, "last");
    if (!program || !params || !workingDir || !count || !last)
        return std::nullopt;
    return TLaunchRecord{{*program, *params, *workingDir}, *count, *last};
}

std::optional<TTakenRow> TakenOf(const TXml& element) {
    const auto typed = TextAttribute(element, "typed");
    const AnsiString* row = Attribute(element, "row");
    const auto text = TextAttribute(element, "text");
    const auto when = TimeAttribute(element, "when");
    if (!typed || !row || !text || !when || (*row != kEntryRow && *row != kProgramRow))
        return std::nullopt;
    return TTakenRow{*typed, *row == kEntryRow ? TTakenKind::HistoryEntry : TTakenKind::ProgramName,
                     *text, *when};
}

} // namespace

AnsiString UtcTimeText(TUtcSeconds time) {
    const std::int64_t days = (time >= 0 ? time : time - (kSecondsPerDay - 1)) / kSecondsPerDay;
    const TUtcSeconds second = time - days * kSecondsPerDay;
    const TDate date = DateFromDays(days);
    char text[40];
    std::snprintf(text, sizeof text, "%04lld-%02u-%02uT%02u:%02u:%02uZ",
                  static_cast<long long>(date.Year), date.Month, date.Day,
                  static_cast<unsigned>(second / 3600), static_cast<unsigned>(second / 60 % 60),
                  static_cast<unsigned>(second % 60));
    return text;
}

bool ReadUtcTimeText(const AnsiString& text, TUtcSeconds& time) {
    const std::string_view view(text);
    // 2027-01-02T07:28:56Z
    if (view.size() != 20 || view[4] != '-' || view[7] != '-' || view[10] != 'T' ||
        view[13] != ':' || view[16] != ':' || view[19] != 'Z')
        return false;
    const auto year = Digits(view, 0, 4);
    const auto month = Digits(view, 5, 2);
    const auto day = Digits(view, 8, 2);
    const auto hour = Digits(view, 11, 2);
    const auto minute = Digits(view, 14, 2);
    const auto second = Digits(view, 17, 2);
    if (!year || !month || !day || !hour || !minute || !second || *year < 1970 || *month < 1 ||
        *month > 12 || *day < 1 || *day > DaysInMonth(*year, *month) || *hour > 23 ||
        *minute > 59 || *second > 59)
        return false;
    time =
        DaysFromDate(*year, *month, *day) * kSecondsPerDay + *hour * 3600 + *minute * 60 + *second;
    return true;
}

std::unique_ptr<TXml> LaunchRecordsDocument(const TLaunchRecords& records) {
    std::unique_ptr<TXml> root(TXml::NewDocument());
    root->SetTag(kRootTag);
    root->AddAttribute("version", kVersion);
    for (const TLaunchRecord& record : records.Records()) {
        TXml* launch = root->NewChild(kLaunchTag, AnsiString());
        launch->AddAttribute("program", ValueText(record.Launch.Program));
        launch->AddAttribute("params", ValueText(record.Launch.Parameters));
        launch->AddAttribute("workingdir", ValueText(record.Launch.WorkingDir));
        launch->AddAttribute("count", std::to_string(record.Count));
        launch->AddAttribute("last", UtcTimeText(record.LastUsed));
    }
    for (const TTakenRow& row : records.TakenRows()) {
        TXml* taken = root->NewChild(kTakenTag, AnsiString());
        taken->AddAttribute("typed", ValueText(row.Typed));
        taken->AddAttribute("row", row.Kind == TTakenKind::HistoryEntry ? kEntryRow : kProgramRow);
        taken->AddAttribute("text", ValueText(row.Text));
        taken->AddAttribute("when", UtcTimeText(row.When));
    }
    return root;
}

bool ReadLaunchRecords(const AnsiString& bytes, TLaunchRecords& records, TUtcSeconds now) {
    std::unique_ptr<TXml> root(TXml::NewDocument());
    if (!root->LoadXml(bytes) || root->GetTag() != kRootTag)
        return false;
    // A later version may mean something else by the same elements.
    const AnsiString* version = Attribute(*root, "version");
    if (!version || *version != kVersion)
        return false;
    std::vector<TLaunchRecord> launches;
    std::vector<TTakenRow> taken;
    for (int i = 0; i < root->NumChildren(); ++i) {
        const TXml& child = *root->GetChild(i);
        if (child.GetTag() == kLaunchTag) {
            const auto launch = LaunchOf(child);
            if (!launch)
                return false;
            launches.push_back(*launch);
        } else if (child.GetTag() == kTakenTag) {
            const auto row = TakenOf(child);
            if (!row)
                return false;
            taken.push_back(*row);
        }
        // Another element is no record: left for whoever wrote it.
    }
    for (const TLaunchRecord& launch : launches)
        records.AddRecord(launch);
    for (const TTakenRow& row : taken)
        records.Took(row);
    records.Bound(now);
    return true;
}
