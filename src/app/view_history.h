#pragma once

#include "graphics/view_state.h"

#include <deque>
#include <optional>

// The views shown before the current one, for "previous view": each view command remembers the
// view it leaves. The oldest are forgotten beyond kDepth.
class TViewHistory {
public:
    static constexpr std::size_t kDepth = 50;

    void Remember(const TViewState& view);
    // The latest view remembered, forgotten as it is taken; nullopt when there is none.
    std::optional<TViewState> TakePrevious();
    bool Empty() const { return views_.empty(); }
    void Clear() { views_.clear(); }

private:
    std::deque<TViewState> views_;
};
