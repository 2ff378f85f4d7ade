/*
 * Keeps the tree of ownership: a component joins its owner's list when constructed and leaves it
 * when destroyed. Deleting an owner therefore deletes everything below it.
 */
#include "classlib/Component.h"

#include "classlib/LayoutReader.h"

#include <algorithm>

TComponent::TComponent(TComponent* owner) : FOwner(owner) {
    if (FOwner)
        FOwner->FComponents.push_back(this);
}

TComponent::~TComponent() {
    DestroyComponents();
    if (FOwner) {
        auto& siblings = FOwner->FComponents;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
}

void TComponent::DestroyComponents() {
    while (!FComponents.empty()) {
        TComponent* last = FComponents.back();
        // Called before the delete, while the object is still whole: from TComponent's own
        // destructor a virtual call would no longer reach the derived override.
        last->BeforeDestruction();
        delete last; // unlinks itself from FComponents
    }
}

TComponent* TComponent::FindComponent(const AnsiString& name) const {
    for (TComponent* component : FComponents)
        if (component->Name == name)
            return component;
    return nullptr;
}

void TComponent::ReadProperty(const TLayoutProperty& property) {
    if (property.Key == "tag")
        Tag = property.Int();
    else
        LayoutError(property.Line, Name + " has no setting \"" + property.Key + "\"");
}

bool TComponent::AssignEvent(const AnsiString&, const TAnyEvent&) {
    return false;
}
