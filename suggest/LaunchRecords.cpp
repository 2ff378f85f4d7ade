/*
 * Keeps how often and how recently each launch was made, and which row was taken for a typed text,
 * and turns both into weights for ordering suggestions. Records are compared by their folded
 * fields; FIndex leads from the joined key to a position in FRecords and is rebuilt after every
 * erase. FTakenKeys runs parallel to FTaken, so both change at the same index. TLaunchChanges
 * applies each change to the live records and remembers it, so that ApplyTo can replay the same
 * changes, in order, on another set.
 */
#include "suggest/LaunchRecords.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <unordered_map>

namespace {

constexpr std::size_t FieldIndex(TLaunchField field) {
    return static_cast<std::size_t>(field);
}

// Every weight that rests on records is above 0, however old they are: a
// row with records stays before the rows without.
constexpr double kLeastWeight = 1e-300;

} // namespace

// WorkingDir leaves the switch and is answered by the return below it, so every path returns a
// reference into this launch.
const AnsiString& TLaunch::Text(TLaunchField field) const {
    switch (field) {
    case TLaunchField::Program:
        return Program;
    case TLaunchField::Parameters:
        return Parameters;
    case TLaunchField::WorkingDir:
        break;
    }
    return WorkingDir;
}

// The weight halves with each kUseHalfLifeSeconds: 1 at age 0, 0.5 after one half-life, 0.25 after
// two. A time ahead of `now` counts as fresh. Without the lower limit a very old record would
// underflow to 0 and look like no record at all.
double AgeWeight(TUtcSeconds age) {
    if (age <= 0)
        return 1.0;
    return std::max(std::exp2(-static_cast<double>(age) / kUseHalfLifeSeconds), kLeastWeight);
}

// Four launches last made two half-lives ago weigh 4 * 0.25 = 1, as much as a single launch just
// now. The whole count ages from the last use.
double RecordWeight(const TLaunchRecord& record, TUtcSeconds now) {
    return record.Count * AgeWeight(now - record.LastUsed);
}

TLaunchRecords::TLaunchRecords(TRecordFold fold) : FFold(std::move(fold)) {}

// Folds the three fields once, so that later lookups compare ready texts instead of folding every
// record again.
TLaunchRecords::TKept TLaunchRecords::Keep(const TLaunchRecord& record) const {
    TKept kept{record, {}};
    for (TLaunchField field :
         {TLaunchField::Program, TLaunchField::Parameters, TLaunchField::WorkingDir})
        kept.Folded[FieldIndex(field)] = FFold(record.Launch.Text(field));
    return kept;
}

std::wstring TLaunchRecords::KeyOf(const TKept& kept) {
    // No field's text holds a line break, so none can stand for another's end.
    return kept.Folded[0] + L'\n' + kept.Folded[1] + L'\n' + kept.Folded[2];
}

// The pointer leads into FRecords and holds only until a record is added or erased.
TLaunchRecords::TKept* TLaunchRecords::Find(const TKept& kept) {
    const auto same = FIndex.find(KeyOf(kept));
    return same == FIndex.end() ? nullptr : &FRecords[same->second];
}

// Needed after every erase, since the records behind the erased one move to new positions. Keys
// are unique here because AddRecord merges records with equal keys.
void TLaunchRecords::RebuildIndex() {
    FIndex.clear();
    for (std::size_t i = 0; i < FRecords.size(); ++i)
        FIndex.emplace(KeyOf(FRecords[i]), i);
}

void TLaunchRecords::Launched(const TLaunch& launch, TUtcSeconds when) {
    const TLaunchRecord record{launch, 1, when};
    AddRecord(record);
    // The launch just made is never the one that goes.
    const TKept made = Keep(record);
    // The record is looked up anew on each turn: dropping another one moves the elements, and an
    // earlier pointer could then spare the wrong record.
    while (FRecords.size() > MostRecords)
        DropLightest(when, Find(made));
}

