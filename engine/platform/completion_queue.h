// Delivery of the platform clients' answers on the game's main loop. A client queues each
// completion when it has its answer; the client's owner pumps the queue once per frame, and every
// completion runs there, once, never inside the call that asked for it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

namespace sky {

/// Completions waiting for a later frame of the main loop.
class CompletionQueue {
 public:
  /// A delay that never comes: the completion is dropped (a fake's lost answer).
  static constexpr int kNever = -1;

  /// Queues `fn` to run at the pump `frames` pumps from now; 0 or 1 means the next pump.
  void post(std::function<void()> fn, int frames = 1);
  /// Queues `fn` from any thread (a network worker's answer); it runs at the next pump of the
  /// main loop that starts after the post.
  void postFromAnyThread(std::function<void()> fn);
  /// Runs every completion that is due, in the order they were posted. Completions posted while
  /// it runs wait for a later pump.
  void pump();
  /// Completions still waiting (those of other threads included).
  size_t pending() const;
  /// Drops every waiting completion.
  void clear();

 private:
  struct Entry {
    int64_t due = 0;
    uint64_t order = 0;
    std::function<void()> fn;
  };
  std::vector<Entry> entries_;
  // Posts of other threads, moved into `entries_` by the next pump.
  mutable std::mutex inboxMutex_;
  std::vector<std::function<void()>> inbox_;
  int64_t pumps_ = 0;
  uint64_t posted_ = 0;
};

}  // namespace sky
