#pragma once

#include <vector>

/// Which pages the objects of the diagram name.
struct ActivePages {
    /// By page number - 1, up to the highest page named.
    std::vector<bool> activePages;
    /// How many different pages are named.
    int totalPages = 0;
    /// The highest page number - 1; 0 when no page is named.
    int topPageNumber = 0;

    bool IsActive(int page) const {
        return page >= 1 && page <= static_cast<int>(activePages.size()) && activePages[page - 1];
    }
};
