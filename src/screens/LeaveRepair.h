#pragma once
// The way out of a repair. The back key opens a small "Leave this repair?" box over the scene, in the
// style of the menu's quit dialog: Yes goes back to the level selection through the loading screen
// (the repair starts over next time, unless its end has been reached; the open levels stay open), No
// goes back to play. While the box
// is up the scene underneath stands still (its game time is paused), a shade takes every touch, and a
// tool held in the finger is let go. Its middle button opens the settings panel over it. The box is a piece (scenes/pieces/leave_box.json) that every
// repair scene file takes in.
#include "platform/Component.h"
#include "platform/Part.h"
#include "platform/UI.h"

class LeaveRepair : public eng::Component {
  ENG_COMPONENT(LeaveRepair)
 public:
  static constexpr const char* kObject = "leaveRepair";  // carries the component
  static constexpr const char* kBox = "leaveBox";        // the box, inactive while closed

  bool isOpen() const;
  // The level's end has been reached (its unlock is written): from now on the box says nothing is
  // lost. Does nothing in a scene without the box.
  static void levelFinished(eng::Engine& e);
  // The message's texts (keys of the language tables): before the level's end (the piece's), and once
  // it is reached.
  static constexpr const char* kBefore = "leave.message";
  static constexpr const char* kAfter = "leave.finished";

  void awake() override;
  void update() override;
  void onDestroy() override;

  void BtnYes();
  void BtnNo();
  void BtnSettings();  // opens the settings panel over the box

 private:
  void open();
  void close();

  eng::Part<eng::GameObject> box_{this, kBox};
  eng::Part<eng::Text> message_{this, "leaveMessage"};
  float timeScale_ = 1.f;  // the scene's, while the box holds it at 0
};
