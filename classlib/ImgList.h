#pragma once
// A list of equally sized images with a transparency mask.
#include "classlib/Component.h"
#include "classlib/WinHandles.h"

class TImageList : public TComponent {
  public:
    using TComponent::TComponent;

    int Width = 16;
    int Height = 16;
    int Count() const;
    // The system's image list. The images are cut from their bitmap resource
    // on first use, not with the form: raises when they cannot be made.
    HIMAGELIST Handle() const;
    void HandleNeeded() const { Handle(); }
    void Draw(HDC dc, int x, int y, int index, bool enabled) const;

    void ReadProperty(const TLayoutProperty& property) override;

  private:
    // Cuts the bitmap resource into images; its magenta pixels are transparent.
    void LoadImages() const;

    AnsiString FResourceName; // the bitmap resource that holds the images side by side
    int FCapacity = 0;
    mutable classlib::TImageListHandle FHandle;
};
