#pragma once
// The icons of the suggestions' rows: read on the icon worker and kept for
// the run by what was asked (a bounded cache, whose icons are destroyed
// when it lets them go and at the end). A row whose icon is not kept yet
// shows an empty icon place; when its icon arrives, that row alone is
// painted again.
#include "app/BoundedCache.h"
#include "winsys/IconWorker.h"

#include <windows.h>

#include <optional>
#include <vector>

using TIconCache = TBoundedCache<TIconRequest, winsys::TIconHandle, TIconRequestHash>;

class TSuggestionIcons {
  public:
    // More than the icons of many lists: a run rarely shows more programs
    // and paths than this, and each icon holds two bitmaps.
    static constexpr size_t MostIcons = 256;

    explicit TSuggestionIcons(TIconWorker::TLoader loader, size_t most = MostIcons)
        : FWorker(std::move(loader)), FCache(most) {}
    // Where the worker announces what it read: `message` posted to
    // `window`, whose thread then calls TakeArrivals.
    void AnnounceTo(HWND window, UINT message) { FWorker.AnnounceTo(window, message); }

    // The icons of the rows shown now (none for a row without one); those
    // not kept are asked of the worker, the first rows first.
    void RowsShown(std::vector<std::optional<TIconRequest>> rows);
    // The row's icon when it is kept; null otherwise (and for none).
    HICON IconOf(int row);
    // Keeps what the worker read; the rows shown now whose icon came.
    std::vector<int> TakeArrivals();
    void RowRemoved(int row);

    const TIconCache& Cache() const { return FCache; }

  private:
    TIconWorker FWorker;
    TIconCache FCache;
    std::vector<std::optional<TIconRequest>> FRows;
};
