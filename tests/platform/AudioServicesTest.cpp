// Headless audio (sources play for their clip's length in game time) and platform services.
#include <gtest/gtest.h>

#include "platform/Audio.h"
#include "platform/Engine.h"
#include "platform/Services.h"

#ifndef __EMSCRIPTEN__
#include <sys/wait.h>

#include <cerrno>
#endif

using namespace eng;

namespace {

struct AudioTest : ::testing::Test {
  // Members are initialised in the order they are declared: the engine needs this configuration,
  // and the source below needs the engine. Changing the order would use a member before it exists.
  EngineConfig cfg = [] {
    EngineConfig c;
    c.assets = REPAIRSHOP_SOURCE_ASSETS;
    return c;
  }();
  Engine e{cfg};
  AudioSource& src = e.createObject("s").addComponent<AudioSource>();
  void seconds(float s) {
    for (int i = 0, n = static_cast<int>(s * 60 + 0.5f); i < n; ++i) e.frame(1.f / 60);
  }
};

TEST_F(AudioTest, AClipPlaysForItsLengthAndALoopUntilStopped) {
  src.clip = e.resources().clip("audio/task");  // 0.6 s
  ASSERT_NEAR(src.clip.length, 0.6f, 0.01f);
  src.play();
  // 0.5 s lies inside the 0.6 s clip; the next 0.2 s bring the total to 0.7 s, past its end.
  seconds(0.5f);
  EXPECT_TRUE(src.isPlaying());
  seconds(0.2f);
  EXPECT_FALSE(src.isPlaying());
  src.loop = true;
  src.play();
  // Two seconds are more than three lengths of the clip, so a source that ended after one pass
  // would be caught.
  seconds(2.f);
  EXPECT_TRUE(src.isPlaying());
  src.stop();
  EXPECT_FALSE(src.isPlaying());
}

TEST_F(AudioTest, OneShotsOverlapWithoutTouchingTheSourceClip) {
  const AudioClip click = e.resources().clip("audio/click1");
  const AudioClip cheer = e.resources().clip("audio/welldone");
  src.playOneShot(cheer);
  src.playOneShot(click);
  src.playOneShot(click);
  // Each call adds a voice of its own, even for the same clip twice. After 0.2 s both clicks have
  // ended and only the longer clip is left; by 0.8 s that one has ended too.
  EXPECT_EQ(src.oneShotsPlaying(), 3);
  EXPECT_FALSE(src.isPlaying()) << "one-shots do not make the source itself play";
  seconds(0.2f);
  EXPECT_EQ(src.oneShotsPlaying(), 1);
  seconds(0.6f);
  EXPECT_EQ(src.oneShotsPlaying(), 0);
}

TEST_F(AudioTest, PlayingAnUnsetClipDoesNothing) {
  // The source has had no clip assigned, and the AudioClip passed below is default-built. Neither
  // may leave anything counted as playing.
  src.play();
  EXPECT_FALSE(src.isPlaying());
  src.playOneShot(AudioClip{});
  EXPECT_EQ(src.oneShotsPlaying(), 0);
}

TEST(ServicesTest, OnlyWebLinksReachTheOpener) {
  Log log;
  Services s(log);
  s.openURL("https://example.org/privacy");
  s.openURL("market://details?id=com.example");
  s.openURL("file:///etc/passwd");
  s.openURL("http://x; rm -rf ~");  // reaches the opener as one argument, never a shell
  EXPECT_EQ(s.openedLinks(), (std::vector<std::string>{"https://example.org/privacy", "http://x; rm -rf ~"}));
  EXPECT_EQ(log.lines().size(), 2u);
}

TEST(ServicesTest, TheStorePageIsTheStoreAppsLinkOnlyWhereTheAppIsThere) {
  Log log;
  Services s(log);
  EXPECT_EQ(s.storePage("com.example"), "https://play.google.com/store/apps/details?id=com.example");
  s.openURL(s.storePage("com.example"));
  // The switch is flipped half way through, so the same Services object has to give both forms of
  // the link, and the market scheme is accepted from here on.
  s.storeApp = true;
  EXPECT_EQ(s.storePage("com.example"), "market://details?id=com.example");
  s.openURL(s.storePage("com.example"));
  // Begins with the same letters as the market scheme but is another scheme, so a comparison that
  // stopped before the colon would let it through. It must be missing from the list below.
  s.openURL("marketplace://details?id=com.example");
  EXPECT_EQ(s.openedLinks(), (std::vector<std::string>{"https://play.google.com/store/apps/details?id=com.example",
                                                       "market://details?id=com.example"}));
}

#ifndef __EMSCRIPTEN__
TEST(ServicesTest, EveryOpenerStartedIsCollectedOnceItHasEnded) {
  Log log;
  Services s(log);
  s.launchOpener = true;
  s.opener = "true";  // ends at once, as xdg-open does once it has handed the link over
  s.openURL("https://example.org/a");
  s.openURL("https://example.org/b");
  ASSERT_EQ(s.runningOpeners().size(), 2u) << log.lines().size();
  // Copied before reaping, since the list is empty afterwards and the ids are still needed for the
  // last check.
  const std::vector<int> pids = s.runningOpeners();
  for (int pid : pids) {
    siginfo_t info{};
    // Waits for the end without collecting it: the opener is still ours to reap.
    ASSERT_EQ(waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOWAIT), 0);
  }
  s.reapOpeners();
  EXPECT_TRUE(s.runningOpeners().empty());
  for (int pid : pids) {
    int status = 0;
    // With WNOHANG, 0 would mean a child still running and the pid itself an ended child that
    // nobody had collected. Only -1 with ECHILD shows that the process is no longer a child of
    // ours.
    EXPECT_EQ(waitpid(pid, &status, WNOHANG), -1) << "opener " << pid << " was left a zombie";
    EXPECT_EQ(errno, ECHILD);
  }
}
#endif

TEST(ServicesTest, OfflineMeansNoReachability) {
  EngineConfig c;
  c.offline = true;
  Engine e(c);
  EXPECT_EQ(e.services().reachability, Reachability::NotReachable);
  Engine online{{}};
  EXPECT_EQ(online.services().reachability, Reachability::ViaLocalAreaNetwork);
}

}  // namespace
