/*
 * Turns a scene's sprites, particles, sliders, texts and raw images into vertices, indices and
 * texture batches, and gives them to SDL in a separate step. prepare() aims at the camera, gathers
 * and sorts the components, asks for the images that show, then lets the draw methods append quads
 * to frame_, and says whether the result differs from the last submitted frame. submit() draws
 * frame_ and swaps it into last_ for that comparison, so each submit needs a prepare before it.
 * imagesInUse() runs only the gathering half and needs no renderer.
 */
#include "platform/sdl/Painter.h"

#include "platform/TextMetrics.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/Particles.h"
#include "platform/Resources.h"
#include "platform/Sprite.h"
#include "platform/TextMetrics.h"
#include "platform/UI.h"

namespace eng {

namespace {

// Out-of-range channels are clamped, since a float beyond Uint8 has no defined conversion. Adding
// 0.5 before the cut rounds to nearest: 0.5 gives 127.5 + 0.5 = 128, and 1 gives 255.5, cut to
// 255.
SDL_Color toColor(Color c) {
  auto channel = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
  return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

constexpr float kPpu = Resources::kPixelsPerUnit;

}  // namespace

// Holds the address of each drawn type's TypeInfo, so that collect() tells components apart by
// comparing pointers. The match is exact: a component whose type() returns another TypeInfo is not
// drawn.
Painter::DrawnTypes::DrawnTypes()
    : sprite(&SpriteRenderer::staticType()),
      particles(&ParticleSystem::staticType()),
      slider(&Slider::staticType()),
      text(&Text::staticType()),
      rawImage(&RawImage::staticType()) {}

// The renderer is used in submit() alone, which is why imagesInUse() can pass null.
Painter::Painter(SDL_Renderer* renderer, Textures& textures) : renderer_(renderer), textures_(textures) {}

// Copies what toPixels() computes with, so it must run before anything is placed or judged
// visible. The camera's world size is divided by later and must not be zero.
void Painter::aim(Engine& engine, const SDL_Rect& view, const SDL_Rect& picture) {
  const Camera& cam = engine.camera();
  view_ = view;
  picture_ = picture;
  camera_ = Vec2(cam.position);
  world_ = {cam.worldWidth(), cam.worldHeight()};
}

// True when the frame differs from the last one submitted; on false the picture already drawn is
// still right. It can be called again without a submit, as it starts the frame afresh.
bool Painter::prepare(Engine& engine, const SDL_Rect& view, const SDL_Rect& picture) {
  aim(engine, view, picture);
  quads_ = 0;
  frame_.vertices.clear();
  frame_.indices.clear();
  frame_.batches.clear();
  batchStart_ = 0;
  batchTexture_ = nullptr;
  batchBlend_ = SDL_BLENDMODE_BLEND;
  // Screen pixels per image pixel. With a view 720 high over 10 world units and 100 image pixels
  // to the unit, it is 720 / 10 / 100 = 0.72.
  textures_.showAt(static_cast<float>(view.h) / world_.y / kPpu);

  collect(engine, items_, objects_);
  markShowing(items_);
  imagesToLoad();
  textures_.keepPendingOnly(wanted_);
  if (!wanted_.empty()) textures_.prefetch(wanted_);  // a new scene's images decode side by side
  textures_.uploadReady();  // what decoded since the last frame becomes a texture, its pixels freed
  // The items are in painting order, so later quads cover earlier ones. Only the sprite needs the
  // mark passed on; the other kinds test for themselves what they can skip.
  for (const Item& it : items_) {
    switch (it.kind) {
      case Kind::Sprite: drawSprite(static_cast<const SpriteRenderer&>(*it.component), it.world, it.shows); break;
      case Kind::Particles: drawParticles(static_cast<const ParticleSystem&>(*it.component)); break;
      case Kind::Slider: drawSlider(static_cast<const Slider&>(*it.component), it.world); break;
      case Kind::Text: drawText(static_cast<const Text&>(*it.component), it.world); break;
      case Kind::RawImage: drawRawImage(static_cast<const RawImage&>(*it.component), it.world); break;
    }
  }
  // Closes the last batch; without it the final run of quads would have vertices but never be
  // drawn.
  flush();
  textures_.endFrame();
  frame_.view = view;
  frame_.picture = picture;
  // Read after the drawing above, which may itself write textures. A texture rewritten in place
  // leaves every vertex and batch equal, so this count is what reveals the change.
  frame_.textureWrites = textures_.writes();
  return !frame_.sameAs(last_);
}

// Compares exactly, with no tolerance, and runs the cheap tests before the vertices. A frame
// counts as a match only if it was submitted. Passing both ends of both vertex lists makes lists
// of different lengths unequal.
bool Painter::Frame::sameAs(const Frame& o) const {
  auto same = [](const SDL_Rect& a, const SDL_Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; };
  auto sameVertex = [](const SDL_Vertex& a, const SDL_Vertex& b) {
    return a.position.x == b.position.x && a.position.y == b.position.y && a.tex_coord.x == b.tex_coord.x &&
           a.tex_coord.y == b.tex_coord.y && a.color.r == b.color.r && a.color.g == b.color.g &&
           a.color.b == b.color.b && a.color.a == b.color.a;
  };
  return o.drawn && textureWrites == o.textureWrites && same(view, o.view) && same(picture, o.picture) &&
         batches == o.batches && indices == o.indices &&
         std::equal(vertices.begin(), vertices.end(), o.vertices.begin(), o.vertices.end(), sameVertex);
}

void Painter::submit() {
  batches_ = 0;
  for (const Batch& b : frame_.batches) {
    // The mode belongs to the SDL texture and not to the draw call, so it is set for each batch:
    // one texture may be copied in one batch and blended in the next.
    if (b.texture) SDL_SetTextureBlendMode(b.texture, b.blend);
    // Indices count from the start of the frame's vertices, so each batch gets the whole vertex
    // array and only its own range of indices.
    SDL_RenderGeometry(renderer_, b.texture, frame_.vertices.data(), static_cast<int>(frame_.vertices.size()),
                       frame_.indices.data() + b.firstIndex, b.indexCount);
    ++batches_;
  }
  frame_.drawn = true;
  // After the swap frame_ holds the frame before the last, which prepare() clears. A second submit
  // without a prepare would draw that old frame.
  std::swap(frame_, last_);  // kept to compare the next one with; its vectors keep their room
  frame_.drawn = false;
}

// Fills `items` with every active, enabled component of a drawn type, in painting order. `objects`
// is the caller's buffer, reused between frames. The items keep bare component pointers, so they
// are good only while the components live.
void Painter::collect(Engine& engine, std::vector<Item>& items, std::vector<GameObject*>& objects) {
  static const DrawnTypes drawn;
  items.clear();
  int seq = 0;
  engine.allObjects(objects);
  for (GameObject* o : objects) {
    if (o->destroyed() || !o->activeInHierarchy()) continue;
    // The world matrix is worked out at an object's first drawn component and shared by its
    // others; objects that draw nothing do not pay for it.
    bool haveMatrix = false;
    Mat4 m{1.f};
    for (const auto& c : o->components()) {
      if (c->removed() || !c->enabled()) continue;
      const TypeInfo* type = &c->type();
      Kind kind;
      int order;
      if (type == drawn.sprite) kind = Kind::Sprite, order = static_cast<const SpriteRenderer&>(*c).sortingOrder;
      else if (type == drawn.particles) kind = Kind::Particles, order = static_cast<const ParticleSystem&>(*c).sortingOrder;
      else if (type == drawn.slider) kind = Kind::Slider, order = static_cast<const Slider&>(*c).sortingOrder;
      else if (type == drawn.text) kind = Kind::Text, order = static_cast<const Text&>(*c).sortingOrder;
      else if (type == drawn.rawImage) kind = Kind::RawImage, order = static_cast<const RawImage&>(*c).sortingOrder;
      else continue;
      if (!haveMatrix) m = o->transform.localToWorld(), haveMatrix = true;
      // m[3][2] is the world z of the object's origin, as glm stores matrices by column.
      items.push_back({order, m[3][2], seq++, kind, c.get(), m});
    }
  }
  // The sequence number settles ties by object and component order. std::sort does not keep equal
  // items in place, so without it overlapping sprites could swap between frames.
  std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
    if (a.order != b.order) return a.order < b.order;
    if (a.z != b.z) return a.z > b.z;  // farther from the camera first
    return a.seq < b.seq;
  });
}

