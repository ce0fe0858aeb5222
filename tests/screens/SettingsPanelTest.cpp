// The settings panel of the main menu: its switches flip their preference (absent reads on) and the
// mixer follows at once; it closes with its own button and with the back key, which opens the quit
// box only once the panel is closed; vibration pulses when a task is done and at a level's end, and
// never while switched off. The language button goes through every language, the texts on screen
// with it, and the last one picked is the next start's.
#include <gtest/gtest.h>

#include "core/AppConstants.h"
#include "core/Languages.h"
#include "core/SceneList.h"
#include "core/Settings.h"
#include "core/TaskFeedback.h"
#include "kit/SceneEnd.h"
#include "platform/Services.h"
#include "platform/Sprite.h"
#include "platform/UI.h"
#include "screens/ScreensFixture.h"
#include "screens/SettingsPanel.h"

using namespace screenstest;

namespace {

struct SettingsPanelTest : ::testing::Test {
  SharedData data;
  std::unique_ptr<Launch> run;

  void SetUp() override {
    {
      Launch first(data.config());
      first.e().prefs().setInt(AppConstants::PRIVACY, 2);  // the privacy notice was accepted before
    }
    run = std::make_unique<Launch>(data.config());
    ASSERT_TRUE(run->game.start(scenes::kMainMenu));
    run->seconds(1.5);
  }
  bool open() { return run->active(SettingsPanel::kBox); }
  // A tap, and the rest of the button's pulse before it takes the next one.
  bool tap(const std::string& name) { return run->tap(name) && run->game.wait(0.3); }
  std::string look(const std::string& toggle) { return run->any(toggle)->getComponent<eng::SpriteRenderer>()->sprite; }
};

TEST_F(SettingsPanelTest, EachSwitchFlipsItsPreferenceAndTheMixerFollowsAtOnce) {
  ASSERT_TRUE(run->tap("settings"));
  ASSERT_TRUE(open());
  struct Case {
    const char* toggle;
    const char* key;
    eng::AudioMix off;  // the mixer with this switch alone off
  };
  const Case cases[] = {
      {"musicToggle", AppConstants::MUSIC, {.music = false, .sound = true}},
      {"soundToggle", AppConstants::SOUND, {.music = true, .sound = false}},
      {"vibrationToggle", AppConstants::VIBRATION, {.music = true, .sound = true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.toggle);
    EXPECT_FALSE(run->e().prefs().hasKey(c.key)) << "a fresh store has no switch";
    EXPECT_EQ(look(c.toggle), "ui/switch_on") << "absent reads on";
    ASSERT_TRUE(tap(c.toggle));
    EXPECT_EQ(run->prefs(c.key), 0);
    EXPECT_EQ(look(c.toggle), "ui/switch_off");
    EXPECT_EQ(run->e().audioMix(), c.off);
    ASSERT_TRUE(tap(c.toggle));
    EXPECT_EQ(run->prefs(c.key), 1);
    EXPECT_EQ(look(c.toggle), "ui/switch_on");
    EXPECT_EQ(run->e().audioMix(), eng::AudioMix{});
  }
}

TEST_F(SettingsPanelTest, SwitchesOffAtLaunchHoldFromTheFirstSound) {
  run->e().prefs().setInt(AppConstants::MUSIC, 0);
  run->e().prefs().setInt(AppConstants::SOUND, 0);
  run.reset();
  Launch again(data.config());
  EXPECT_EQ(again.e().audioMix(), (eng::AudioMix{.music = false, .sound = false})) << "before any scene";
  ASSERT_TRUE(again.game.start(scenes::kMainMenu));
  again.seconds(1.5);
  ASSERT_TRUE(again.tap("settings"));
  EXPECT_EQ(again.any("musicToggle")->getComponent<eng::SpriteRenderer>()->sprite, "ui/switch_off");
  EXPECT_EQ(again.any("soundToggle")->getComponent<eng::SpriteRenderer>()->sprite, "ui/switch_off");
}

TEST_F(SettingsPanelTest, ItsButtonAndTheBackKeyCloseItAndOnlyThenDoesBackOfferToQuit) {
  ASSERT_TRUE(run->tap("settings"));
  ASSERT_TRUE(open());
  ASSERT_TRUE(run->tap("Play"));  // under the shade: nothing happens
  EXPECT_EQ(run->scene(), scenes::kMainMenu);
  ASSERT_TRUE(tap(SettingsPanel::kClose));
  EXPECT_FALSE(open());

  ASSERT_TRUE(tap("settings"));
  ASSERT_TRUE(open());
  run->back();
  run->frames(2);
  EXPECT_FALSE(open());
  EXPECT_FALSE(run->active("exitBox")) << "that back key only closed the panel";
  run->back();
  run->frames(2);
  EXPECT_TRUE(run->active("exitBox"));
}

TEST_F(SettingsPanelTest, VibrationPulsesForATaskAndALevelsEndUnlessSwitchedOff) {
  eng::Engine& e = run->e();
  const auto& pulses = e.services().vibrations();
  TaskFeedback::particlesAlone(e);
  ASSERT_EQ(pulses.size(), 1u);
  EXPECT_EQ(pulses.back(), Settings::kTaskPulseMs);

  Settings::set(e, Settings::Switch::Vibration, false);
  TaskFeedback::full(e);
  EXPECT_EQ(pulses.size(), 1u) << "switched off: no pulse";
  Settings::set(e, Settings::Switch::Vibration, true);

  // The end of the TV, a level's last scene, and of the cleaning scene, which is not.
  ASSERT_TRUE(run->game.start(scenes::kTV));
  kit::playStars(e);
  ASSERT_EQ(pulses.size(), 2u);
  EXPECT_EQ(pulses.back(), Settings::kLevelPulseMs);
  ASSERT_TRUE(run->game.start(scenes::kCleaning));
  kit::playStars(e);
  EXPECT_EQ(pulses.size(), 2u);
}

TEST_F(SettingsPanelTest, TheLanguageButtonGoesThroughEveryLanguageAndTheChoiceIsKept) {
  ASSERT_TRUE(run->tap("settings"));
  auto words = [&](const char* name) { return run->any(name)->getComponent<eng::Text>()->text; };
  EXPECT_EQ(words("languageChoiceName"), "English");
  EXPECT_EQ(words("settingsTitle"), "Settings");
  const struct {
    const char* name;  // on the button
    const char* title;
    const char* code;
  } road[] = {{"Deutsch", "Einstellungen", "de"},      {"Español", "Ajustes", "es"},
              {"Français", "Réglages", "fr"},          {"Italiano", "Impostazioni", "it"},
              {"Português (Brasil)", "Configurações", "pt-BR"}, {"English", "Settings", "en"},
              {"Deutsch", "Einstellungen", "de"}};
  for (const auto& step : road) {
    ASSERT_TRUE(tap("languageChoice"));
    EXPECT_EQ(words("languageChoiceName"), step.name);
    EXPECT_EQ(words("settingsTitle"), step.title) << "the panel's own words at once";
    EXPECT_EQ(run->e().prefs().getString(game::kLanguagePref), step.code);
  }
  EXPECT_EQ(words("privacyTitle"), "Datenschutz") << "and the menu's beneath it";
  Launch next(data.config());
  ASSERT_TRUE(next.game.start(scenes::kMainMenu));
  EXPECT_EQ(game::chooseLanguage(game::Languages::of(next.e().resources().root()), next.e(), "", {"fr-FR"})->code, "de");
}

}  // namespace
