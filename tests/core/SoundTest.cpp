// The sound manager, the five forms of the task feedback, the click sound, the music keeper and the
// sound utility.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>

#include "core/BgSoundController.h"
#include "core/SoundController.h"
#include "core/SoundManager.h"
#include "core/TaskFeedback.h"
#include "kit/KitFixture.h"
#include "platform/Particles.h"

using namespace eng;
using kittest::KitFixture;

namespace {

using Events = std::vector<std::string>;

// Members are initialised in the order they are declared: makeManager stores the addresses of fx
// and loop, so both must stay above sm.
struct SoundTest : KitFixture {
  AudioSource& fx = e.createObject("fx").addComponent<AudioSource>();
  AudioSource& loop = e.createObject("loop").addComponent<AudioSource>();
  SoundManager& sm = makeManager("sound");
  ParticleSystem* taskParticles = nullptr;
  AudioSource* taskSound = nullptr;

  // Managers made here share the same two sources, so the recorded sounds do not tell which
  // manager played them.
  SoundManager& makeManager(const std::string& name) {
    auto& m = e.createObject(name).addComponent<SoundManager>();
    m.effectSource = &fx;
    m.loopSource = &loop;
    m.screwSound = e.resources().clip("audio/screw");
    m.sparkSound = e.resources().clip("audio/spark");
    m.arrayOfCheerUps = {e.resources().clip("audio/great"), e.resources().clip("audio/perfect"),
                         e.resources().clip("audio/awesome")};
    m.arrayRandomSounds = {e.resources().clip("audio/click1"), e.resources().clip("audio/click2")};
    return m;
  }
  // The feedback finds this object by the name "task". It is not part of the fixture's set-up so
  // that a test can leave it out.
  void makeTask() {
    GameObject& task = e.createObject("task");
    taskParticles = &task.addComponent<ParticleSystem>();
    taskSound = &task.addComponent<AudioSource>();
    taskSound->clip = e.resources().clip("audio/task");
  }
};

TEST_F(SoundTest, EffectsOverlapAndTheLoopRestartsFromItsBeginningUntilStopped) {
  sm.PlayEffect(sm.screwSound);
  sm.PlayEffect(sm.sparkSound);
  EXPECT_EQ(fx.oneShotsPlaying(), 2);
  sm.PlayLoop(sm.screwSound);
  seconds(0.5f);
  EXPECT_GT(loop.time(), 0.4f);
  // The same clip again goes back to 0 instead of playing on.
  sm.PlayLoop(sm.screwSound);
  EXPECT_EQ(loop.time(), 0.f);
  seconds(10);
  EXPECT_TRUE(loop.isPlaying()) << "a loop plays until stopped";
  sm.PlayLoop(sm.sparkSound);
  EXPECT_EQ(loop.clip, sm.sparkSound) << "one looping clip at a time";
  sm.StopLoop();
  EXPECT_FALSE(loop.isPlaying());
  EXPECT_FALSE(loop.clip);
  // Starting a loop over a running one records only a "play"; the single "stop" comes from
  // StopLoop.
  EXPECT_EQ(sounds.events, (Events{"shot audio/screw", "shot audio/spark", "play audio/screw", "play audio/screw",
                                   "play audio/spark", "stop audio/spark"}));
}

TEST_F(SoundTest, InstanceIsTheLatestWokenAndClearsOnlyWhenThatOneGoes) {
  EXPECT_EQ(SoundManager::instance, &sm);
  SoundManager& second = makeManager("sound2");
  EXPECT_EQ(SoundManager::instance, &second);
  // The older manager goes while the newer one is current, so the pointer must stay. Clearing it
  // without checking whose it is would leave the scene without a manager.
  e.destroy(sm.gameObject());
  EXPECT_EQ(SoundManager::instance, &second);
  e.destroy(second.gameObject());
  EXPECT_EQ(SoundManager::instance, nullptr);
  frames(1);
  TaskFeedback::cheerUp(e);  // a scene without one logs the fault instead of crashing
  EXPECT_TRUE(e.log().contains("missing in the scene: a SoundManager"));
}

TEST_F(SoundTest, EachFormOfTheTaskFeedbackPlaysItsElements) {
  makeTask();
  struct Case {
    const char* form;
    void (*play)(Engine&);
    bool particles, sound, cheerUp;
  };
  // The three flags say whether the form starts the task particles, the task sound and one
  // cheer-up. The cheer-up is a one-shot, so it is counted among the shots, while the task sound
  // is seen on its own source.
  const Case cases[] = {
      {"full", &TaskFeedback::full, true, true, true},
      {"short", &TaskFeedback::brief, true, false, true},
      {"without cheer-up", &TaskFeedback::withoutCheerUp, true, true, false},
      {"particles alone", &TaskFeedback::particlesAlone, true, false, false},
      {"cheer-up alone", &TaskFeedback::cheerUpAlone, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.form);
    // All cases share one task object, so what the previous form started has to stop first. The
    // events are cleared after that because stopping a source can record an event of its own.
    taskParticles->stop();
    taskSound->stop();
    sounds.events.clear();
    c.play(e);
    EXPECT_EQ(taskParticles->isEmitting(), c.particles);
    EXPECT_EQ(taskSound->isPlaying(), c.sound);
    EXPECT_EQ(sounds.shots(), c.cheerUp ? 1 : 0);
    for (const auto& ev : sounds.events) {
      // True only for events that begin with "shot". It makes sure that the one-shot came from the
      // cheer-ups and not from the click list.
      if (ev.rfind("shot", 0) == 0) {
        EXPECT_EQ(ev.find("click"), std::string::npos) << ev;
      }
    }
  }
}

TEST_F(SoundTest, TaskSoundPlaysFromItsStartAgain) {
  makeTask();
  TaskFeedback::full(e);
  seconds(0.1f);
  ASSERT_GT(taskSound->time(), 0.f);
  // The sound is 0.1 s in when the second feedback arrives; it must rewind, not play on.
  TaskFeedback::withoutCheerUp(e);
  EXPECT_EQ(taskSound->time(), 0.f);
}

TEST_F(SoundTest, CheerUpsAndClicksComeFromTheirOwnListsEveryEntryInTurn) {
  makeTask();
  std::set<std::string> cheers, clicks;
  // 60 rounds leave ample room for all three cheer-ups and both clicks to turn up. Each round
  // records exactly two events, the cheer-up first because it is called first. Comparing whole
  // sets catches a missing entry as well as one from the wrong list.
  for (int i = 0; i < 60; ++i) {
    sounds.events.clear();
    TaskFeedback::cheerUpAlone(e);
    TaskFeedback::click(e);
    ASSERT_EQ(sounds.events.size(), 2u);
    cheers.insert(sounds.events[0]);
    clicks.insert(sounds.events[1]);
  }
  EXPECT_EQ(cheers, (std::set<std::string>{"shot audio/great", "shot audio/perfect", "shot audio/awesome"}));
  EXPECT_EQ(clicks, (std::set<std::string>{"shot audio/click1", "shot audio/click2"}));
}

TEST_F(SoundTest, EmptyListsPlayNothingAndAMissingTaskObjectIsLoggedNotFatal) {
  // makeTask is not called here, so one call meets both the empty lists and the missing task
  // object.
  sm.arrayOfCheerUps.clear();
  sm.arrayRandomSounds.clear();
  TaskFeedback::full(e);
  TaskFeedback::click(e);
  EXPECT_TRUE(sounds.events.empty());
  EXPECT_TRUE(e.log().contains("missing in the scene: \"task\""));
}

// ---- Music keeper --------------------------------------------------------------------------------

struct MusicKeeperTest : KitFixture {
  // The music starts by itself when the object wakes, so every load of this scene briefly brings a
  // second player.
  static nlohmann::json menu() {
    return nlohmann::json::parse(R"({"objects": [
      {"name": "BgSound", "audio": {"clip": "audio/music", "loop": true, "playOnAwake": true},
       "components": [{"type": "BgSoundController"}]},
      {"name": "title"}]})");
  }
  static nlohmann::json other() { return nlohmann::json::parse(R"({"objects": [{"name": "card"}]})"); }
  // Leaves out objects already marked as destroyed, which the engine may still list.
  std::vector<GameObject*> keepers() {
    std::vector<GameObject*> out;
    for (GameObject* o : e.allObjects())
      if (o->name == "BgSound" && !o->destroyed()) out.push_back(o);
    return out;
  }
  void enter(const nlohmann::json& scene) {
    // A failed assertion in a helper leaves only the helper; the calling test goes on.
    ASSERT_TRUE(e.enterSceneJson(scene, "fixture"));
    frames(1);
  }
};

