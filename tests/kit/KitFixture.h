#pragma once
// A headless engine with the game's types registered and a finger that works in world units.
#include <gtest/gtest.h>

#include "app/registry/GameRegistry.h"
#include "core/GameManager.h"
#include "core/Random.h"
#include "platform/Audio.h"
#include "platform/Engine.h"
#include "platform/Physics.h"
#include "platform/Sprite.h"

namespace kittest {

inline eng::EngineConfig assetsConfig() {
  eng::EngineConfig cfg;
  cfg.assets = REPAIRSHOP_SOURCE_ASSETS;
  return cfg;
}

// Every sound the engine sends to a device, in order: "play <clip>", "stop <clip>", "shot <clip>".
struct SoundLog : eng::AudioOutput {
  std::vector<std::string> events;
  void play(const eng::AudioSource& s) override { events.push_back("play " + s.clip.path); }
  void stop(const eng::AudioSource& s) override { events.push_back("stop " + s.clip.path); }
  void playOneShot(const eng::AudioSource&, const eng::AudioClip& c, float) override {
    events.push_back("shot " + c.path);
  }
  void setVolume(const eng::AudioSource&) override {}
  void forget(const eng::AudioSource&) override {}
  int shots() const {
    int n = 0;
    for (const auto& ev : events) n += ev.rfind("shot ", 0) == 0;
    return n;
  }
};

struct KitFixture : ::testing::Test {
  SoundLog sounds;
  eng::Engine e{assetsConfig()};

  KitFixture() {
    e.setAudioOutput(&sounds);
    registerGameComponents(e.registry());
    GameManager::resetInstance();
    game::reseed(7);
  }

  // Each frame the back end delivers the finger as it is now.
  void frames(int n) {
    for (int i = 0; i < n; ++i) {
      e.input().setPointer(e.camera().worldToScreen(eng::Vec3(fingerAt_, 0.f), e.screen()), fingerDown_);
      e.frame(frameSeconds);
    }
  }
  void seconds(float s) { frames(static_cast<int>(s / frameSeconds + 0.5f)); }
  float frameSeconds = 1.f / 60;

  // The finger at a world point, down or up, for the next frame.
  void finger(eng::Vec2 world, bool down) {
    fingerAt_ = world;
    fingerDown_ = down;
  }
  void press(eng::Vec2 w) {
    finger(w, true);
    frames(1);
  }
  void hold(eng::Vec2 w, int n = 1) {
    finger(w, true);
    frames(n);
  }
  void release(eng::Vec2 w) {
    finger(w, false);
    frames(1);
  }
  void tap(eng::Vec2 w) {
    press(w);
    release(w);
  }

  // An object with a box collider of the given size (and an optional rigid body).
  eng::GameObject& box(const std::string& name, eng::Vec3 at, eng::Vec2 size = {1, 1},
                       eng::Transform* parent = nullptr) {
    eng::GameObject& o = e.createObject(name, parent);
    o.transform.localPosition = at;
    auto& c = o.addComponent<eng::BoxCollider>();
    c.size = eng::Vec3(size, 0.2f);
    return o;
  }
  eng::SpriteRenderer& sprite(eng::GameObject& o, eng::Color c = eng::kWhite) {
    auto& s = o.addComponent<eng::SpriteRenderer>();
    s.color = c;
    return s;
  }
  eng::GameObject& spriteObject(const std::string& name, eng::Color c = eng::kWhite) {
    eng::GameObject& o = e.createObject(name);
    sprite(o, c);
    return o;
  }
  eng::Vec2 fingerAt_{0.f};
  bool fingerDown_ = false;

  float alphaOf(const std::string& name) const {
    return e.findIncludingInactive(name)->getComponent<eng::SpriteRenderer>()->color.a;
  }
};

}  // namespace kittest
