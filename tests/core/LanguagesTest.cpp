// The game's languages: whole tables, the language a run speaks, and a change of language reaching the
// texts already on screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/Languages.h"
#include "platform/Prefs.h"
#include "platform/UI.h"
#include "support/Player.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// Checks the language tables and the functions that pick and switch a run's language. The tests on
// real content share the shipped tables through this one accessor, while the test with broken
// files loads a Languages of its own from a temporary folder. chooseLanguage answers with a table
// or null, and useLanguage with whether it took the code. The two meet in the "Language"
// preference, which useLanguage writes on request and a later chooseLanguage reads.
const game::Languages& shipped() { return game::Languages::of(REPAIRSHOP_SOURCE_ASSETS); }

TEST(LanguagesTest, EveryTableHoldsEveryTextOfTheEnglishOne) {
  const game::Languages& all = shipped();
  // front() runs only when the assertion fails, so it is never called on an empty list.
  ASSERT_TRUE(all.problems().empty()) << all.problems().front();
  std::vector<std::string> codes;
  for (const auto& t : all.all()) codes.push_back(t.code);
  // The order is compared too, so adding or reordering a language means changing this list.
  EXPECT_EQ(codes, (std::vector<std::string>{"en", "de", "es", "fr", "it", "pt-BR"}));
  const eng::TextTable& en = *all.english();
  for (const auto& t : all.all()) {
    for (const auto& [key, words] : en.texts) {
      auto it = t.texts.find(key);
      // Has to be an ASSERT: the checks below dereference the iterator.
      ASSERT_NE(it, t.texts.end()) << t.code << " lacks " << key;
      EXPECT_FALSE(it->second.empty()) << t.code << ", " << key;
      // The same shape: a text of one line stays one line, a two-line card keeps its break.
      EXPECT_EQ(std::count(it->second.begin(), it->second.end(), '\n'), std::count(words.begin(), words.end(), '\n'))
          << t.code << ", " << key;
    }
    // The other direction: together with the loop above, this makes the key sets equal.
    for (const auto& [key, words] : t.texts) EXPECT_TRUE(en.texts.contains(key)) << t.code << " has a key English lacks: " << key;
  }
}

// Case, separator, region and encoding may all differ: "de_DE.UTF-8" finds "de", and "pt_PT" finds
// "pt-BR" although the region is another.
TEST(LanguagesTest, ACodeFindsItsLanguageAsSystemsWriteIt) {
  const struct {
    const char* code;
    const char* found;  // null: none
  } cases[] = {
      {"de", "de"},         {"DE", "de"},     {"de-AT", "de"},    {"de_DE.UTF-8", "de"}, {"fr_CA@euro", "fr"},
      {"pt", "pt-BR"},      {"pt_PT", "pt-BR"}, {"pt-br", "pt-BR"}, {"en-US", "en"},      {"es-419", "es"},
      {"zh-CN", nullptr},   {"C", nullptr},    {"", nullptr},
  };
  for (const auto& c : cases) {
    const eng::TextTable* t = shipped().find(c.code);
    if (!c.found) EXPECT_EQ(t, nullptr) << c.code;
    else EXPECT_TRUE(t && t->code == c.found) << c.code << " gave " << (t ? t->code : "none");
  }
}

TEST(LanguagesTest, TheRunTheKeptChoiceAndTheSystemAreAskedInThatOrder) {
  const struct {
    const char* name;
    const char* wanted;  // --language
    const char* kept;    // "Language" in the preferences
    std::vector<std::string> system;
    const char* spoken;
  } cases[] = {
      {"nothing said", "", "", {}, "en"},
      {"the system's first language the game has", "", "", {"zh-CN", "it-CH", "de-DE"}, "it"},
      {"the kept choice over the system", "", "fr", {"de-DE"}, "fr"},
      {"a kept code the game no longer has", "", "xx", {"es-MX"}, "es"},
      {"--language over both", "pt", "fr", {"de-DE"}, "pt-BR"},
  };
  for (const auto& c : cases) {
    // A fresh game for each case, so a choice kept by one cannot decide the next.
    test::TestGame game;
    // An empty string stands for no kept choice, and the preference is then left unset.
    if (*c.kept) game->prefs().setString(game::kLanguagePref, c.kept);
    const eng::TextTable* t = game::chooseLanguage(shipped(), game.engine(), c.wanted, c.system);
    EXPECT_TRUE(t && t->code == c.spoken) << c.name << ": " << (t ? t->code : "none");
  }
  test::TestGame game;
  // An unknown wanted code gives null even though the system's "de" has a table, whereas an
  // unknown kept code is passed over.
  EXPECT_EQ(game::chooseLanguage(shipped(), game.engine(), "xx", {"de"}), nullptr) << "an unknown --language";
}