// Judges sprites only; other kinds keep the mark they came with. A sprite shows if it is not fully
// transparent and its box on the screen overlaps the picture.
void Painter::markShowing(std::vector<Item>& items) {
  for (Item& it : items) {
    if (it.kind != Kind::Sprite) continue;
    const auto& s = static_cast<const SpriteRenderer&>(*it.component);
    if (s.color.a <= 0) {
      it.shows = false;
      continue;
    }
    // The size must be the one drawSprite() will use: a sliced sprite has its own, any other takes
    // its file's pixels turned into world units.
    Vec2 size = s.size;
    if (s.drawMode != DrawMode::Sliced) {
      const SDL_Point file = textures_.fileSize(s.drawn, s.sprite);
      if (file.x <= 0 || file.y <= 0) continue;  // unknown: loading it says what is wrong
      size = Vec2(static_cast<float>(file.x), static_cast<float>(file.y)) / kPpu;
    }
    // The upright box around the four corners. For a turned sprite it is larger than the sprite,
    // so one just outside may count as showing, but one inside is not missed.
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (const Vec2 c : {Vec2(-1, -1), Vec2(1, -1), Vec2(1, 1), Vec2(-1, 1)}) {
      const SDL_FPoint p = toPixels(Vec3(it.world * Vec4(c * size / 2.f, 0.f, 1.f)));
      x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    const float left = static_cast<float>(picture_.x), top = static_cast<float>(picture_.y);
    // Touching an edge is not enough: with the picture starting at x = 100, a sprite from 60 to
    // 100 is hidden and one from 60 to 101 shows. Less than half a pixel wide or high is hidden
    // too.
    it.shows = x1 > left && x0 < left + static_cast<float>(picture_.w) && y1 > top &&
               y0 < top + static_cast<float>(picture_.h) && x1 - x0 >= 0.5f && y1 - y0 >= 0.5f;
  }
}

// Lists the paths of all showing items, loaded or not; repeated and empty paths stay in.
std::vector<std::string> Painter::images(const std::vector<Item>& items) {
  std::vector<std::string> paths;
  for (const Item& it : items) {
    if (!it.shows) continue;
    switch (it.kind) {
      case Kind::Sprite: paths.push_back(static_cast<const SpriteRenderer&>(*it.component).sprite); break;
      case Kind::Particles: paths.push_back(static_cast<const ParticleSystem&>(*it.component).texture()); break;
      case Kind::Slider:
        paths.push_back(static_cast<const Slider&>(*it.component).background);
        paths.push_back(static_cast<const Slider&>(*it.component).fill);
        break;
      case Kind::RawImage: paths.push_back(static_cast<const RawImage&>(*it.component).texture); break;
      case Kind::Text: break;
    }
  }
  return paths;
}

// Collects the images that show but are not held yet. A path used by two such items is listed
// twice.
void Painter::imagesToLoad() {
  wanted_.clear();
  auto want = [&](const DrawHandle& h, const std::string& path) {
    if (!path.empty() && !textures_.holds(h, path)) wanted_.push_back(path);
  };
  for (const Item& it : items_) {
    if (!it.shows) continue;
    switch (it.kind) {
      case Kind::Sprite: {
        const auto& s = static_cast<const SpriteRenderer&>(*it.component);
        want(s.drawn, s.sprite);
        break;
      }
      case Kind::Particles: {
        const auto& p = static_cast<const ParticleSystem&>(*it.component);
        // Asked by the preset's name, the same key drawParticles() holds the image under; the two
        // must agree, or the image would be requested every frame.
        if (!textures_.holds(p.drawn, p.preset)) wanted_.push_back(p.texture());
        break;
      }
      case Kind::Slider: {
        const auto& s = static_cast<const Slider&>(*it.component);
        want(s.drawnBackground, s.background);
        want(s.drawnFill, s.fill);
        break;
      }
      case Kind::RawImage: {
        const auto& r = static_cast<const RawImage&>(*it.component);
        // markShowing() does not look at raw images, so the transparent ones are left out here.
        if (r.color.a > 0) want(r.drawn, r.texture);
        break;
      }
      case Kind::Text: break;
    }
  }
}

// Answers for a given view without drawing: a temporary painter is aimed, and the same collecting
// and visibility rules as in prepare() run on it.
std::vector<std::string> Painter::imagesInUse(Engine& engine, Textures& textures, const SDL_Rect& view,
                                              const SDL_Rect& picture) {
  Painter p(nullptr, textures);
  p.aim(engine, view, picture);
  std::vector<GameObject*> objects;
  collect(engine, p.items_, objects);
  p.markShowing(p.items_);
  return images(p.items_);
}

void Painter::drawSprite(const SpriteRenderer& s, const Mat4& m, bool shows) {
  if (!shows) {
    textures_.hidden(s.drawn, s.sprite);  // kept if loaded, so that fading back in costs nothing
    return;
  }
  // One that showed nothing before and appears now is drawn once decoded; the frame does not wait.
  const Image* image = textures_.shown(s.drawn, s.sprite);
  // While there is no image the sprite is left out, unlike a raw image or slider fill, which
  // becomes a plain rectangle.
  if (!image) return;
  if (s.drawMode == DrawMode::Sliced) {
    sliced(image, m, {-s.size.x / 2, -s.size.y / 2, s.size.x / 2, s.size.y / 2}, s.color, s.flipX, s.flipY);
    return;
  }
  const float w = static_cast<float>(image->width) / kPpu, h = static_cast<float>(image->height) / kPpu;
  // v is 1 at the rectangle's bottom and 0 at its top, because texture rows run downwards. A flip
  // only swaps texture edges: flipX gives {1, 1, 0, 0}, and the corners stay put.
  Rect uv{0, 1, 1, 0};
  if (s.flipX) std::swap(uv.x0, uv.x1);
  if (s.flipY) std::swap(uv.y0, uv.y1);
  // This path does not blend, so a faded sprite must not take it. When it returns false it has
  // added nothing, and the ordinary quad follows.
  if (image->opaque && s.color.a >= 1 && drawTexelForPixel(*image, m, {-w / 2, -h / 2, w / 2, h / 2}, uv, s.color))
    return;
  quad(image, m, {-w / 2, -h / 2, w / 2, h / 2}, uv, s.color);
}

// An opaque image drawn upright at the size its texture was made for (a backdrop, made at the share
// the view shows) goes on whole pixels at exactly its texture's size and without blending: the
// driver copies it rather than filters and blends it, which is half the cost of a frame on software
// GL. Within a pixel of that size nobody sees the difference; anything else is drawn as it is.
bool Painter::drawTexelForPixel(const Image& image, const Mat4& m, Rect r, Rect uv, Color c) {
  // An image on a shared atlas page is refused, since the uv here is used as it is and would span
  // the whole page.
  if (image.page >= 0 || image.texelsW <= 0) return false;
  auto at = [&](float x, float y) { return toPixels(Vec3(m * Vec4(x, y, 0.f, 1.f))); };
  const SDL_FPoint tl = at(r.x0, r.y1), tr = at(r.x1, r.y1), bl = at(r.x0, r.y0);
  const float w = tr.x - tl.x, h = bl.y - tl.y;
  if (std::fabs(tl.y - tr.y) > 0.01f || std::fabs(tl.x - bl.x) > 0.01f) return false;  // turned
  // Allows one pixel of difference a side: a texture 1200 wide fits drawn widths from 1199 to
  // 1201. A mirrored image normally fails here, its width or height being negative.
  if (std::fabs(w - static_cast<float>(image.texelsW)) > 1.f || std::fabs(h - static_cast<float>(image.texelsH)) > 1.f)
    return false;
  // Spreads the size difference over both sides, then rounds. A left edge at 10.3 and a width of
  // 1200.6 for 1200 texels give 10.3 + 0.3 = 10.6, so the image runs from 11 to 1211.
  const float x0 = std::round(tl.x + (w - static_cast<float>(image.texelsW)) / 2);
  const float y0 = std::round(tl.y + (h - static_cast<float>(image.texelsH)) / 2);
  const float x1 = x0 + static_cast<float>(image.texelsW), y1 = y0 + static_cast<float>(image.texelsH);
  if (image.texture != batchTexture_ || batchBlend_ != SDL_BLENDMODE_NONE) {
    flush();
    batchTexture_ = image.texture;
    batchBlend_ = SDL_BLENDMODE_NONE;
  }
  const SDL_Color color = toColor(c);
  const int base = static_cast<int>(frame_.vertices.size());
  frame_.vertices.push_back({{x0, y0}, color, {uv.x0, uv.y1}});
  frame_.vertices.push_back({{x1, y0}, color, {uv.x1, uv.y1}});
  frame_.vertices.push_back({{x1, y1}, color, {uv.x1, uv.y0}});
  frame_.vertices.push_back({{x0, y1}, color, {uv.x0, uv.y0}});
  for (int i : {0, 1, 2, 0, 2, 3}) frame_.indices.push_back(base + i);
  ++quads_;
  return true;
}

void Painter::drawParticles(const ParticleSystem& p) {
  // Held for the preset's name, so that the preset is looked up only when it changes; held before any
  // particle is out, so that the first burst does not wait for it. Without the image, plain squares.
  const Image* image = textures_.holds(p.drawn, p.preset) ? textures_.sprite(p.drawn, p.preset, {})
                                                          : textures_.sprite(p.drawn, p.preset, p.texture());
  if (p.particles().empty()) return;
  SDL_Texture* texture = image ? image->texture : nullptr;
  // Particle positions are used as world positions, with no object matrix applied.
  for (const Particle& q : p.particles()) {
    if (q.color.a <= 0) continue;
    const float a = glm::radians(q.angle);
    // Half-side vectors turned counterclockwise by the angle: at 90 degrees `right` points up and
    // `up` points left.
    const Vec3 right = Vec3(std::cos(a), std::sin(a), 0.f) * (q.size / 2);
    const Vec3 up = Vec3(-std::sin(a), std::cos(a), 0.f) * (q.size / 2);
    quad(texture, {q.position - right + up, q.position + right + up, q.position + right - up, q.position - right - up},
         inImage(image, {0, 1, 1, 0}), q.color);
  }
}

void Painter::drawSlider(const Slider& s, const Mat4& m) {
  const Image* back = textures_.sprite(s.drawnBackground, s.background);
  const Image* fill = textures_.sprite(s.drawnFill, s.fill);
  if (back) sliced(back, m, {-s.size.x / 2, -s.size.y / 2, s.size.x / 2, s.size.y / 2}, kWhite);
  const float range = s.maxValue - s.minValue;
  // An empty or reversed range gives 0, which avoids a division by zero and draws no fill. From 0
  // to 50, a value of 20 gives 0.4.
  const float t = range > 0 ? std::clamp((s.value() - s.minValue) / range, 0.f, 1.f) : 0.f;
  if (t <= 0) return;
  // A full fill keeps the proportion to the backdrop that the two images have.
  Vec2 full = s.size;
  // With a backdrop image 200 wide and a fill image 180 wide, a slider 4 units long has a full
  // fill of 3.6. At half value it runs from -1.8 to 0, as the left end stays fixed.
  if (back && fill)
    full *= Vec2(static_cast<float>(fill->width) / static_cast<float>(back->width),
                 static_cast<float>(fill->height) / static_cast<float>(back->height));
  sliced(fill, m, {-full.x / 2, -full.y / 2, -full.x / 2 + full.x * t, full.y / 2}, kWhite);
}

void Painter::drawText(const Text& t, const Mat4& m) {
  if (t.text.empty() || t.color.a <= 0 || t.fontSize <= 0) return;
  const float screenPpu = static_cast<float>(view_.h) / world_.y;
  // Glyphs are made at the size they have on the screen: a font size of 0.5 at 72 pixels a unit
  // gives 36. Above the cap of 512 the texture is stretched instead.
  const int pixels = std::clamp(static_cast<int>(std::lround(t.fontSize * screenPpu)), 0, 512);
  if (pixels < 2) return;
  const float texel = t.fontSize / static_cast<float>(pixels);  // world units per texture pixel
  // The wrap width in texture pixels, 0 when the text has no width set. At 36 pixels for 0.5
  // units, a width of 3 units wraps at 216.
  const int wrap = t.size.x > 0 ? static_cast<int>(std::lround(t.size.x / texel)) : 0;
  const Image* image = textures_.text(t.drawn, t.text, pixels, t.bold, wrap, t.align);
  if (!image) return;
  const float w = static_cast<float>(image->width) * texel, h = static_cast<float>(image->height) * texel;
  const float x0 = textLeft(t, w);

  auto at = [&](float x, float y) { return Vec3(m * Vec4(x, y, 0.f, 1.f)); };
  std::array<Vec3, 4> corners{at(x0, h / 2), at(x0 + w, h / 2), at(x0 + w, -h / 2), at(x0, -h / 2)};
  // Upright text at its own size: put its texels on pixels, or linear sampling would blur the glyphs.
  const SDL_FPoint tl = toPixels(corners[0]), tr = toPixels(corners[1]);
  // The second test finds text scaled by its object or by the size cap, where texels cannot match
  // pixels and a shift would not help.
  if (std::fabs(tl.y - tr.y) < 0.01f && std::fabs(tr.x - tl.x - static_cast<float>(image->width)) < 0.5f) {
    const float k = world_.y / static_cast<float>(view_.h);
    // The rounding is done in pixels and turned back into world units by k. y changes sign because
    // pixels count downwards and the world upwards.
    const Vec3 shift{(std::round(tl.x) - tl.x) * k, -(std::round(tl.y) - tl.y) * k, 0.f};
    for (Vec3& c : corners) c += shift;
  }
  quad(image->texture, corners, {0, 1, 1, 0}, t.color);
}

void Painter::drawRawImage(const RawImage& r, const Mat4& m) {
  if (r.color.a <= 0) {
    textures_.hidden(r.drawn, r.texture);  // as a sprite that shows nothing
    return;
  }
  quad(textures_.sprite(r.drawn, r.texture), m, {-r.size.x / 2, -r.size.y / 2, r.size.x / 2, r.size.y / 2}, {0, 1, 1, 0},
       r.color);
}

// Draws the image as up to nine pieces: the corners keep their shape while the edges and the
// middle stretch.
void Painter::sliced(const Image* image, const Mat4& m, Rect r, Color c, bool flipX, bool flipY) {
  if (!image) {
    quad(nullptr, m, r, {0, 1, 1, 0}, c);
    return;
  }
  // The corner is half the image's shorter side, drawn at most half the rectangle's height; so a bar
  // keeps round ends at any length, and a very short one squeezes them sideways.
  const float w = static_cast<float>(image->width), h = static_cast<float>(image->height);
  const float border = std::min(w, h) / 2;
  const float by = std::min(border / kPpu, (r.y1 - r.y0) / 2);
  const float bx = std::min(by, (r.x1 - r.x0) / 2);
  const float xs[4] = {r.x0, r.x0 + bx, r.x1 - bx, r.x1};
  const float ys[4] = {r.y0, r.y0 + by, r.y1 - by, r.y1};
  // For a 64 x 32 image the border is 16, so us is 0, 0.25, 0.75, 1 and vs is 1, 0.5, 0.5, 0: the
  // middle row repeats the image's centre line.
  float us[4] = {0, border / w, 1 - border / w, 1};
  float vs[4] = {1, 1 - border / h, border / h, 0};  // bottom to top; texture v runs down
  if (flipX) std::reverse(us, us + 4);
  if (flipY) std::reverse(vs, vs + 4);
  // Pieces without area are skipped. A bar no taller than two borders has no middle row, and one
  // no wider than its two ends has no middle column.
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i)
      if (xs[i + 1] > xs[i] && ys[j + 1] > ys[j])
        quad(image, m, {xs[i], ys[j], xs[i + 1], ys[j + 1]}, {us[i], vs[j], us[i + 1], vs[j + 1]}, c);
}

