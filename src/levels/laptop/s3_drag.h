#pragma once
// The screen scene's drag for the edge tool, the plier and the screwdriver. The edge tool and the plier
// are dropped the moment they enter their area; the screwdriver has no area: while it is held its tip
// "col" is a trigger and the screw detectors do the work.
#include "kit/DragBase.h"
#include "core/GameManager.h"
#include "kit/Inside.h"
#include "levels/laptop/Played.h"
#include "platform/Part.h"
#include "platform/Physics.h"

class s3_Screen;

class s3_drag : public kit::DragBase {
  ENG_COMPONENT(s3_drag)
 protected:
  void onPress() override;
  void onDragFrame() override;
  void onRelease() override;

 private:
  eng::GameObject* driverHint() const { return screwHints.played()[GameManager::Instance().toolCount]; }
  void setJawOrder(int order);
  void dropChip();
  void dropPlier();

  eng::Part<s3_Screen> controller{this, "s3_Screen"};
  eng::Part<eng::GameObject> edgeTool{this, "chip"};
  eng::Part<eng::GameObject> edgeHint{this, "chip_pointer"};
  eng::Part<eng::GameObject> plier{this, "item1"};
  eng::Part<eng::GameObject> driver{this, "item2"};
  eng::Part<eng::BoxCollider> tip{this, "col"};
  // Each device body holds its own glass and plier hint.
  PerDevice<kit::Inside<eng::GameObject>> screen{{this, "laptop", "screen"}, {this, "tablet", "screen"}};
  PerDevice<kit::Inside<eng::GameObject>> plierHint{{this, "laptop", "arrw1"}, {this, "tablet", "arrw1"}};
  PerDevice<eng::Parts<eng::GameObject>> screwHints{{this, "arrw_", 1, 4}, {this, "pointer_", 1, 4}};
};
