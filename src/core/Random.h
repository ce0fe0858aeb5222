#pragma once
// The game's one source of randomness (cheer-ups, clicks, blinks). Seeded with a fixed value so that
// headless runs repeat exactly; tests may reseed it.
#include <cstdint>
#include <random>

namespace game {
std::mt19937& random();
void reseed(std::uint32_t seed);
// Uniform in [0, count); 0 when count is not positive.
int randomIndex(int count);
// Uniform in [0, 1].
float randomUnit();
}  // namespace game
