#pragma once
// TComponent: a named part of a form, owned by another component that deletes it.
#include "classlib/AnsiString.h"
#include "classlib/Events.h"

#include <cstdint>
#include <vector>

struct TLayoutProperty;

class TComponent : public TObject {
  public:
    explicit TComponent(TComponent* owner);
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;
    // Deletes the owned components, the last made first.
    ~TComponent() override;

    AnsiString Name;
    // A free value for the program's own use, wide enough for a pointer.
    std::intptr_t Tag = 0;

    TComponent* Owner() const { return FOwner; }
    int ComponentCount() const { return static_cast<int>(FComponents.size()); }
    TComponent* Components(int index) const { return FComponents[index]; }
    TComponent* FindComponent(const AnsiString& name) const;

    // Takes one setting of the form layout; raises on a key it does not know.
    virtual void ReadProperty(const TLayoutProperty& property);
    // Called when the layout block has been read completely.
    virtual void Loaded() {}
    // Hooks a handler to the named event; false when there is no such event.
    virtual bool AssignEvent(const AnsiString& event, const TAnyEvent& handler);
    // Runs just before the owner deletes this component.
    virtual void BeforeDestruction() {}

  protected:
    // Deletes the owned components now; a derived destructor calls it while
    // the parts that the owned components refer to still exist.
    void DestroyComponents();

  private:
    TComponent* FOwner;
    std::vector<TComponent*> FComponents;
};
