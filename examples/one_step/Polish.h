#pragma once
// The smallest repair scene: a cloth slides in, the player rubs it over the stain on a screen, the
// stain goes and the "next" arrow comes. docs/adding-a-scene.md walks through it.
#include "kit/Steps.h"
#include "kit/Tool.h"
#include "platform/Component.h"
#include "platform/Part.h"

class polish_drag;

class Polish : public eng::Component {
  ENG_COMPONENT(Polish)
 public:
  void start() override;
  void offerCloth();
  void stainGone();  // the cloth's drag calls it
  void next();

 private:
  kit::Steps steps{*this};
  kit::Tool<polish_drag> cloth{this, "cloth"};
};