// Merges the record into one with the same folded fields, or appends it. It does not hold the list
// to MostRecords; Launched and Bound do that.
void TLaunchRecords::AddRecord(const TLaunchRecord& record) {
    ++FVersion;
    if (record.Count == 0)
        return;
    TKept kept = Keep(record);
    TKept* same = Find(kept);
    if (!same) {
        // The size before the append is the new record's position, and the key must be built
        // before `kept` is moved away.
        FIndex.emplace(KeyOf(kept), FRecords.size());
        FRecords.push_back(std::move(kept));
        return;
    }
    // The newer spelling is the one the history shows now.
    const std::uint32_t room = UINT32_MAX - same->Record.Count;
    // The sum stops at UINT32_MAX instead of wrapping: with room for 2 more, a count of 5 adds
    // only 2.
    same->Record.Count += std::min(room, record.Count);
    // At equal times the incoming spelling wins. Its folded fields equal the kept ones, so neither
    // Folded nor the index needs an update.
    if (record.LastUsed >= same->Record.LastUsed) {
        same->Record.LastUsed = record.LastUsed;
        same->Record.Launch = record.Launch;
    }
}

// Holds at most one row for each folded typed text; a row as new as the kept one, or newer,
// replaces it.
void TLaunchRecords::Took(const TTakenRow& row) {
    ++FVersion;
    const std::wstring typed = FFold(row.Typed);
    for (std::size_t i = 0; i < FTaken.size(); ++i)
        if (FTakenKeys[i].FoldedTyped == typed) {
            // An older row than the one kept changes nothing.
            if (row.When < FTaken[i].When)
                return;
            FTaken.erase(FTaken.begin() + static_cast<std::ptrdiff_t>(i));
            FTakenKeys.erase(FTakenKeys.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
    // Kept oldest first, so the bound takes from the front.
    const auto at =
        std::upper_bound(FTaken.begin(), FTaken.end(), row.When,
                         [](TUtcSeconds when, const TTakenRow& kept) { return when < kept.When; });
    // Taken before the insert, which makes `at` invalid, so that the key lands at the same index
    // as its row.
    const auto index = at - FTaken.begin();
    FTaken.insert(at, row);
    FTakenKeys.insert(FTakenKeys.begin() + index, TKeptTaken{typed, FFold(row.Text)});
    // Each call adds one row at most, so dropping one is enough. A row older than all the others
    // in a full list is itself the one dropped.
    if (FTaken.size() > MostTakenRows) {
        FTaken.erase(FTaken.begin());
        FTakenKeys.erase(FTakenKeys.begin());
    }
}

// Removes whole records whose field matches after folding, whatever their other two fields hold.
// For a program, the taken rows that led to it go as well.
void TLaunchRecords::RemoveEntry(TLaunchField field, const AnsiString& entry) {
    ++FVersion;
    const std::wstring folded = FFold(entry);
    const std::size_t index = FieldIndex(field);
    FRecords.erase(std::remove_if(FRecords.begin(), FRecords.end(),
                                  [&](const TKept& kept) { return kept.Folded[index] == folded; }),
                   FRecords.end());
    RebuildIndex();
    if (field != TLaunchField::Program)
        return;
    // Runs backwards, so an erase moves only rows that were already looked at.
    for (std::size_t i = FTaken.size(); i-- > 0;)
        if (FTakenKeys[i].FoldedText == folded) {
            FTaken.erase(FTaken.begin() + static_cast<std::ptrdiff_t>(i));
            FTakenKeys.erase(FTakenKeys.begin() + static_cast<std::ptrdiff_t>(i));
        }
}

// A record used after `when` stays with its full count, including launches made before that time.
void TLaunchRecords::Clear(TUtcSeconds when) {
    ++FVersion;
    FRecords.erase(
        std::remove_if(FRecords.begin(), FRecords.end(),
                       [when](const TKept& kept) { return kept.Record.LastUsed <= when; }),
        FRecords.end());
    RebuildIndex();
    // Oldest first: the rows taken up to `when` are the first ones.
    std::size_t cleared = 0;
    while (cleared < FTaken.size() && FTaken[cleared].When <= when)
        ++cleared;
    FTaken.erase(FTaken.begin(), FTaken.begin() + static_cast<std::ptrdiff_t>(cleared));
    FTakenKeys.erase(FTakenKeys.begin(), FTakenKeys.begin() + static_cast<std::ptrdiff_t>(cleared));
}

// Cuts an overfull list down in one pass, for records that came in through AddRecord. The weights
// are worked out once, against a single `now`, so the sort compares fixed values.
void TLaunchRecords::Bound(TUtcSeconds now) {
    if (FRecords.size() <= MostRecords)
        return;
    ++FVersion;
    // The heaviest stay (of equal weights the one used last), in their order.
    std::vector<std::size_t> order(FRecords.size());
    std::vector<double> weights(FRecords.size());
    for (std::size_t i = 0; i < FRecords.size(); ++i) {
        order[i] = i;
        weights[i] = RecordWeight(FRecords[i].Record, now);
    }
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        if (weights[a] != weights[b])
            return weights[a] > weights[b];
        return FRecords[a].Record.LastUsed > FRecords[b].Record.LastUsed;
    });
    // Marking the winners by position, rather than copying them in sorted order, keeps the records
    // in the order they had.
    std::vector<bool> stays(FRecords.size(), false);
    for (std::size_t i = 0; i < MostRecords; ++i)
        stays[order[i]] = true;
    std::vector<TKept> kept;
    kept.reserve(MostRecords);
    for (std::size_t i = 0; i < FRecords.size(); ++i)
        if (stays[i])
            kept.push_back(std::move(FRecords[i]));
    FRecords = std::move(kept);
    RebuildIndex();
}

