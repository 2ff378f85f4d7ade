#include "app/SuggestionIcons.h"

#include <algorithm>

void TSuggestionIcons::RowsShown(std::vector<std::optional<TIconRequest>> rows) {
    FRows = std::move(rows);
    std::vector<TIconRequest> wanted;
    for (const std::optional<TIconRequest>& row : FRows)
        if (row && !FCache.Holds(*row) &&
            std::find(wanted.begin(), wanted.end(), *row) == wanted.end())
            wanted.push_back(*row);
    // Also with none: what was wanted for the rows before is not any more.
    FWorker.Want(std::move(wanted));
}

HICON TSuggestionIcons::IconOf(int row) {
    if (row < 0 || static_cast<size_t>(row) >= FRows.size() || !FRows[row])
        return nullptr;
    const winsys::TIconHandle* icon = FCache.Find(*FRows[row]);
    return icon ? icon->Get() : nullptr;
}

std::vector<int> TSuggestionIcons::TakeArrivals() {
    std::vector<int> repaint;
    for (TLoadedIcon& loaded : FWorker.Take()) {
        for (size_t row = 0; row < FRows.size(); ++row)
            if (FRows[row] && *FRows[row] == loaded.Request)
                repaint.push_back(static_cast<int>(row));
        // Kept also when empty, so that it is not asked for again.
        FCache.Put(loaded.Request, std::move(loaded.Icon));
    }
    return repaint;
}

void TSuggestionIcons::RowRemoved(int row) {
    if (row >= 0 && static_cast<size_t>(row) < FRows.size())
        FRows.erase(FRows.begin() + row);
}
