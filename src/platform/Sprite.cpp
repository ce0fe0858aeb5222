/*
 * Registers the sprite renderer's fields for reading from data, and works out its size and which
 * image it shows. A name is first sought in `frames` by frameId(); if absent there, it is joined
 * to the current sprite's folder.
 */
#include "platform/Sprite.h"

#include "platform/Engine.h"
#include "platform/Fields.h"

namespace eng {

template <>
struct FieldTraits<DrawMode> {
  static void read(DrawMode& out, const nlohmann::json& j, FieldReader&) {
    if (j == "simple") out = DrawMode::Simple;
    else if (j == "sliced") out = DrawMode::Sliced;
    else fieldError("expected \"simple\" or \"sliced\"");
  }
};

ENG_REFLECT(SpriteRenderer) {
  r.field("sprite", &SpriteRenderer::sprite);
  r.field("color", &SpriteRenderer::color);
  r.field("sortingOrder", &SpriteRenderer::sortingOrder);
  r.field("flipX", &SpriteRenderer::flipX);
  r.field("flipY", &SpriteRenderer::flipY);
  r.field("drawMode", &SpriteRenderer::drawMode);
  r.field("size", &SpriteRenderer::size);
  r.field("frames", &SpriteRenderer::frames);
}

Vec2 SpriteRenderer::nativeSize() const {
  if (sprite.empty()) return Vec2(0.f);
  return engine().resources().imagePixels(sprite) / Resources::kPixelsPerUnit;
}

Vec2 SpriteRenderer::drawnSize() const { return drawMode == DrawMode::Sliced ? size : nativeSize(); }

int SpriteRenderer::frameId(std::string_view name) const {
  if (name.empty()) return -1;
  for (std::size_t i = 0; i < frames.size(); ++i) {
    const std::string& f = frames[i];
    // Both "s1_Laptop/bg1" and plain "bg1" match the frame "s1_Laptop/bg1"; with duplicate last
    // segments the lowest index wins.
    const auto slash = f.rfind('/');
    const std::string_view last = slash == std::string::npos ? std::string_view(f) : std::string_view(f).substr(slash + 1);
    if (f == name || last == name) return static_cast<int>(i);
  }
  return -1;
}

void SpriteRenderer::setFrame(int id) {
  // An id out of range, including the -1 of a failed lookup, leaves the sprite as it was.
  if (id >= 0 && id < static_cast<int>(frames.size())) sprite = frames[static_cast<std::size_t>(id)];
}

void SpriteRenderer::setSpriteByName(std::string_view name) {
  if (const int id = frameId(name); id >= 0) {
    setFrame(id);
    return;
  }
  // With "s1_Laptop/bg1" showing, "bg2" gives "s1_Laptop/bg2"; without a slash the name replaces
  // the whole path. Whether such an image exists is not checked here.
  const auto slash = sprite.rfind('/');
  sprite = slash == std::string::npos ? std::string(name) : sprite.substr(0, slash + 1) + std::string(name);
}

}  // namespace eng
