#pragma once
// Sprite renderer: an image by resource path ("s1_Laptop/bg1" -> assets/sprites/s1_Laptop/bg1.png),
// tinted by a colour with alpha. Sprites are drawn centred on their object, one world unit per
// Resources::kPixelsPerUnit pixels. A sliced sprite is drawn at `size` (world units) instead, keeping its
// corners (the loading bars grow by size). It doubles as the toolkit sprite: `frames` names the
// resource paths of its collection, chosen by frame number or by name.
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/DrawHandle.h"
#include "platform/Math.h"

namespace eng {

enum class DrawMode { Simple, Sliced };

class SpriteRenderer final : public Component {
  ENG_COMPONENT(SpriteRenderer)
 public:
  std::string sprite;  // resource path, "" draws nothing
  Color color = kWhite;
  int sortingOrder = 0;
  bool flipX = false;
  bool flipY = false;
  DrawMode drawMode = DrawMode::Simple;
  Vec2 size{0.f};  // world units, used when sliced
  std::vector<std::string> frames;
  mutable DrawHandle drawn;  // the back end's

  void setSprite(std::string path) { sprite = std::move(path); }
  // Size of the image in world units (0 when it cannot be read).
  Vec2 nativeSize() const;
  // Size as drawn before the transform: `size` when sliced, else the native size.
  Vec2 drawnSize() const;
  // Frame number of a name in `frames` (a full path, or the last path segment); -1 if absent.
  int frameId(std::string_view name) const;
  void setFrame(int id);
  // Shows the sprite named `name` from the folder of the current sprite.
  void setSpriteByName(std::string_view name);
};

}  // namespace eng
