#pragma once
// A random finger: from a seed, one action after another, chosen from what is on the screen when the
// action starts. Taps on objects a finger can press and on random points, drags, rubs, holds, back
// keys and waits, in the proportions a restless player would use. Every action it picks names a world
// point, not an object, so that the script it writes replays exactly (see formatAction).
#include <cstdint>
#include <deque>
#include <random>
#include <string>

#include "app/Action.h"

namespace eng {
class Engine;
}

namespace app {

class RandomPlay {
 public:
  explicit RandomPlay(std::uint64_t seed) : rng_(seed) {}

  struct Pick {
    Action action;
    std::string about;  // what it aims at, for the recorded script ("tap on btn1")
  };
  // The next action, for the scene as it is now.
  Pick next(eng::Engine& e);

 private:
  double uniform(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng_); }
  bool chance(double p) { return std::bernoulli_distribution(p)(rng_); }
  // Where a finger goes down: an object a finger can press (active, with an enabled collider), else a
  // random point; never the button that would confirm quitting the game.
  Target somewhere(eng::Engine& e, std::string& about);
  Target pick(eng::Engine& e, std::string& about);
  Target randomPoint(eng::Engine& e, std::string& about);

  std::mt19937_64 rng_;
  std::deque<Pick> queued_;  // the rest of a gesture begun (a drag's move and release)
  bool down_ = false;        // the finger is left down by the last action
};

}  // namespace app
