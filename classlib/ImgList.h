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
    HIMAGELIST Handle() const { return FHandle.Get(); }
    void Draw(HDC dc, int x, int y, int index, bool enabled) const;

    void ReadProperty(const TLayoutProperty& property) override;

  private:
    // Cuts a bitmap resource into images; its magenta pixels are transparent.
    void AddMaskedResource(const AnsiString& name, int capacity, int line);

    classlib::TImageListHandle FHandle;
};
