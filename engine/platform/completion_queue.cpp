/*
 * Holds callbacks until a later pump runs them on the main loop. Posts from the main loop go
 * straight to entries_, which no lock guards there; other threads must use the locked inbox, which
 * pump empties first. Time is counted in pumps, not in seconds.
 */
#include "engine/platform/completion_queue.h"

#include <algorithm>

namespace sky {

void CompletionQueue::post(std::function<void()> fn, int frames) {
  if (frames == kNever || !fn) return;
  // With pumps_ at 5, frames 0 or 1 gives due 6, the next pump, and frames 3 gives due 8.
  entries_.push_back({pumps_ + std::max(frames, 1), posted_++, std::move(fn)});
}

void CompletionQueue::postFromAnyThread(std::function<void()> fn) {
  if (!fn) return;
  std::lock_guard lock(inboxMutex_);
  inbox_.push_back(std::move(fn));
}

size_t CompletionQueue::pending() const {
  std::lock_guard lock(inboxMutex_);
  return entries_.size() + inbox_.size();
}

void CompletionQueue::clear() {
  std::lock_guard lock(inboxMutex_);
  entries_.clear();
  inbox_.clear();
}

void CompletionQueue::pump() {
  {
    // Answers of other threads are due at this pump.
    std::lock_guard lock(inboxMutex_);
    // The order number is given here, so these run after main-loop posts due at the same pump.
    for (auto& fn : inbox_) entries_.push_back({pumps_ + 1, posted_++, std::move(fn)});
    inbox_.clear();
  }
  ++pumps_;
  if (entries_.empty()) return;
  // Take the due entries out first: a completion may post further ones (or clear the queue).
  auto firstDue = std::stable_partition(entries_.begin(), entries_.end(),
                                        [this](const Entry& e) { return e.due > pumps_; });
  if (firstDue == entries_.end()) return;
  std::vector<Entry> running(std::make_move_iterator(firstDue),
                             std::make_move_iterator(entries_.end()));
  entries_.erase(firstDue, entries_.end());
  std::stable_sort(running.begin(), running.end(), [](const Entry& a, const Entry& b) {
    return a.due != b.due ? a.due < b.due : a.order < b.order;
  });
  // Runs without the inbox lock, so a callback may itself post or clear.
  for (Entry& e : running) e.fn();
}

}  // namespace sky
