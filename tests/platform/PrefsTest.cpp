// Preferences: flat JSON, atomic writes, unreadable files kept aside, failed writes lose nothing.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/Prefs.h"

using namespace eng;
namespace fs = std::filesystem;

namespace {

// Each test gets a folder named after the process and the test, so runs side by side do not touch
// each other's files. Every Prefs reports into the shared log, which the tests then read.
struct PrefsTest : ::testing::Test {
  fs::path dir = fs::temp_directory_path() / ("prefs-test-" + std::to_string(::getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
  Log log;
  void SetUp() override {
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  // One test makes the folder read-only, and its files could not be removed until write permission
  // is back.
  void TearDown() override {
    ::chmod(dir.c_str(), 0755);
    fs::remove_all(dir);
  }
  // Reads the file byte for byte, spaces included; a missing file reads as an empty string.
  std::string read() {
    std::ifstream in(dir / "prefs.json");
    return {std::istreambuf_iterator<char>(in), {}};
  }
};

TEST_F(PrefsTest, ValuesSurviveAReopenAsAFlatJsonObject) {
  {
    Prefs p(log);
    p.open(dir);
    EXPECT_EQ(p.getInt("LEVEL_2_LOCKED"), 0) << "absent keys read 0";
    EXPECT_FALSE(p.hasKey("LEVEL_2_LOCKED"));
    p.setInt("LEVEL_2_LOCKED", 1);
    p.setInt("Privacy", 2);
  }
  // The whole object is compared, so a stray key or a nested value would fail as well.
  EXPECT_EQ(nlohmann::json::parse(read()), (nlohmann::json{{"LEVEL_2_LOCKED", 1}, {"Privacy", 2}}));
  // Shares nothing with the first Prefs but the log and the folder, so its values must come from
  // the file.
  Prefs again(log);
  again.open(dir);
  EXPECT_EQ(again.getInt("LEVEL_2_LOCKED"), 1);
  EXPECT_TRUE(again.hasKey("Privacy"));
  EXPECT_FALSE(fs::exists(dir / "prefs.json.tmp"));
}

// A short text (a language code) is a value too; either kind replaces the other under its key.
TEST_F(PrefsTest, TextValuesSurviveAReopenBesideTheIntegers) {
  {
    Prefs p(log);
    p.open(dir);
    p.setString("Language", "de");
    p.setInt("Privacy", 2);
    p.setInt("Swap", 1);
    // Replaces the integer stored just above; the file may hold only the text under "Swap".
    p.setString("Swap", "now text");
    // One character over the limit. The key must be missing from the file below, and the one log
    // line must name it.
    p.setString("Long", std::string(Prefs::kMaxString + 1, 'x'));  // refused, logged
  }
  EXPECT_EQ(nlohmann::json::parse(read()),
            (nlohmann::json{{"Language", "de"}, {"Privacy", 2}, {"Swap", "now text"}}));
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_NE(log.lines()[0].text.find("Long"), std::string::npos);
  Prefs again(log);
  again.open(dir);
  EXPECT_EQ(again.getString("Language"), "de");
  EXPECT_EQ(again.getString("Absent", "en"), "en");
  // "Swap" holds text now, so reading it as an integer gives the fallback, -1, just as an absent
  // key would.
  EXPECT_EQ(again.getInt("Swap", -1), -1);
  again.deleteKey("Language");
  EXPECT_FALSE(again.hasKey("Language"));
}

TEST_F(PrefsTest, UnreadableFilesAreKeptAsideAndDefaultsUsed) {
  // In turn: cut-off JSON, an array at the top, an array as a value, a boolean as a value, and an
  // empty file. Valid JSON is not enough; values must be integers or text.
  const char* broken[] = {"{\"Privacy\": 2", "[1, 2]", "{\"Privacy\": [\"two\"]}", "{\"Privacy\": true}", ""};
  for (const char* text : broken) {
    // Empties the folder each round, or the file set aside for the previous text would be counted
    // again.
    for (const auto& f : fs::directory_iterator(dir)) fs::remove(f.path());
    std::ofstream(dir / "prefs.json") << text;
    log.clear();
    Prefs p(log);
    p.open(dir);
    EXPECT_EQ(p.getInt("Privacy"), 0) << text;
    ASSERT_EQ(log.lines().size(), 1u) << text;
    EXPECT_NE(log.lines()[0].text.find("prefs.json.bad-"), std::string::npos);
    int aside = 0;
    std::string kept;
    for (const auto& f : fs::directory_iterator(dir))
      if (f.path().filename().string().rfind("prefs.json.bad-", 0) == 0) {
        ++aside;
        std::ifstream in(f.path());
        kept.assign(std::istreambuf_iterator<char>(in), {});
      }
    EXPECT_EQ(aside, 1) << text;
    EXPECT_EQ(kept, text) << "the bad file is kept as it was";
    // Setting the bad file aside must leave the name free for a new, good file.
    p.setInt("Privacy", 1);
    EXPECT_EQ(nlohmann::json::parse(read())["Privacy"], 1);
  }
}

TEST_F(PrefsTest, AFailedWriteIsLoggedOnceAndKeepsTheStoredFile) {
  if (::geteuid() == 0) GTEST_SKIP() << "root can write into a read-only folder";
  Prefs p(log);
  p.open(dir);
  p.setInt("ConsentSet", 1);
  const std::string before = read();
  ::chmod(dir.c_str(), 0555);
  // Cleared after the good write, so the count below covers the two failing ones alone.
  log.clear();
  p.setInt("LEVEL_3_LOCKED", 1);
  p.setInt("LEVEL_4_LOCKED", 1);
  EXPECT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(read(), before);
  EXPECT_EQ(p.getInt("LEVEL_4_LOCKED"), 1) << "the running game still knows the value";
}

TEST_F(PrefsTest, AFailedWriteOnAFullDiskIsLoggedOnceAndKeepsTheStoredFile) {
  // A full disk stops root as well as anyone: a file size limit below the new file's size.
  Prefs p(log);
  p.open(dir);
  p.setInt("ConsentSet", 1);
  const std::string before = read();
  std::vector<std::string> said;
  p.onSaveFailed = [&](const std::string& line) { said.push_back(line); };
  rlimit old{};
  ::getrlimit(RLIMIT_FSIZE, &old);
  rlimit tiny = old;
  // Even {"ConsentSet":1} takes 16 bytes, so no new file fits into 8. Only the soft limit is
  // lowered, because a lowered hard limit could not be raised again without privileges.
  tiny.rlim_cur = 8;
  // By default this signal ends the process. Ignored, it lets the write fail with an error that
  // Prefs can handle.
  auto* const oldSignal = std::signal(SIGXFSZ, SIG_IGN);
  ::setrlimit(RLIMIT_FSIZE, &tiny);
  log.clear();
  p.setInt("LEVEL_3_LOCKED", 1);
  p.setInt("LEVEL_4_LOCKED", 1);
  ::setrlimit(RLIMIT_FSIZE, &old);
  // Limit and signal are both restored before the first ASSERT, which may leave the test early and
  // would otherwise pass them on to later tests.
  std::signal(SIGXFSZ, oldSignal);
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_NE(log.lines()[0].text.find("progress will not be kept"), std::string::npos) << log.lines()[0].text;
  EXPECT_EQ(said, std::vector<std::string>{log.lines()[0].text}) << "told once, as logged";
  EXPECT_EQ(read(), before);
  for (const auto& f : fs::directory_iterator(dir))
    EXPECT_EQ(f.path().filename(), "prefs.json") << "no temporary file is left behind";
  p.setInt("LEVEL_5_LOCKED", 1);
  EXPECT_EQ(nlohmann::json::parse(read())["LEVEL_4_LOCKED"], 1) << "the next good write stores everything";
}

TEST_F(PrefsTest, TemporaryFilesOfAGameThatIsGoneAreRemovedAtTheNextStart) {
  // pid 2147483647 is beyond any system's pid_max; the test's own pid is alive.
  const std::string dead = "prefs.json.tmp-2147483647-0-0000abcd";
  const std::string alive = "prefs.json.tmp-" + std::to_string(::getpid()) + "-0-0000abcd";
  std::ofstream(dir / dead) << "{}";
  std::ofstream(dir / alive) << "{}";
  Prefs p(log);
  p.open(dir);
  EXPECT_FALSE(fs::exists(dir / dead));
  EXPECT_TRUE(fs::exists(dir / alive)) << "a running game's file is its own";
}

TEST_F(PrefsTest, ALinkPlantedWhereTheTemporaryFileWasWritesNothingThroughIt) {
  const fs::path victim = dir / "victim.txt";
  std::ofstream(victim) << "keep me";
  Prefs p(log);
  p.open(dir);
  // The first name the writer tries is where the link waits.
  int asked = 0;
  // Gives the part that follows "prefs.json". The first call leads to the planted link, later
  // calls to fresh names.
  p.temporaryName = [&] { return ++asked == 1 ? std::string(".tmp-planted") : Prefs::freshTemporaryName(); };
  fs::create_symlink(victim, dir / "prefs.json.tmp-planted");
  p.setInt("ConsentSet", 1);
  std::ifstream in(victim);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "keep me");
  EXPECT_EQ(nlohmann::json::parse(read())["ConsentSet"], 1);
  // Renaming the link into place would also leave a readable prefs.json, but one that points at
  // the victim.
  EXPECT_FALSE(fs::is_symlink(dir / "prefs.json"));
  EXPECT_EQ(asked, 2) << "the planted name was tried, and passed over";
  EXPECT_TRUE(log.lines().empty());
}

}  // namespace
