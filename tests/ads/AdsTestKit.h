#pragma once
// A headless engine with the simulated ads installed, and the few moves the ad tests make.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "ads/AdsComponents.h"
#include "ads/MobAdsNetwork.h"
#include "platform/Engine.h"
#include "platform/ads/SimulatedAds.h"

class AdsTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.f / 60;

  AdsTest() {
    e.setAds(sim);
    registerAdsComponents(e.registry());
  }

  void frames(int n) {
    for (int i = 0; i < n; ++i) e.frame(kFrame);
  }
  // At least `s` seconds of frames.
  void seconds(double s) { frames(static_cast<int>(std::ceil(s * 60)) + 1); }

  // A scene holding the ad manager with these fields; returns the live manager.
  MobAdsNetwork& enterManagerScene(nlohmann::json fields = nlohmann::json::object(), int index = 0) {
    fields["type"] = "MobAdsNetwork";
    nlohmann::json scene = {{"objects", {{{"name", "AdsManager"}, {"components", {fields}}}}}};
    std::string error;
    EXPECT_TRUE(e.enterSceneJson(scene, "ads test", index, &error)) << error;
    return *MobAdsNetwork::instance;
  }
  // The manager with only the formats a test names switched on.
  MobAdsNetwork& managerWith(std::vector<std::string> formats, nlohmann::json fields = nlohmann::json::object()) {
    for (const char* f : {"bannerUsed", "customBannerUsed", "intersitialUsed", "rewardedAdUsed",
                          "rewardedInterstitialUsed", "appOpenAdUsed", "nativeAdUsed"})
      fields[f] = std::find(formats.begin(), formats.end(), f) != formats.end();
    return enterManagerScene(fields);
  }

  void setOffline(bool off) {
    e.services().reachability = off ? eng::Reachability::NotReachable : eng::Reachability::ViaLocalAreaNetwork;
  }

  // A finger down and up at a screen pixel, one frame each.
  void tapScreen(eng::Vec2 pixel) {
    e.input().setPointer(pixel, true);
    e.frame(kFrame);
    e.input().setPointer(pixel, false);
    e.frame(kFrame);
  }
  eng::Vec2 screenOf(eng::Vec2 world) { return e.camera().worldToScreen(eng::Vec3(world, 0.f), e.screen()); }
  void tapWorld(eng::Vec2 world) { tapScreen(screenOf(world)); }
  void tapClose() {
    auto at = sim->closeButtonScreenPosition();
    ASSERT_TRUE(at.has_value()) << "no close button on screen";
    tapScreen(*at);
  }

  bool logged(const std::string& line) { return e.log().contains(line); }
  int loggedCount(const std::string& line) { return e.log().count(line); }

  // Interstitial units requested, in order.
  std::vector<std::string> loadsOf(eng::AdFormat f) const {
    std::vector<std::string> out;
    for (const auto& r : sim->loads())
      if (r.format == f) out.push_back(r.adUnitId);
    return out;
  }
  bool bannerVisible(const std::string& name) const {
    for (eng::GameObject* o : sim->visibleBanners())
      if (o->name == name) return true;
    return false;
  }

  eng::Engine e{{}};
  std::shared_ptr<eng::SimulatedAds> sim = eng::makeSimulatedAds(e, "fill");
};
