#pragma once
// The game state shared by every scene: the chosen level and the flags and counters that a scene
// controller, its drag components and its detectors pass to each other. One per process, created on
// first use; scene loads never touch it.

class GameManager {
 public:
  static GameManager& Instance();
  // Tests start from a fresh state; the game itself never calls this.
  static void resetInstance();

  int selectionCheck = 0;  // 1 laptop, 2 tablet, 3 TV, 4 fridge, 5 camera; 0 after a reset
  bool towel = false;      // a two-stage drag tool aims at its first target
  int toolCount = 0;       // which screw, hint or part of the running scene is next
  bool smokeCheck = false; // soldering smoke may start with the next contact
  int gun2Count = 0;       // TV: chip or IC being soldered (4 when all are done)
  bool arrwCheck = false;  // TV: the iron shows the "arrw_" hints (else "pointer")
  bool compressorCheck = false;  // fridge: the compressor is still to be taken out
  // Camera: whether a tool is on its first or its second use.
  bool screwDriverCheck = false;
  bool circutCheck = false;
  bool lenseCheck = false;
  bool camScrews = false;
  bool tubeCheck = false;
  bool batteryCheck = false;

  // What the final screen's home and replay buttons clear.
  void resetForFinalScreen();
  // What the camera level's home and replay buttons clear: the above plus every TV, fridge and
  // camera flag.
  void resetForCameraLevel();

 private:
  GameManager() = default;
};