// `spared` is compared by address, so it must point into FRecords; null spares none.
void TLaunchRecords::DropLightest(TUtcSeconds now, const TKept* spared) {
    ++FVersion;
    const TKept* lightest = nullptr;
    double least = 0;
    for (const TKept& kept : FRecords) {
        if (&kept == spared)
            continue;
        const double weight = RecordWeight(kept.Record, now);
        // Of equal weights the one used longest ago goes.
        if (!lightest || weight < least ||
            (weight == least && kept.Record.LastUsed < lightest->Record.LastUsed)) {
            lightest = &kept;
            least = weight;
        }
    }
    if (!lightest)
        return;
    // The vector's elements are contiguous, so the pointer difference is the record's index.
    FRecords.erase(FRecords.begin() + (lightest - FRecords.data()));
    RebuildIndex();
}

std::vector<TLaunchRecord> TLaunchRecords::Records() const {
    std::vector<TLaunchRecord> records;
    records.reserve(FRecords.size());
    for (const TKept& kept : FRecords)
        records.push_back(kept.Record);
    return records;
}

// Gives one weight for each entry, at the same index, and 0 for an entry without records.
// `entries` and `program` must already be folded, as they are compared with the folded fields
// directly.
std::vector<double> TLaunchRecords::EntryWeights(TLaunchField field,
                                                 const std::vector<std::wstring>& entries,
                                                 const std::wstring& program,
                                                 TUtcSeconds now) const {
    const std::size_t index = FieldIndex(field);
    const bool byProgram = field != TLaunchField::Program && !program.empty();
    // The keys are views of texts inside FRecords, which this const method leaves in place.
    std::unordered_map<std::wstring_view, double> general, own;
    for (const TKept& kept : FRecords) {
        const double weight = RecordWeight(kept.Record, now);
        general[kept.Folded[index]] += weight;
        if (byProgram && kept.Folded[FieldIndex(TLaunchField::Program)] == program)
            own[kept.Folded[index]] += weight;
    }
    // The program's own entries come first: above the heaviest of the rest.
    double above = 0;
    for (const auto& [text, weight] : general)
        above = std::max(above, weight);
    // If entry A weighs 3 over all programs and B 0.5, all of it from this program, `above` is 4:
    // B gets 4.5 and comes before A with 3.
    above += 1;
    std::vector<double> weights(entries.size(), 0.0);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (const auto mine = own.find(entries[i]); mine != own.end())
            weights[i] = above + mine->second;
        else if (const auto any = general.find(entries[i]); any != general.end())
            weights[i] = any->second;
    }
    return weights;
}

std::vector<double> TLaunchRecords::ProgramWeights(const std::vector<std::wstring>& programs,
                                                   TUtcSeconds now) const {
    return EntryWeights(TLaunchField::Program, programs, std::wstring(), now);
}

// `typed` must be folded already. The pointer holds only until the taken rows change.
const TTakenRow* TLaunchRecords::TakenFor(const std::wstring& typed) const {
    for (std::size_t i = 0; i < FTaken.size(); ++i)
        if (FTakenKeys[i].FoldedTyped == typed)
            return &FTaken[i];
    return nullptr;
}

bool TLaunchRecords::HasProgram(const std::wstring& program) const {
    return LatestOf(program) != nullptr;
}

