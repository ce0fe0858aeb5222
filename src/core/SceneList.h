#pragma once
// Scene indices of the build list (assets/scenes/build.json). Scenes are loaded by index.
#include <string>
#include <vector>

namespace scenes {
inline constexpr int kMainMenu = 0;
inline constexpr int kSelection = 1;
inline constexpr int kCleaning = 2;     // s1_Laptop, first scene of levels 1 and 2
inline constexpr int kScreen = 3;       // s3_Screen, second scene of the laptop
inline constexpr int kChips = 4;        // s4_Chips, third scene of levels 1 and 2
inline constexpr int kBattery = 5;      // s2_Battery, second scene of the tablet
inline constexpr int kBrokenScreen = 6; // s5_Broken, last scene of levels 1 and 2
inline constexpr int kCamera = 7;
inline constexpr int kFridge = 8;
inline constexpr int kTV = 9;
inline constexpr int kFinal = 10;       // s7_Final; no step loads it
inline constexpr int kLoading = 11;
inline constexpr int kProtector = 12;   // s6_Protector; no step loads it
inline constexpr int kCount = 13;

// The devices a scene file's "devices" list may name: the repairs it is played for. A repair scene
// names at least one; the menu, the selection, the final and the loading screens name none.
inline const std::vector<std::string>& devices() {
  static const std::vector<std::string> names = {"laptop", "tablet", "tv", "fridge", "camera"};
  return names;
}

// The scenes that finish a level: the broken screen (levels 1 and 2), the TV, the fridge, the camera.
constexpr bool endsALevel(int index) {
  return index == kBrokenScreen || index == kTV || index == kFridge || index == kCamera;
}
}  // namespace scenes
