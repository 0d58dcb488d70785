/*
 * Converts recorded input to and from JSON and replays it. toJson merges equal neighbouring frames
 * into runs, which fromJson expands again. InputPlayer then feeds one frame per call into an
 * Input, to be latched by its beginFrame.
 */
#include "engine/core/recording.h"

#include <nlohmann/json.hpp>

namespace sky {

std::string Recording::toJson() const {
  // Frames are stored compactly as [pressed, x, y, keys] with runs of equal frames merged into
  // [count, pressed, x, y, keys].
  nlohmann::json runs = nlohmann::json::array();
  for (size_t i = 0; i < frames.size();) {
    // Frames A, A, B become a run of 2 and a run of 1.
    size_t j = i + 1;
    while (j < frames.size() && frames[j] == frames[i]) ++j;
    const InputFrame& f = frames[i];
    runs.push_back(
        {j - i, f.pointer.pressed ? 1 : 0, f.pointer.position.x, f.pointer.position.y, f.keys});
    i = j;
  }
  nlohmann::ordered_json j;
  j["scene"] = scene;
  j["hard"] = hard;
  j["seed"] = seed;
  // Written as decimal text, so fromJson reads it through stoull.
  j["finalHash"] = std::to_string(finalHash);
  j["frames"] = runs;
  return j.dump();
}

bool Recording::fromJson(const std::string& text, Recording& out, std::string& error) {
  // With exceptions off, bad syntax yields a discarded value instead of a throw.
  auto j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    error = "not a JSON object";
    return false;
  }
  try {
    // Filled separately, so out stays untouched on failure.
    Recording r;
    r.scene = j.at("scene").get<std::string>();
    r.hard = j.value("hard", false);
    r.seed = j.at("seed").get<uint64_t>();
    r.finalHash = std::stoull(j.at("finalHash").get<std::string>());
    for (const auto& run : j.at("frames")) {
      if (!run.is_array() || run.size() != 5) {
        error = "a frame run is not [count, pressed, x, y, keys]";
        return false;
      }
      size_t count = run[0].get<size_t>();
      // Checked before the insert below allocates that many frames.
      if (count > 100000000) {
        error = "a frame run is too long";
        return false;
      }
      InputFrame f;
      f.pointer.pressed = run[1].get<int>() != 0;
      f.pointer.position = {run[2].get<float>(), run[3].get<float>()};
      f.keys = run[4].get<uint8_t>();
      r.frames.insert(r.frames.end(), count, f);
    }
    out = std::move(r);
    return true;
  } catch (const std::exception& e) {
    error = e.what();
    return false;
  }
}

bool InputPlayer::feed(Input& in) {
  // At the end, the Input keeps the last state it was given.
  if (pos_ >= rec_.frames.size()) return false;
  const InputFrame& f = rec_.frames[pos_++];
  in.setPointer(f.pointer.pressed, f.pointer.position);
  // Same bit order as Input::keyBits: 5 holds keys 0 and 2.
  for (int k = 0; k < static_cast<int>(Key::Count); ++k)
    in.setKey(static_cast<Key>(k), (f.keys >> k) & 1);
  return true;
}

}  // namespace sky
