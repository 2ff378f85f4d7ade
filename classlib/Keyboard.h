#pragma once
// The keys of a form that the message loop handles before dispatching:
// Tab and Shift+Tab follow the tab order; Enter presses the focused push
// button, else the default button; Escape presses the cancel button, if the
// form has one; Alt with a letter presses the first control in creation order
// whose caption has that access key (a label's moves the focus to the control
// it names), unless the focused control takes the combination itself; Alt+Space
// opens the system menu.
#include "classlib/Events.h"

#include <windows.h>

#include <deque>
#include <memory>

class TForm;

// The Shift, Ctrl and Alt keys held when the message being handled was sent.
TShiftState KeyboardShiftState();

// True when the message was a form key and has been handled.
bool HandleDialogKey(TForm& form, const MSG& message);

// The characters that TranslateMessage makes of the keys typed into a field,
// held while each key's handler runs, so that no loop a handler runs (a
// message box's) hands them to the field before the handler has decided. One
// key can make several: a dead key that does not combine with the next
// letter gives both, and a character outside the Basic Multilingual Plane
// comes as two halves of a surrogate pair. A key that the handler leaves has
// its characters delivered in the order they were made and after those of
// every earlier key; a key that the handler takes drops its characters (a
// single-line edit beeps at Enter's and Escape's).
class TKeyCharacters {
  public:
    TKeyCharacters() = default;
    TKeyCharacters(const TKeyCharacters&) = delete;
    TKeyCharacters& operator=(const TKeyCharacters&) = delete;

    // One key's characters, from its WM_KEYDOWN until its handler decides.
    // Undecided at its end (the handler raised), the key counts as taken.
    class TKey {
      public:
        // Takes the characters of the key whose WM_KEYDOWN `window` is
        // handling (`keyFlags`: its lParam, whose scan code they carry) out
        // of the queue. The keeper is shared: the field may be destroyed
        // while its handler runs.
        TKey(std::shared_ptr<TKeyCharacters> keeper, HWND window, LPARAM keyFlags);
        ~TKey();
        TKey(const TKey&) = delete;
        TKey& operator=(const TKey&) = delete;

        // The handler left the key: its characters reach the window as soon
        // as every earlier key is decided.
        void Leave() { Decide(true); }
        // The handler took the key: its characters are dropped.
        void Take() { Decide(false); }

      private:
        void Decide(bool left);

        std::shared_ptr<TKeyCharacters> FKeeper;
        unsigned long long FSerial;
        bool FDecided = false;
    };

  private:
    enum class TState { Pending, Left, Taken };
    struct TGroup {
        unsigned long long Serial;
        TState State;
        std::deque<MSG> Characters;
    };

    unsigned long long Hold(std::deque<MSG> characters);
    void Decide(unsigned long long serial, bool left);
    // Delivers the characters of the decided keys at the front, in order.
    void DeliverDecided();

    std::deque<TGroup> FGroups;
    unsigned long long FNextSerial = 0;
    bool FDelivering = false;
};
