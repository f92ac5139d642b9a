/*
 * Keeps a bounded stack of past views: Remember pushes at the back and drops the front beyond
 * kDepth, and TakePrevious pops from the back.
 */
#include "app/view_history.h"

void TViewHistory::Remember(const TViewState& view) {
    views_.push_back(view);
    if (views_.size() > kDepth) views_.pop_front();
}

std::optional<TViewState> TViewHistory::TakePrevious() {
    if (views_.empty()) return std::nullopt;
    const TViewState view = views_.back();
    views_.pop_back();
    return view;
}