TEST_F(MusicKeeperTest, MusicObjectSurvivesLoadsAndTheMenuCopyRemovesItselfWithoutRestartingTheMusic) {
  enter(menu());
  ASSERT_EQ(keepers().size(), 1u);
  GameObject* first = keepers()[0];
  AudioSource* music = first->getComponent<AudioSource>();
  EXPECT_EQ(BgSoundController::instance, first->getComponent<BgSoundController>());
  seconds(1);
  enter(other());
  ASSERT_EQ(keepers(), (std::vector<GameObject*>{first}));
  EXPECT_EQ(e.find("title"), nullptr);

  const float before = music->time();
  // From here only the second menu load is recorded. The play and stop expected below belong to
  // the copy, which starts on waking and is then silenced; the first object adds no event because
  // it never stops.
  sounds.events.clear();
  enter(menu());
  EXPECT_EQ(keepers(), (std::vector<GameObject*>{first})) << "one music object after loading the menu again";
  EXPECT_TRUE(music->isPlaying());
  EXPECT_GT(music->time(), before) << "not restarted";
  EXPECT_EQ(sounds.events, (Events{"play audio/music", "stop audio/music"})) << "the copy is silenced at once";
  EXPECT_EQ(BgSoundController::instance, first->getComponent<BgSoundController>());

  enter(menu());
  EXPECT_EQ(keepers().size(), 1u);
}

