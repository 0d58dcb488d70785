// The world's one seeded random source.
#pragma once

#include <cstdint>

namespace sky {

/// xoshiro128** generator: the same seed gives the same sequence on every machine.
class Random {
 public:
  explicit Random(uint64_t seed = 1) { reseed(seed); }
  void reseed(uint64_t seed);
  uint32_t next();
  /// Whole number in [min, max) (min when max <= min).
  int range(int min, int max);
  /// Float in [min, max].
  float range(float min, float max);
  /// Float in [0, 1].
  float value();
  uint64_t seed() const { return seed_; }

 private:
  uint32_t s_[4];
  uint64_t seed_ = 1;
};

}  // namespace sky
