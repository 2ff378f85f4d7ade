#pragma once
// What the box remembers of its launches: for each combination of program,
// parameters and working directory, how often it ran and when it last ran;
// and for each text typed into the program field, the suggestion row that
// was taken for it. The weight of a use is worked out when the rows are
// ranked, from its age, so nothing has to be rewritten for time to pass.
//
// Texts compare in folded form (one case): the fold is the caller's, the one
// the suggestions use. Portable.
#include "classlib/AnsiString.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

// Seconds since 1970-01-01 00:00 UTC.
using TUtcSeconds = std::int64_t;

// The fields of a launch, in the order of the window.
enum class TLaunchField { Program, Parameters, WorkingDir };
constexpr std::size_t kLaunchFields = 3;

// The three fields' texts of one launch, as the history keeps them.
struct TLaunch {
    AnsiString Program;
    AnsiString Parameters;
    AnsiString WorkingDir;

    const AnsiString& Text(TLaunchField field) const;
};

struct TLaunchRecord {
    TLaunch Launch;
    std::uint32_t Count = 0; // launches of this combination
    TUtcSeconds LastUsed = 0;
};

// What the row taken for a typed text showed.
enum class TTakenKind { HistoryEntry, ProgramName };

struct TTakenRow {
    AnsiString Typed; // as typed
    TTakenKind Kind = TTakenKind::HistoryEntry;
    AnsiString Text; // the history entry, or the program's name
    TUtcSeconds When = 0;
};

// Turns a text into its folded form, for comparing without regard to case.
using TRecordFold = std::function<std::wstring(const AnsiString&)>;

// A use's weight halves every week: a program used daily passes one used
// once yesterday, and one not used for months sinks below both.
constexpr double kUseHalfLifeSeconds = 7 * 24 * 3600.0;

// The weight of one use of that age; a use "in the future" (the clock was
// put back) counts whole.
double AgeWeight(TUtcSeconds age);

// The weight of a record at `now`: its count, aged as its last use.
double RecordWeight(const TLaunchRecord& record, TUtcSeconds now);

class TLaunchRecords {
  public:
    // At most this many combinations; beyond, the one with the least weight
    // goes. The same bound holds for the rows taken, the oldest going.
    static constexpr std::size_t MostRecords = 1000;
    static constexpr std::size_t MostTakenRows = 1000;

    explicit TLaunchRecords(TRecordFold fold);

    // One more launch of that combination at `when`.
    void Launched(const TLaunch& launch, TUtcSeconds when);
    // A record as a file holds it: one of the same combination is merged
    // with it (counts added, the later time kept).
    void AddRecord(const TLaunchRecord& record);
    // The row taken for `typed` (the latest one for a text wins).
    void Took(const TTakenRow& row);
    // Every record that holds `entry` in `field`, and for the program field
    // every row taken that showed it, goes.
    void RemoveEntry(TLaunchField field, const AnsiString& entry);
    // Forgets every launch and every row taken up to `when`: what another
    // copy records later stays.
    void Clear(TUtcSeconds when);
    // Brings the bounds back after records were added: the least weight at
    // `now` goes first.
    void Bound(TUtcSeconds now);

    bool Empty() const { return FRecords.empty() && FTaken.empty(); }
    // Changes with every change to the records: what was worked out from
    // them holds while it stays the same.
    std::uint64_t Version() const { return FVersion; }
    // The text folded as the records fold it.
    std::wstring Fold(const AnsiString& text) const { return FFold(text); }
    std::vector<TLaunchRecord> Records() const;
    const std::vector<TTakenRow>& TakenRows() const { return FTaken; }

    // What the ranking gets. Folded texts, as the fold makes them.
    // The weight of each entry of a field's history (0 for none): the weight
    // of the records that hold it in that field. For the parameters and the
    // working directory, the entries that `program` ran with (folded; empty
    // for none) weigh more than every other entry.
    std::vector<double> EntryWeights(TLaunchField field, const std::vector<std::wstring>& entries,
                                     const std::wstring& program, TUtcSeconds now) const;
    // The weight of each program (folded texts that the program field gets
    // when its row is taken).
    std::vector<double> ProgramWeights(const std::vector<std::wstring>& programs,
                                       TUtcSeconds now) const;
    // The row taken for exactly this text (folded); null for none.
    const TTakenRow* TakenFor(const std::wstring& typed) const;

    // What a program brings back. `program` is folded.
    bool HasProgram(const std::wstring& program) const;
    // The combination that the program ran with last; null for none.
    const TLaunch* LatestOf(const std::wstring& program) const;
    // The texts of `field` that the program ran with, never an empty one,
    // each once, the heaviest first (ties: the latest first).
    std::vector<AnsiString> ValuesOf(const std::wstring& program, TLaunchField field,
                                     TUtcSeconds now) const;

  private:
    struct TKept {
        TLaunchRecord Record;
        std::wstring Folded[kLaunchFields];
    };
    struct TKeptTaken {
        std::wstring FoldedTyped;
        std::wstring FoldedText;
    };

    TKept Keep(const TLaunchRecord& record) const;
    // One text for the three folded fields, to find a combination by.
    static std::wstring KeyOf(const TKept& kept);
    TKept* Find(const TKept& kept);
    void DropLightest(TUtcSeconds now, const TKept* spared);
    // After records were taken out: their positions have moved.
    void RebuildIndex();

    TRecordFold FFold;
    std::uint64_t FVersion = 0;
    std::vector<TKept> FRecords;
    std::unordered_map<std::wstring, std::size_t> FIndex; // key -> position in FRecords
    std::vector<TTakenRow> FTaken;                        // the oldest first
    std::vector<TKeptTaken> FTakenKeys;
};

// What one run changed in the records, in order, so that it can be played
// again over the records file as another copy may have left it: counts add
// up, removals and a clear take away what they took away here.
class TLaunchChanges {
  public:
    // Each change is made to `live` (the records the window ranks by) and kept.
    void Launched(TLaunchRecords& live, const TLaunch& launch, TUtcSeconds when);
    void Took(TLaunchRecords& live, const TTakenRow& row);
    void RemoveEntry(TLaunchRecords& live, TLaunchField field, const AnsiString& entry);
    void Clear(TLaunchRecords& live, TUtcSeconds when);

    bool Empty() const { return FChanges.empty(); }
    // Plays every change over `records`, in order, and bounds them at `now`.
    void ApplyTo(TLaunchRecords& records, TUtcSeconds now) const;

  private:
    enum class TKind { Launched, Took, RemoveEntry, Clear };
    struct TChange {
        TKind Kind;
        TLaunch Launch;
        TUtcSeconds When = 0;
        TTakenRow Taken;
        TLaunchField Field = TLaunchField::Program;
        AnsiString Entry;
    };
    static void Apply(const TChange& change, TLaunchRecords& records);

    std::vector<TChange> FChanges;
};