TEST_F(MusicKeeperTest, InstanceClearsWhenItsObjectIsDestroyed) {
  enter(menu());
  e.destroy(*keepers()[0]);
  // Cleared at once, without waiting for a frame. A pointer left behind would make the next menu's
  // music object take itself for a copy and remove itself.
  EXPECT_EQ(BgSoundController::instance, nullptr);
  enter(menu());
  EXPECT_EQ(keepers().size(), 1u);
  EXPECT_NE(BgSoundController::instance, nullptr);
}

// ---- Sound utility -------------------------------------------------------------------------------

struct SoundControllerTest : KitFixture {};

// Inst creates the controller when first asked and returns the same one after that, even when a
// scene load comes between. It finds the source to play by the name of its object.
TEST_F(SoundControllerTest, PlaysUnlessPlayingStopsIfPlayingAndOutlivesSceneLoads) {
  SoundController& c = SoundController::Inst(e);
  EXPECT_EQ(&c, &SoundController::Inst(e));
  AudioSource& horn = e.createObject("horn").addComponent<AudioSource>();
  horn.clip = e.resources().clip("audio/music");
  c.SoundPlaying("horn");
  seconds(0.5f);
  c.SoundPlaying("horn");
  EXPECT_GT(horn.time(), 0.4f) << "already playing: not restarted";
  c.SoundStop("horn");
  EXPECT_FALSE(horn.isPlaying());
  // Nothing is playing any more, so this second stop must leave no event; the list below holds one
  // play and one stop for two calls of each.
  c.SoundStop("horn");
  EXPECT_EQ(sounds.events, (Events{"play audio/music", "stop audio/music"}));
  ASSERT_TRUE(e.enterSceneJson(nlohmann::json::parse(R"({"objects": []})"), "empty"));
  EXPECT_EQ(&c, &SoundController::Inst(e));
}

}  // namespace
