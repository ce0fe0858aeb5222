#include "core/Random.h"

namespace game {

std::mt19937& random() {
  static std::mt19937 gen(kFixedSeed);
  return gen;
}

void reseed(std::uint32_t seed) { random().seed(seed); }

int randomIndex(int count) {
  if (count <= 0) return 0;
  return std::uniform_int_distribution<int>(0, count - 1)(random());
}

float randomUnit() {
  // Closed interval: a blink may wait a whole second, or none at all.
  return std::uniform_real_distribution<float>(0.f, std::nextafter(1.f, 2.f))(random());
}

}  // namespace game
