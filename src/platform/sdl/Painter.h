#pragma once
// Draws one frame of an engine into the current render target: every visible sprite, particle
// system, slider, text and raw image, as tinted quads through SDL_RenderGeometry. Draw order: sorting
// order, then world z (larger z first, so nearer the camera lands on top), then scene order. A steady
// frame allocates nothing and looks nothing up by name: the draw list and the vertex lists are kept,
// components are told apart by their exact type, and each keeps a handle to its image.
#include <SDL.h>

#include <array>
#include <cstdint>
#include <vector>

#include "platform/Math.h"
#include "platform/sdl/Textures.h"

namespace eng {

class Component;
class Engine;
class GameObject;
struct TypeInfo;
class SpriteRenderer;
class ParticleSystem;
class Slider;
class Text;
class RawImage;
struct Camera;

class Painter {
 public:
  Painter(SDL_Renderer* renderer, Textures& textures);

  // `view` is the game's view (the camera's safe area) in pixels of the target, `picture` the part of
  // the target shown around it (the clip): what lies in the picture outside the view is drawn too.
  void draw(Engine& engine, const SDL_Rect& view, const SDL_Rect& picture) {
    prepare(engine, view, picture);
    submit();
  }
  void draw(Engine& engine, const SDL_Rect& view) { draw(engine, view, view); }
  // The frame in two steps: the quads it draws, in batches by texture, then their drawing. prepare
  // says whether they differ from the last frame submitted (its quads, their textures' pixels, the
  // view): when nothing on screen moved, drawing it again would give the same picture, and a window
  // that keeps its last picture need not draw at all (most of a frame's cost on a phone).
  bool prepare(Engine& engine, const SDL_Rect& view, const SDL_Rect& picture);
  void submit();
  // Resource paths of the images that the visible objects of `engine` draw with, for that view and
  // picture; sprites that show nothing (faded out, outside the picture, shrunk to nothing) leave
  // theirs out until they appear.
  static std::vector<std::string> imagesInUse(Engine& engine, Textures& textures, const SDL_Rect& view,
                                              const SDL_Rect& picture);
  // Quads sent in the last frame, and the SDL_RenderGeometry calls that carried them.
  int quadsDrawn() const { return quads_; }
  int batchesDrawn() const { return batches_; }

 private:
  enum class Kind { Sprite, Particles, Slider, Text, RawImage };
  // The drawn types, by their descriptions (each is final, so the type is the test).
  struct DrawnTypes {
    const TypeInfo *sprite, *particles, *slider, *text, *rawImage;
    DrawnTypes();
  };
  struct Item {
    int order;
    float z;
    int seq;
    Kind kind;
    Component* component;
    Mat4 world;
    bool shows = true;  // false for a sprite that covers no pixel of the picture
  };
  struct Rect {
    float x0, y0, x1, y1;  // local units, y up
  };

  // Everything visible, in draw order, into `items` (cleared first); `objects` is scratch.
  static void collect(Engine& engine, std::vector<Item>& items, std::vector<GameObject*>& objects);
  static std::vector<std::string> images(const std::vector<Item>& items);
  // The images of the visible items that their handles do not hold yet, into wanted_.
  void imagesToLoad();
  // Camera and view for this frame's mapping from world to pixels.
  void aim(Engine& engine, const SDL_Rect& view, const SDL_Rect& picture);
  // Marks the sprites that cover no pixel of the picture: faded out, outside it, or shrunk to nothing.
  void markShowing(std::vector<Item>& items);
  void drawSprite(const SpriteRenderer& s, const Mat4& m, bool shows);
  void drawParticles(const ParticleSystem& p);
  void drawSlider(const Slider& s, const Mat4& m);
  void drawText(const Text& t, const Mat4& m);
  void drawRawImage(const RawImage& r, const Mat4& m);

  // A 9-slice of `image` filling `r`: corners keep their shape, edges and middle stretch.
  void sliced(const Image* image, const Mat4& m, Rect r, Color c, bool flipX = false, bool flipY = false);
  // A quad of the local rectangle `r` carried through `m`, with texture coordinates `uv` (v down).
  void quad(const Image* image, const Mat4& m, Rect r, Rect uv, Color c);
  // `r` of an opaque image on whole pixels at its texture's size, unblended, when it is drawn upright at
  // about that size; false (nothing drawn) otherwise.
  bool drawTexelForPixel(const Image& image, const Mat4& m, Rect r, Rect uv, Color c);
  // Texture coordinates of an image's own shares `uv` within the texture it lies in.
  static Rect inImage(const Image* image, Rect uv);
  // A quad of four world points (top left, top right, bottom right, bottom left).
  void quad(SDL_Texture* texture, const std::array<Vec3, 4>& world, Rect uv, Color c);
  SDL_FPoint toPixels(Vec3 world) const;
  // Ends the batch being filled.
  void flush();

  // A frame's quads: its vertices and indices, and the batches (one texture and blend each) over them.
  struct Batch {
    SDL_Texture* texture;
    SDL_BlendMode blend;
    int firstIndex, indexCount;
    bool operator==(const Batch&) const = default;
  };
  struct Frame {
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    std::vector<Batch> batches;
    SDL_Rect view{}, picture{};
    std::uint64_t textureWrites = 0;  // Textures::writes() as it was drawn
    bool drawn = false;
    bool sameAs(const Frame& other) const;
  };

  SDL_Renderer* renderer_;
  Textures& textures_;
  std::vector<Item> items_;
  std::vector<GameObject*> objects_;
  std::vector<std::string> wanted_;
  Frame frame_, last_;  // being prepared, and the last one submitted
  int batchStart_ = 0;  // the first index of the batch being filled
  SDL_Texture* batchTexture_ = nullptr;
  SDL_BlendMode batchBlend_ = SDL_BLENDMODE_BLEND;
  SDL_Rect view_{};
  SDL_Rect picture_{};
  Vec2 camera_{0.f};
  Vec2 world_{1.f};  // world units the view shows
  int quads_ = 0, batches_ = 0;
};

}  // namespace eng