// Maps coordinates within an image to its place on its texture. For a part at 0.5 with width 0.25,
// u = 1 becomes 0.75. Flipped coordinates stay flipped.
Painter::Rect Painter::inImage(const Image* image, Rect uv) {
  if (!image) return uv;
  const SDL_FRect& a = image->uv;
  return {a.x + uv.x0 * a.w, a.y + uv.y0 * a.h, a.x + uv.x1 * a.w, a.y + uv.y1 * a.h};
}

void Painter::quad(const Image* image, const Mat4& m, Rect r, Rect uv, Color c) {
  auto at = [&](float x, float y) { return Vec3(m * Vec4(x, y, 0.f, 1.f)); };
  quad(image ? image->texture : nullptr, {at(r.x0, r.y1), at(r.x1, r.y1), at(r.x1, r.y0), at(r.x0, r.y0)},
       inImage(image, uv), c);
}

SDL_FPoint Painter::toPixels(Vec3 w) const {
  // Orthographic: z only orders things; x and y map through the camera to the view, y turned down.
  const float u = (w.x - camera_.x) / world_.x + 0.5f;
  // With the camera at the origin, a world of 16 x 10 and a view of 1600 x 1000 at 0, 0, the point
  // (4, 2.5) has u = 0.75 and v = 0.25, which is pixel (1200, 250).
  const float v = 0.5f - (w.y - camera_.y) / world_.y;
  return {static_cast<float>(view_.x) + u * static_cast<float>(view_.w),
          static_cast<float>(view_.y) + v * static_cast<float>(view_.h)};
}

