#pragma once
// The game's one source of randomness (cheer-ups, clicks, blinks). It starts from a fixed seed, so
// that headless runs repeat exactly; the runner reseeds it from the clock for a player's window run
// (app/Runner), and tests may reseed it.
#include <cstdint>
#include <random>

namespace game {
inline constexpr std::uint32_t kFixedSeed = 20240611u;
std::mt19937& random();
void reseed(std::uint32_t seed);
// Uniform in [0, count); 0 when count is not positive.
int randomIndex(int count);
// Uniform in [0, 1].
float randomUnit();
}  // namespace game
