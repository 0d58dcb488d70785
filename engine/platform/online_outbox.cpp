/*
 * Keeps unsent reports in a vector, oldest first, and mirrors that vector to one JSON file. The
 * constructor fills it from disk; after that memory leads, and add and remove each change the
 * vector first and then rewrite the whole file. A failed save therefore loses nothing while the
 * game runs, and the next change writes the full list again.
 */
#include "engine/platform/online_outbox.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <random>

#include "engine/platform/json_fields.h"
#include "engine/platform/platform.h"

namespace sky {

Outbox::Outbox(Storage& storage, Log& log, std::string file)
    : storage_(storage), log_(log), file_(std::move(file)) {
  load();
}

std::string Outbox::newId() {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::random_device random;
  std::string id;
  // The mask keeps the low four bits, so a draw of 0x2b gives 11 and the digit 'b'; 32 digits
  // carry 128 bits.
  for (int i = 0; i < 32; ++i) id += kDigits[random() & 15];
  return id;
}

void Outbox::load() {
  namespace jf = json_fields;
  if (!storage_.exists(file_)) return;
  std::string error;
  ReadFailure failure = ReadFailure::None;
  auto text = storage_.read(file_, &error, kMaxStoredFileBytes, &failure);
  // Only this failure sets heldBack_, which blocks every later save; a missing file has already
  // returned above.
  if (!text && failure == ReadFailure::Unreadable) {
    // Its reports may still be due: start empty, but never save over it.
    heldBack_ = "the outbox " + file_ + " could not be read (" + error + ")";
    log_.write("services: " + heldBack_ + "; it is left as it is and not saved over");
    return;
  }
  nlohmann::json j;
  // With exceptions turned off, malformed text yields a discarded value, tested below.
  if (text) j = nlohmann::json::parse(*text, nullptr, false);
  if (!text || j.is_discarded() || !jf::member(j, "entries").is_array()) {
    const std::string kept = storage_.keepAside(file_);
    log_.write("services: the outbox " + file_ + " cannot be read" +
               (error.empty() ? "" : " (" + error + ")") + "; " +
               (kept.empty() ? "it could not be kept aside" : "kept as " + kept) +
               ", starting an empty one");
    return;
  }
  for (const auto& e : jf::member(j, "entries")) {
    OutboxEntry o;
    o.id = jf::text(e, "id");
    o.kind = jf::text(e, "kind");
    o.target = jf::text(e, "target");
    o.value = jf::number<int64_t>(e, "value", 0);
    o.totalSteps = jf::number<int32_t>(e, "total_steps", 1);
    o.madeMs = jf::number<int64_t>(e, "made", 0);
    // An entry lacking id, kind or target is skipped, so the next save leaves it out of the file.
    if (!o.id.empty() && !o.kind.empty() && !o.target.empty()) entries_.push_back(std::move(o));
  }
}

void Outbox::save() {
  nlohmann::json list = nlohmann::json::array();
  for (const OutboxEntry& o : entries_)
    list.push_back({{"id", o.id},
                    {"kind", o.kind},
                    {"target", o.target},
                    {"value", o.value},
                    {"total_steps", o.totalSteps},
                    {"made", o.madeMs}});
  if (!heldBack_.empty()) {
    // This path never reaches Storage::write, which records its own failures, so the reason is
    // noted here for Storage::unsaved.
    storage_.noteUnsaved(file_, heldBack_);
    log_.write("services: the outbox is not saved: " + heldBack_ + "; its reports wait in memory");
    return;
  }
  std::string error;
  if (!storage_.write(file_, nlohmann::json{{"entries", list}}.dump(), &error))
    log_.write("services: the outbox cannot be saved (" + error + "); its reports wait in memory");
}

OutboxEntry Outbox::add(OutboxEntry entry) {
  if (entry.id.empty()) entry.id = newId();
  if (entries_.size() >= kOutboxLimit) {
    log_.write("services: the outbox is full; its oldest report (" + entries_.front().kind + " " +
               entries_.front().target + ") is dropped");
    // At 1000 entries the front one goes before the push, leaving 1000 again.
    entries_.erase(entries_.begin());
  }
  entries_.push_back(entry);
  save();
  // The returned copy carries the id that remove needs later.
  return entry;
}

void Outbox::remove(const std::string& id) {
  auto it = std::find_if(entries_.begin(), entries_.end(),
                         [&](const OutboxEntry& o) { return o.id == id; });
  if (it == entries_.end()) return;
  entries_.erase(it);
  save();
}

}  // namespace sky