// The corners come as top left, top right, bottom right, bottom left; the texture corners and the
// two triangles rely on that order.
void Painter::quad(SDL_Texture* texture, const std::array<Vec3, 4>& world, Rect uv, Color c) {
  if (texture != batchTexture_ || batchBlend_ != SDL_BLENDMODE_BLEND) {
    // Must come before the new texture is set, as flush() records the pending quads under the
    // current one. Quads are never regrouped by texture, which would break the painting order.
    flush();
    batchTexture_ = texture;
    batchBlend_ = SDL_BLENDMODE_BLEND;
  }
  const SDL_Color color = toColor(c);
  const int base = static_cast<int>(frame_.vertices.size());
  const SDL_FPoint tex[4] = {{uv.x0, uv.y1}, {uv.x1, uv.y1}, {uv.x1, uv.y0}, {uv.x0, uv.y0}};
  for (int i = 0; i < 4; ++i) frame_.vertices.push_back({toPixels(world[static_cast<std::size_t>(i)]), color, tex[i]});
  for (int i : {0, 1, 2, 0, 2, 3}) frame_.indices.push_back(base + i);
  ++quads_;
}

// Turns the indices added since the last call into a batch. With none added it records nothing, so
// it can be called at any change of state.
void Painter::flush() {
  const int end = static_cast<int>(frame_.indices.size());
  if (end > batchStart_) frame_.batches.push_back({batchTexture_, batchBlend_, batchStart_, end - batchStart_});
  batchStart_ = end;
}

}  // namespace eng
