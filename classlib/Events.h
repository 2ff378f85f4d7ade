// The event types that controls raise and forms handle, and the adapters that
// bind a form's member functions to them by name.
#pragma once

#include <functional>
#include <string>

class TObject {
  public:
    virtual ~TObject() = default;
};

enum TMouseButton { mbLeft, mbRight, mbMiddle };

// Shift state of a mouse or key event: a set of the ss* bits.
using TShiftState = unsigned;
constexpr TShiftState ssShift = 1, ssAlt = 2, ssCtrl = 4, ssLeft = 8, ssRight = 16, ssMiddle = 32;

enum TDragState { dsDragEnter, dsDragLeave, dsDragMove };

using TNotifyEvent = std::function<void(TObject* Sender)>;
using TMouseEvent =
    std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
using TDragOverEvent = std::function<void(TObject* Sender, TObject* Source, int X, int Y,
                                          TDragState State, bool& Accept)>;
using TEndDragEvent = std::function<void(TObject* Sender, TObject* Target, int X, int Y)>;
// A key pressed in a control, before the control acts on it: `Key` is the
// virtual-key code; a handler that sets it to 0 keeps the key from the control.
using TKeyEvent = std::function<void(TObject* Sender, unsigned short& Key, TShiftState Shift)>;

// One handler of any of the event kinds above; exactly one member is set.
struct TAnyEvent {
    TNotifyEvent Notify;
    TMouseEvent Mouse;
    TDragOverEvent DragOver;
    TEndDragEvent EndDrag;
    TKeyEvent Key;
};

// A handler as a form class offers it to its layout: the name that the layout
// uses and the bound member function.
struct TNamedHandler {
    std::string Name;
    TAnyEvent Event;
};

template <class Form>
TNamedHandler Handler(const char* name, Form* form, void (Form::*method)(TObject*)) {
    TNamedHandler h{name, {}};
    h.Event.Notify = [form, method](TObject* sender) { (form->*method)(sender); };
    return h;
}

template <class Form>
TNamedHandler Handler(const char* name, Form* form,
                      void (Form::*method)(TObject*, TMouseButton, TShiftState, int, int)) {
    TNamedHandler h{name, {}};
    h.Event.Mouse = [form, method](TObject* sender, TMouseButton button, TShiftState shift, int x,
                                   int y) { (form->*method)(sender, button, shift, x, y); };
    return h;
}

template <class Form>
TNamedHandler Handler(const char* name, Form* form,
                      void (Form::*method)(TObject*, TObject*, int, int, TDragState, bool&)) {
    TNamedHandler h{name, {}};
    h.Event.DragOver = [form, method](TObject* sender, TObject* source, int x, int y,
                                      TDragState state, bool& accept) {
        (form->*method)(sender, source, x, y, state, accept);
    };
    return h;
}

template <class Form>
TNamedHandler Handler(const char* name, Form* form,
                      void (Form::*method)(TObject*, TObject*, int, int)) {
    TNamedHandler h{name, {}};
    h.Event.EndDrag = [form, method](TObject* sender, TObject* target, int x, int y) {
        (form->*method)(sender, target, x, y);
    };
    return h;
}

template <class Form>
TNamedHandler Handler(const char* name, Form* form,
                      void (Form::*method)(TObject*, unsigned short&, TShiftState)) {
    TNamedHandler h{name, {}};
    h.Event.Key = [form, method](TObject* sender, unsigned short& key, TShiftState shift) {
        (form->*method)(sender, key, shift);
    };
    return h;
}
