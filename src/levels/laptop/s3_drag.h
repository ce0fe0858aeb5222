#pragma once
// The screen scene's drag for the edge tool, the plier and the screwdriver. The edge tool and the plier
// are dropped the moment they enter their area; the screwdriver has no area: while it is held its tip
// "col" is a trigger and the screw detectors do the work.
#include "kit/DragBase.h"
#include "kit/Inside.h"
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
  eng::GameObject* driverHint() const;
  // The glass and the plier's hint of the device played.
  eng::GameObject* screen() const;
  eng::GameObject* plierHint() const;
  void setJawOrder(int order);
  void dropChip();
  void dropPlier();

  eng::Part<s3_Screen> controller{this, "s3_Screen"};
  eng::Part<eng::GameObject> edgeTool{this, "chip"};
  eng::Part<eng::GameObject> edgeHint{this, "chip_pointer"};
  eng::Part<eng::GameObject> plier{this, "item1"};
  eng::Part<eng::GameObject> driver{this, "item2"};
  eng::Part<eng::BoxCollider> tip{this, "col"};
  kit::Inside<eng::GameObject> laptopScreen{this, "laptop", "screen"};
  kit::Inside<eng::GameObject> tabletScreen{this, "tablet", "screen"};
  kit::Inside<eng::GameObject> laptopPlierHint{this, "laptop", "arrw1"};
  kit::Inside<eng::GameObject> tabletPlierHint{this, "tablet", "arrw1"};
  eng::Parts<eng::GameObject> laptopScrewHints{this, "arrw_", 1, 4};
  eng::Parts<eng::GameObject> tabletScrewHints{this, "pointer_", 1, 4};
};
