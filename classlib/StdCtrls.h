#pragma once
// The standard controls: push button, check box, combo box and label.
#include "classlib/Controls.h"
#include "classlib/Keyboard.h"
#include "classlib/Strings.h"

#include <cstddef>
#include <memory>
#include <vector>

class TButton : public TWinControl {
  public:
    using TWinControl::TWinControl;

    // The button that Enter presses when the focus is not on another push button.
    bool Default = false;
    // The button that Escape presses.
    bool Cancel = false;
    // Shows the button as the one that Enter presses now (the thick frame).
    void ShowAsDefault(bool isDefault);

    void Notify(WORD code) override;
    void ReadProperty(const TLayoutProperty& property) override;

  protected:
    TCreateParams CreateParams() const override;
    LONG KindAccessibleRole() const override;
    void ApplyTheme(TColourMode mode, bool wasDark) override;
};

class TCheckBox : public TWinControl {
  public:
    using TWinControl::TWinControl;

    bool Checked() const;
    // Raises OnClick when the state changes, as a click by the user does.
    void SetChecked(bool checked);
    void Toggle() { SetChecked(!Checked()); }

    void Notify(WORD code) override;
    void ReadProperty(const TLayoutProperty& property) override;

  protected:
    TCreateParams CreateParams() const override;
    void HandleCreated() override;
    LONG KindAccessibleRole() const override;
    void ApplyTheme(TColourMode mode, bool wasDark) override;

  private:
    // Dark mode: a disabled box draws its caption embossed in light mode's
    // colours, which on a dark face look enabled; it is painted dimmed.
    static LRESULT CALLBACK DarkPaintProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                          UINT_PTR id, DWORD_PTR self);
    // False when nothing was painted (see PaintRecoloured).
    bool PaintDimmed(HWND window) const;

    bool FChecked = false; // the state before the window exists
};

class TComboBox;
class TSuggestionList;

// The combo box's own item list: every call reads or changes the list of the
// combo box's window. A fill under way (TComboBox::SetItemsLater) completes
// first, except for Count, which counts the items still to come.
class TComboBoxStrings : public TStrings {
  public:
    explicit TComboBoxStrings(TComboBox& combo) : FCombo(combo) {}

    int Count() const override;
    AnsiString Get(int index) const override;
    void Put(int index, const AnsiString& s) override;
    void Insert(int index, const AnsiString& s) override;
    void Delete(int index) override;
    void Clear() override;
    // The list's own search for a whole item, ignoring case by the system's
    // rules, which also decide whether an empty text finds an empty item.
    int IndexOf(const AnsiString& s) const override;
    // Fills the list in one batch: no redraw per item, room for all reserved first.
    void SetTextStr(const AnsiString& text) override;

  protected:
    void SetUpdateState(bool updating) override;

  private:
    friend class TComboBox;
    // Appends one NUL-ended line.
    void AddLine(const char* line);
    LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    void CheckIndex(int index, int limit) const;

    TComboBox& FCombo;
};

// An editable drop-down combo box with an unsorted list.
class TComboBox : public TWinControl {
  public:
    explicit TComboBox(TComponent* owner);
    ~TComboBox() override;

    TStrings* Items() { return &FItems; }
    int ItemHeight = 13; // of the list's items, in pixels at 96 DPI
    int DropDownCount = 8;
    bool DroppedDown() const;
    void SetDroppedDown(bool dropped);
    // The item selected in the list; while the list is dropped down, the one
    // highlighted in it. -1 when there is none.
    int ItemIndex() const;
    // Highlights an item of the list without putting its text into the edit
    // field (-1: none), as pointing at it in the dropped-down list does.
    void HighlightListItem(int index);

    // Fills the list with the lines of `text` as Items()->SetTextStr does,
    // but only as FillSomeItems adds them, so that a long history costs the
    // start nothing. Meanwhile the list counts every line (Items()->Count()),
    // and whatever else reads or changes the list completes the fill first:
    // the item list's other calls, dropping the list down, and the keys and
    // the wheel that move through a closed list.
    void SetItemsLater(const AnsiString& text);
    // Adds up to `count` of the lines still pending; true while some are.
    bool FillSomeItems(std::size_t count);
    bool FillPending() const { return FPendingFill != nullptr; }
    // Adds every line still pending now.
    void CompleteFill();

