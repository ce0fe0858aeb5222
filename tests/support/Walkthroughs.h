#pragma once
// The walkthroughs of tests/levels/scripts, as tests/levels/scripts/walkthroughs.json lists them:
// each script, the scene it starts in and the preferences file it starts with.
#include <filesystem>
#include <string>
#include <vector>

namespace test {

struct Walkthrough {
  std::filesystem::path script;
  int scene = 0;
  std::string prefs;  // the data folder's prefs.json before it
  std::string ads = "fill";  // how the simulated ad network answers
};

const std::vector<Walkthrough>& walkthroughs();

}  // namespace test