TEST(LanguagesTest, AChosenLanguageReachesTheScreenAtOnceAndIsKept) {
  test::TempDir data;
  {
    // The inner scope ends this game before the second one opens the same data folder.
    test::TestGame game({.dataDir = data.path()});
    ASSERT_TRUE(game.start(0));
    // Looks the text up afresh on each call, so it shows what is on screen now.
    auto title = [&] { return game.object("privacyTitle").getComponent<eng::Text>()->text; };
    EXPECT_EQ(title(), "Your privacy");
    ASSERT_TRUE(game::useLanguage(game.engine(), "de", true));
    EXPECT_EQ(title(), "Datenschutz");
    EXPECT_EQ(game->prefs().getString(game::kLanguagePref), "de");
    ASSERT_TRUE(game::useLanguage(game.engine(), "fr", false));  // for this run only
    EXPECT_EQ(title(), "Vos données");
    // A refused code must leave the earlier choice alone, even when asked to keep it.
    EXPECT_FALSE(game::useLanguage(game.engine(), "tlh", true));
    EXPECT_EQ(game->prefs().getString(game::kLanguagePref), "de");
  }
  test::TestGame again({.dataDir = data.path()});
  // The kept "de" beats the system's "it", and the "fr" of that one run has left no trace.
  EXPECT_EQ(game::chooseLanguage(shipped(), again.engine(), "", {"it"})->code, "de");
}

TEST(LanguagesTest, ASceneNamingAKeyNoTableHasIsRefusedNamingIt) {
  test::TestGame game;
  std::string error;
  const nlohmann::json scene = {{"objects", {{{"name", "caption"}, {"text", {{"key", "menu.nonsense"}}}}}}};
  EXPECT_FALSE(game->enterSceneJson(scene, "made.json", -1, &error));
  // The message leads from the file to the object, the field and the key.
  EXPECT_NE(error.find("made.json: object \"caption\": field \"text.key\": no text has the key \"menu.nonsense\""),
            std::string::npos)
      << error;
}

TEST(LanguagesTest, BrokenTablesAreNamedAndTheOthersStillServe) {
  test::TempDir assets;
  fs::create_directories(assets.path() / "texts");
  test::writeText(assets.path() / "texts" / "en.json", R"({"code": "en", "name": "English", "texts": {"a": "A"}})");
  test::writeText(assets.path() / "texts" / "de.json", R"({"code": "de", "name": "Deutsch", "texts": {"a": 1}})");
  // Well-formed, but its code says "es" while the file is named fr.json.
  test::writeText(assets.path() / "texts" / "fr.json", R"({"code": "es", "name": "Español", "texts": {}})");
  // The same key twice counts as malformed, so neither value silently wins.
  test::writeText(assets.path() / "texts" / "it.json", R"({"code": "it", "name": "Italiano", "texts": {"a": "A", "a": "B"}})");
  game::Languages l;
  l.load(assets.path() / "texts");
  ASSERT_EQ(l.all().size(), 1u);
  EXPECT_EQ(l.english()->texts.at("a"), "A");
  ASSERT_EQ(l.problems().size(), 3u);
  // The indices rely on problems being listed in file name order: de, fr, it.
  EXPECT_NE(l.problems()[0].find("de.json: text \"a\": expected a string"), std::string::npos) << l.problems()[0];
  EXPECT_NE(l.problems()[1].find("fr.json: field \"code\""), std::string::npos) << l.problems()[1];
  EXPECT_NE(l.problems()[2].find("it.json: malformed JSON"), std::string::npos) << l.problems()[2];

  fs::remove(assets.path() / "texts" / "en.json");
  // Loading again into the same object must drop the English table from the first load.
  l.load(assets.path() / "texts");
  EXPECT_EQ(l.english(), nullptr);
  EXPECT_NE(l.problems().back().find("English"), std::string::npos);
}

}  // namespace