// Among records of equal time the first one found stands. The result points into the records and
// is null when the program has none.
const TLaunch* TLaunchRecords::LatestOf(const std::wstring& program) const {
    const TKept* latest = nullptr;
    for (const TKept& kept : FRecords)
        if (kept.Folded[FieldIndex(TLaunchField::Program)] == program &&
            (!latest || kept.Record.LastUsed > latest->Record.LastUsed))
            latest = &kept;
    return latest ? &latest->Record.Launch : nullptr;
}

// Lists the program's distinct non-empty values of one field, heaviest first, and of equal weights
// the one used last.
std::vector<AnsiString> TLaunchRecords::ValuesOf(const std::wstring& program, TLaunchField field,
                                                 TUtcSeconds now) const {
    struct TValue {
        const AnsiString* Text;
        double Weight;
        TUtcSeconds Last;
    };
    const std::size_t index = FieldIndex(field);
    std::unordered_map<std::wstring_view, TValue> values;
    for (const TKept& kept : FRecords) {
        if (kept.Folded[FieldIndex(TLaunchField::Program)] != program || kept.Folded[index].empty())
            continue;
        const double weight = RecordWeight(kept.Record, now);
        // Records that differ only in another field share one value here. A new value starts at
        // weight 0 because the line below adds the weight for new and known ones alike.
        const auto [at, added] = values.try_emplace(
            kept.Folded[index], TValue{&kept.Record.Launch.Text(field), 0, kept.Record.LastUsed});
        at->second.Weight += weight;
        // The latest spelling shows.
        if (!added && kept.Record.LastUsed > at->second.Last) {
            at->second.Last = kept.Record.LastUsed;
            at->second.Text = &kept.Record.Launch.Text(field);
        }
    }
    std::vector<TValue> ordered;
    ordered.reserve(values.size());
    for (const auto& [folded, value] : values)
        ordered.push_back(value);
    std::sort(ordered.begin(), ordered.end(), [](const TValue& a, const TValue& b) {
        return a.Weight != b.Weight ? a.Weight > b.Weight : a.Last > b.Last;
    });
    std::vector<AnsiString> texts;
    texts.reserve(ordered.size());
    for (const TValue& value : ordered)
        texts.push_back(*value.Text);
    return texts;
}

// The change is applied before it is stored, because storing moves its contents away. The other
// three recording methods keep the same order.
void TLaunchChanges::Launched(TLaunchRecords& live, const TLaunch& launch, TUtcSeconds when) {
    TChange change{TKind::Launched, launch, when, {}, {}, {}};
    Apply(change, live);
    FChanges.push_back(std::move(change));
}

void TLaunchChanges::Took(TLaunchRecords& live, const TTakenRow& row) {
    TChange change{TKind::Took, {}, row.When, row, {}, {}};
    Apply(change, live);
    FChanges.push_back(std::move(change));
}

void TLaunchChanges::RemoveEntry(TLaunchRecords& live, TLaunchField field,
                                 const AnsiString& entry) {
    TChange change{TKind::RemoveEntry, {}, 0, {}, field, entry};
    Apply(change, live);
    FChanges.push_back(std::move(change));
}

void TLaunchChanges::Clear(TLaunchRecords& live, TUtcSeconds when) {
    TChange change{TKind::Clear, {}, when, {}, {}, {}};
    Apply(change, live);
    FChanges.push_back(std::move(change));
}

// Replays in the recorded order, since a launch before a removal ends differently from one after
// it. The list is not emptied, and a second replay on the same records would count every launch
// again. Bound follows because a replay without a launch drops nothing by itself.
void TLaunchChanges::ApplyTo(TLaunchRecords& records, TUtcSeconds now) const {
    for (const TChange& change : FChanges)
        Apply(change, records);
    records.Bound(now);
}

// The one place that carries out a change, so the live records and a replay go through the same
// steps.
void TLaunchChanges::Apply(const TChange& change, TLaunchRecords& records) {
    switch (change.Kind) {
    case TKind::Launched:
        records.Launched(change.Launch, change.When);
        break;
    case TKind::Took:
        records.Took(change.Taken);
        break;
    case TKind::RemoveEntry:
        records.RemoveEntry(change.Field, change.Entry);
        break;
    case TKind::Clear:
        records.Clear(change.When);
        break;
    }
}
