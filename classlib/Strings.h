#pragma once
// String lists: the abstract TStrings, which a control's own item list can
// implement, and TStringList, the plain one kept in memory.
#include "classlib/AnsiString.h"

#include <cstddef>
#include <vector>

class TStrings {
  public:
    TStrings() = default;
    TStrings(const TStrings&) = delete;
    TStrings& operator=(const TStrings&) = delete;
    virtual ~TStrings();

    virtual int Count() const = 0;
    virtual AnsiString Get(int index) const = 0;
    virtual void Put(int index, const AnsiString& s) = 0;
    virtual void Insert(int index, const AnsiString& s) = 0;
    virtual void Delete(int index) = 0;
    virtual void Clear() = 0;
    // Index of the first item equal to s, ignoring the case of ASCII letters; -1 if none.
    virtual int IndexOf(const AnsiString& s) const;

    int Add(const AnsiString& s);
    AnsiString operator[](int index) const { return Get(index); }

    // Bracket bulk changes; a list shown on screen can stop redrawing in between.
    void BeginUpdate();
    void EndUpdate();

    // The list as one text: every item followed by CR LF; no items, no text.
    AnsiString GetTextStr() const;
    // Replaces the items with the lines of text (SplitLines); a list shown on
    // screen fills itself in one batch.
    virtual void SetTextStr(const AnsiString& text);

    AnsiString Text() const { return GetTextStr(); }
    void SetText(const AnsiString& text) { SetTextStr(text); }

  protected:
    // Called when the first BeginUpdate starts and the last EndUpdate ends a bracket.
    virtual void SetUpdateState(bool updating);

  private:
    int updateCount_ = 0;
};

// Holds a list's BeginUpdate until the end of the scope.
class TStringsUpdate {
  public:
    explicit TStringsUpdate(TStrings& strings) : FStrings(strings) { FStrings.BeginUpdate(); }
    TStringsUpdate(const TStringsUpdate&) = delete;
    TStringsUpdate& operator=(const TStringsUpdate&) = delete;
    ~TStringsUpdate() { FStrings.EndUpdate(); }

  private:
    TStrings& FStrings;
};

// Where a line lies in its text: its first byte and its length, line end excluded.
struct TLineSpan {
    std::size_t Start;
    std::size_t Length;
};

// The lines of a text. A line ends at CR, at LF, at a CR LF pair or at the end
// of the text; an empty line between two line ends is an empty line, and a
// final line end adds no empty line after it.
std::vector<TLineSpan> FindLines(const AnsiString& text);
std::vector<AnsiString> SplitLines(const AnsiString& text);

class TStringList : public TStrings {
  public:
    int Count() const override;
    AnsiString Get(int index) const override;
    void Put(int index, const AnsiString& s) override;
    void Insert(int index, const AnsiString& s) override;
    void Delete(int index) override;
    void Clear() override;

  private:
    void CheckIndex(int index, int limit) const;

    std::vector<AnsiString> items_;
};
