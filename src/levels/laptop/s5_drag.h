#pragma once
// The drag component of the broken-screen scene: the screen tool fits the new screen when it reaches
// the device, the glue tool arms the glue point due next (the detector does the glueing), a loose screw
// drops into its slot, and the screwdriver arms nothing itself (its tip's detector drives the screw).
#include "core/GameManager.h"
#include "kit/DragBase.h"
#include "levels/laptop/Played.h"
#include "platform/Part.h"

class s5_Broken;

class s5_drag : public kit::DragBase {
  ENG_COMPONENT(s5_drag)
 protected:
  void onPress() override;
  void onDragFrame() override;
  void onRelease() override;
  bool keepsMovedFlag() const override { return false; }

 private:
  // The loose screw carried (1 to 4), or 0.
  int screwNumber() const;
  eng::GameObject* glueHint() const { return glueHints.played()[GameManager::Instance().toolCount]; }
  eng::GameObject* screwHint() const { return screwHints[dueScrew()]; }
  static int dueScrew();
  // The first child's sprite (the screen tool's suction arm).
  void setChildOrder(int order);
  void fitScreen();
  void placeScrew(int n);

  eng::Part<s5_Broken> controller{this, "s5_Broken"};
  eng::Part<eng::GameObject> screenTool{this, "item1"};
  eng::Part<eng::GameObject> glueTool{this, "item2"};
  eng::Part<eng::GameObject> driver{this, "item3"};
  eng::Part<eng::GameObject> screen{this, "screen"};
  PerDevice<eng::Part<eng::GameObject>> body{{this, "laptop"}, {this, "tablet"}};
  eng::Part<eng::GameObject> screenHint{this, "arrw1"};
  PerDevice<eng::Parts<eng::GameObject>> glueHints{{this, "arrw_", 1, 4}, {this, "pointer", 1, 4}};
  eng::Parts<eng::GameObject> screwHints{this, "pointer_", 1, 4};
  eng::Parts<eng::GameObject> screws{this, "screw", 1, 4};
  eng::Parts<eng::GameObject> screwSlots{this, "screw", 1, 4, "a"};
};
