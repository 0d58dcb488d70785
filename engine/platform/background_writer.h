// BackgroundWriter: replaces whole files of the data folder on a thread of its own, so that a
// frame that saves never waits on the disk. Where the build has no threads (the browser) each
// write is done at once on the calling thread: there the data folder is in memory, and its copy
// into the browser's storage is already asynchronous.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace sky {

class BackgroundWriter {
 public:
  /// Replaces the file `name` with `text`; false with `error` set when it could not. Called on
  /// the writer's thread: it may touch nothing but the disk.
  using WriteFile =
      std::function<bool(const std::string& name, const std::string& text, std::string* error)>;

  /// How one write went, in the order the writes were done.
  struct Outcome {
    std::string name;
    bool written = false;
    std::string error;  ///< why it was not (written false)
  };

  explicit BackgroundWriter(WriteFile write);
  /// Finishes every queued write first: nothing asked for is lost.
  ~BackgroundWriter();
  BackgroundWriter(const BackgroundWriter&) = delete;
  BackgroundWriter& operator=(const BackgroundWriter&) = delete;

  /// Asks for `name` to hold `text`. A write of `name` that is queued and not begun yet takes the
  /// new text instead (only the latest text of a file matters), so it keeps its place.
  void queue(std::string name, std::string text);
  /// Waits until no write of `name` is queued or under way.
  void waitFor(std::string_view name);
  /// Waits until every queued write is done.
  void waitAll();
  /// The outcomes of the writes done since the last call.
  std::vector<Outcome> takeOutcomes();
  /// Waits until no writer of the process has a write queued or under way (for whoever looks
  /// at the disk from outside the Storage that wrote it: tools and tests).
  static void waitForEveryWriter();

 private:
  struct Job {
    std::string name;
    std::string text;
  };
  bool pending(std::string_view name) const;  // with mutex_ held
  void run();

  WriteFile write_;
  std::mutex mutex_;
  std::condition_variable wake_;  // a job came, or the writer stops
  std::condition_variable done_;  // a job finished
  std::deque<Job> jobs_;
  std::string current_;  // name of the job under way
  bool busy_ = false;
  bool stop_ = false;
  std::vector<Outcome> outcomes_;
  std::thread thread_;  // started by the first write
};

}  // namespace sky
