/*
 * Reads the walkthrough table from the test sources once and hands each caller the same parsed
 * list.
 */
#include "support/Walkthroughs.h"

#include <nlohmann/json.hpp>

#include "support/TempDir.h"

namespace test {

const std::vector<Walkthrough>& walkthroughs() {
  static const std::vector<Walkthrough> all = [] {
    const auto folder = std::filesystem::path(REPAIRSHOP_TEST_DIR) / "levels" / "scripts";
    std::vector<Walkthrough> out;
    // An unreadable table gives "" here, which parse rejects by throwing; the static then stays
    // unset and the next call tries again.
    const nlohmann::json table = nlohmann::json::parse(readText(folder / "walkthroughs.json"));
    for (const auto& w : table.at("walkthroughs"))
      out.push_back({folder / w.at("script").get<std::string>(), w.at("scene").get<int>(), w.at("prefs").dump(),
                     w.value("ads", std::string("fill"))});
    return out;
  }();
  return all;
}

}  // namespace test
