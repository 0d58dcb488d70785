/*
 * Hands file writes to a worker thread and reports how each one went. queue lists a job under the
 * mutex and starts the thread on first use; run takes jobs from the front, writes with the mutex
 * released, then stores the outcome and wakes the waiters. A process-wide count of unfinished
 * jobs, apart from each writer's own state, lets outsiders wait for all writers at once.
 */
#include "engine/platform/background_writer.h"

#include <algorithm>
#include <utility>

#include "engine/core/portable.h"

namespace sky {

namespace {
// Writes queued or under way in every writer of the process.
std::mutex everyMutex;
std::condition_variable everyIdle;
long everyPending = 0;

void countJob(long change) {
  std::lock_guard<std::mutex> lock(everyMutex);
  everyPending += change;
  if (everyPending == 0) everyIdle.notify_all();
}
}  // namespace

void BackgroundWriter::waitForEveryWriter() {
  std::unique_lock<std::mutex> lock(everyMutex);
  everyIdle.wait(lock, [] { return everyPending == 0; });
}

BackgroundWriter::BackgroundWriter(WriteFile write) : write_(std::move(write)) {}

BackgroundWriter::~BackgroundWriter() {
  {
    // The flag changes under the mutex; otherwise the thread could test it just before, miss the
    // notify and sleep on while join waits for it.
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();  // the thread empties the queue before it ends
}

bool BackgroundWriter::pending(std::string_view name) const {
  if (busy_ && current_ == name) return true;
  return std::any_of(jobs_.begin(), jobs_.end(), [&](const Job& j) { return j.name == name; });
}

void BackgroundWriter::queue(std::string name, std::string text) {
  if constexpr (!portable::kThreads) {
    Outcome o{name, false, {}};
    o.written = write_(name, text, &o.error);
    outcomes_.push_back(std::move(o));
    return;
  }
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // A job under way has already left the list, so new text for its name becomes a fresh job,
    // written after it.
    auto same =
        std::find_if(jobs_.begin(), jobs_.end(), [&](const Job& j) { return j.name == name; });
    if (same != jobs_.end())
      same->text = std::move(text);
    else {
      jobs_.push_back(Job{std::move(name), std::move(text)});
      // Counted while the mutex still keeps the thread from taking the job, so its -1 cannot come
      // before this +1.
      countJob(+1);
    }
    if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
  }
  wake_.notify_one();
}

void BackgroundWriter::waitFor(std::string_view name) {
  std::unique_lock<std::mutex> lock(mutex_);
  done_.wait(lock, [&] { return !pending(name); });
}

void BackgroundWriter::waitAll() {
  std::unique_lock<std::mutex> lock(mutex_);
  done_.wait(lock, [&] { return jobs_.empty() && !busy_; });
}

std::vector<BackgroundWriter::Outcome> BackgroundWriter::takeOutcomes() {
  std::lock_guard<std::mutex> lock(mutex_);
  return std::exchange(outcomes_, {});
}

void BackgroundWriter::run() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    wake_.wait(lock, [&] { return stop_ || !jobs_.empty(); });
    if (jobs_.empty()) return;  // stopping, and nothing is left to write
    Job job = std::move(jobs_.front());
    jobs_.pop_front();
    current_ = job.name;
    busy_ = true;
    lock.unlock();
    Outcome o{job.name, false, {}};
    o.written = write_(job.name, job.text, &o.error);
    lock.lock();
    // Stored before busy_ falls, so a caller back from waitFor finds the outcome in takeOutcomes.
    outcomes_.push_back(std::move(o));
    busy_ = false;
    current_.clear();
    countJob(-1);
    done_.notify_all();
  }
}

}  // namespace sky
