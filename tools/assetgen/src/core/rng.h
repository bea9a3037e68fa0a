#pragma once
// Deterministic random numbers. Every asset draws from its own stream, derived from the global seed
// and the asset's name, so adding or reordering assets never changes the others.
#include <cstdint>
#include <string_view>

namespace assetgen {

class Rng {
 public:
  explicit Rng(uint64_t seed) : state_(seed) {}
  static Rng forName(uint64_t seed, std::string_view name) { return Rng(seed ^ hash(name)); }

  static uint64_t hash(std::string_view text) {
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : text) {
      h ^= c;
      h *= 1099511628211ull;
    }
    return h;
  }

  uint64_t next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  uint32_t below(uint32_t n) { return n == 0 ? 0 : static_cast<uint32_t>(next() % n); }
  int range(int lo, int hi) { return lo + static_cast<int>(below(static_cast<uint32_t>(hi - lo + 1))); }
  float uniform() { return static_cast<float>(next() >> 40) / static_cast<float>(1ull << 24); }
  float uniform(float a, float b) { return a + (b - a) * uniform(); }
  bool chance(float p) { return uniform() < p; }
  // Roughly normal, mean 0 and deviation 1 (sum of uniforms; cheap and bounded).
  float gauss() {
    float s = 0;
    for (int i = 0; i < 6; ++i) s += uniform();
    return (s - 3.0f) * 1.41421356f;
  }

 private:
  uint64_t state_;
};

}  // namespace assetgen