    // Sets the field's text as the program's own, not the user's: OnChange is not raised.
    void SetText(const AnsiString& text) override;
    // Puts the caret at the end of the field's text, nothing selected.
    void CaretToEnd();
    // The suggestion list that the form shows under its fields, if any:
    // while it is shown for this field, Enter and Escape belong to the field.
    const TSuggestionList* Suggestions = nullptr;

    // Keys pressed in the edit field, whether the list is dropped down or not.
    // A key that the handler takes (Key = 0) never reaches the field, nor
    // do the characters that it makes; the characters of a key that it
    // leaves reach the field in the order they were made.
    TKeyEvent OnKeyDown;
    // The field's text changed by what the user typed (keys, paste, cut,
    // undo); never for a text that the program set or a choice from the list.
    TNotifyEvent OnChange;
    // The field got the focus.
    TNotifyEvent OnEnter;
    // The field lost the focus.
    TNotifyEvent OnExit;
    // The field's own list is about to drop down.
    TNotifyEvent OnDropDown;
    // While the list is dropped down, or the suggestion list is shown, Enter
    // and Escape belong to it: they close it (Enter takes the suggestion).
    UINT DialogCode(const MSG* message) const override;
    void Notify(WORD code) override;

    void ReadProperty(const TLayoutProperty& property) override;
    bool AssignEvent(const AnsiString& event, const TAnyEvent& handler) override;
    void DpiChanged() override;

  protected:
    TCreateParams CreateParams() const override;
    int CreateHeight() const override;
    void HandleCreated() override;
    LONG KindAccessibleRole() const override;
    void ApplyTheme(TColourMode mode, bool wasDark) override;

  private:
    // Sizes the list's items and the edit field so that the closed box is as
    // high as its bounds.
    void FitItemHeights();
    // The edit field is the system's own child window: its keys are seen
    // through a subclass of it, which serves its accessible object too.
    static LRESULT EditMessage(void* self, HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    // A key in the edit field: OnKeyDown first; the key and its characters
    // reach the field unless the handler takes the key.
    LRESULT EditKeyDown(HWND window, WPARAM key, LPARAM flags);
    // True when OnKeyDown took the key.
    bool KeyTaken(WPARAM key);
    HWND EditWindow() const;
    HWND ListWindow() const;

    // The text that SetItemsLater left to add. Its lines are found, each
    // ended by a NUL in place, when the first of them is wanted.
    struct TPendingFill {
        AnsiString Lines;
        bool Prepared = false;
        std::vector<TLineSpan> Spans;
        std::size_t Next = 0;
    };
    // The fill under way with its lines found; the list has room for them.
    TPendingFill& PreparedFill();
    void CancelFill() { FPendingFill.reset(); }

    friend class TComboBoxStrings;
    TComboBoxStrings FItems;
    std::unique_ptr<TPendingFill> FPendingFill;
    HWND FEdit = nullptr; // subclassed while it exists
    std::shared_ptr<TKeyCharacters> FCharacters = std::make_shared<TKeyCharacters>();
    bool FSettingText = false;
};

enum TAlignment { taLeftJustify, taRightJustify, taCenter };

class TLabel : public TGraphicControl {
  public:
    using TGraphicControl::TGraphicControl;

    TAlignment Alignment = taLeftJustify;
    bool CenterVertically = false;
    bool Transparent = false;
    // Breaks the caption into lines at blanks to fit the width.
    bool WordWrap = false;
    // Sizes the label to its caption (to its height only, with WordWrap).
    bool AutoSize = false;
    // The name of the windowed control that the caption's access key focuses.
    AnsiString FocusControl;

    void SetText(const AnsiString& text) override;
    void Paint(TCanvas& canvas) override;
    void ReadProperty(const TLayoutProperty& property) override;
    void Loaded() override;
    void DpiChanged() override;

  protected:
    LONG KindAccessibleRole() const override;

  private:
    UINT DrawFormat() const;
    void AdjustSize();
};
