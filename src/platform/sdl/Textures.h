#pragma once
// The images one SDL renderer draws: sprite textures by resource path, and strings rendered with
// SDL_ttf into textures of their own, kept while they are in use. Images a frame is about to need are
// decoded on worker threads; each is handed to the renderer as soon as the main thread can take it and
// its pixels freed, and the decoders stop while a bounded amount of decoded pixels waits, so that a
// scene's start holds little beyond its textures. Small sprites share atlas pages, so that a screen of
// buttons and icons is drawn in few batches.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <future>
#include <memory>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/DrawHandle.h"
#include "platform/UI.h"

namespace eng {

class Engine;

struct Image {
  SDL_Texture* texture = nullptr;
  int width = 0, height = 0;    // pixels of the image file (the texture may hold fewer)
  SDL_FRect uv{0, 0, 1, 1};     // where in the texture the image lies, in shares of its size
  int page = -1;                // atlas page, or -1 for a texture of its own
  bool opaque = false;          // no alpha channel: drawn without blending where nothing fades it
  int texelsW = 0, texelsH = 0;  // of its own texture (0 on a page)
  std::uint64_t lastUsed = 0;   // frame
};

class Textures {
 public:
  explicit Textures(Engine& engine);
  ~Textures();
  Textures(const Textures&) = delete;
  Textures& operator=(const Textures&) = delete;

  // Textures are made for this renderer; decoding may start before it exists.
  // From then on an image that becomes a texture of its own streams into it in bands as it is decoded;
  // one that starts decoding before (the first scene's, while the window and its renderer are made)
  // decodes whole, as nothing could take its bands yet.
  void setRenderer(SDL_Renderer* renderer);

  // The sprite image of a resource path ("ui/star" -> assets/sprites/ui/star.png); null when it cannot
  // be read (said once per path in the log). Images not asked for during ten seconds are let go, so
  // the scenes left behind do not pile up. Without `wait`, an image not loaded yet starts decoding on
  // a worker and is null until it has decoded.
  const Image* sprite(const std::string& path, bool wait = true);
  // For a sprite that shows nothing this frame (faded out, outside the view, shrunk to nothing): a
  // loaded image stays loaded, one that is not is not decoded for it. A scene's popups and slide-ins
  // so cost nothing until they appear; then (`appearing`) they decode on a worker and are drawn from
  // the frame they are ready in, which does not wait for them.
  void hidden(const std::string& path);
  bool appearing(const std::string& path) const { return !hidden_.empty() && hidden_.count(path) > 0; }
  // Pixels of the image file, from the loaded image or the file's header; 0 x 0 when not known.
  SDL_Point fileSize(const std::string& path);
  // The same through a handle kept on the component, which a steady frame draws from without looking
  // anything up. `key` is what the handle is kept for: the path itself, or a particle preset's name;
  // `path` is read only when the handle does not hold `key`'s image.
  const Image* sprite(DrawHandle& h, std::string_view key, const std::string& path, bool wait = true);
  const Image* sprite(DrawHandle& h, const std::string& path) { return sprite(h, path, path); }
  // A sprite that shows: one that showed nothing before and appears now does not wait (`appearing`).
  const Image* shown(DrawHandle& h, const std::string& path);
  void hidden(DrawHandle& h, const std::string& path);
  SDL_Point fileSize(DrawHandle& h, const std::string& path);
  // Whether the handle holds `key`'s image (loaded, or known to be missing).
  bool holds(const DrawHandle& h, std::string_view key) const { return held(h, key) != nullptr; }
  // Starts decoding the images among `paths` that are neither loaded nor on their way.
  void prefetch(const std::vector<std::string>& paths);
  // Images on their way that are not among `wanted` (this frame's, not loaded yet) are not made into
  // textures: skipped if not decoded yet, freed if they are. The first scene's images start decoding as
  // the window opens, before its controller has started, and a controller may change a sprite then
  // (the tablet's backdrop in place of the laptop's).
  void keepPendingOnly(const std::vector<std::string>& wanted);
  // Makes textures of the images decoded so far and frees their pixels; the decoders go on. Called at
  // the start of every frame, and while a frame waits for an image.
  void uploadReady();
  // Images decoding or decoded and waiting for the renderer.
  std::size_t pendingCount() const { return pending_.size(); }
  // The most bytes of decoded pixels that waited or were being made at once since the start.
  std::size_t peakDecodedBytes() const;
  // A string in white, `pixels` high per em, wrapped at `wrapPixels` (0: only at line breaks), lines
  // aligned within the block; null for an empty string or without a font.
  const Image* text(const std::string& s, int pixels, bool bold, int wrapPixels, TextAlign align);
  // Why a font of the game's cannot draw text ("fonts/DejaVuSans.ttf: not a font (...)"), or "" when
  // both open (or are missing: a build without fonts draws no text); asked once, when the window
  // starts (after TTF_Init), so a damaged font ends the run there.
  std::string fontProblem();
  const Image* text(DrawHandle& h, const std::string& s, int pixels, bool bold, int wrapPixels, TextAlign align);

  // Sprites are kept at about the resolution they are shown at (`share` of their file's pixels, at most
  // 1): a 1200 x 800 window shows 125 of the 200 pixels per unit, so 40 % of the texels do. A larger
  // window later reloads them finer; a smaller one keeps what is loaded. Opaque images (the backdrops)
  // are made at the exact share shown when the detail was set (`fitted`), so that they are drawn texel
  // for pixel.
  void showAt(float share);
  float detail() const { return detail_; }
  float fitted() const { return fitted_; }
  // Called once per presented frame: images and strings not drawn for a while give their textures back.
  void endFrame();

  // Textures made or written so far: while it stays, every texture drawn holds the pixels it held.
  std::uint64_t writes() const { return writes_; }

  std::size_t textCount() const { return texts_.size(); }
  std::size_t spriteCount() const;

  std::size_t pageCount() const;

  struct Decoded {
    SDL_Surface* surface = nullptr;  // already at the detail asked for
    int width = 0, height = 0;      // of the file
    bool padded = false;            // bordered by copies of its edges, ready for an atlas page
    bool opaque = false;
    std::string error;
    // An image streamed in bands: its texture, filled by the main thread, and the size it was made at.
    SDL_Texture* texture = nullptr;
    SDL_Point made{0, 0};
  };
  // Rows `y` to `y + rows` of an image streamed into its texture, decoded and waiting.
  struct Band {
    SDL_Surface* pixels = nullptr;
    int y = 0, rows = 0;
  };
  struct Decoding;  // the work shared with the decoding threads

 private:
  struct Page {
    SDL_Texture* texture = nullptr;
    int height = 0;
    int x = 0, shelfY = 0, shelfHeight = 0;  // the open shelf
    int users = 0;
  };
  struct Pending {
    SDL_Point onPage{0, 0};  // its size framed on an atlas page, from the file's header; 0 x 0 if none
  };
  // The cache entry of `path`, loaded first; without `wait`, null while it decodes.
  Image* entry(const std::string& path, bool wait);
  Image* held(const DrawHandle& h, std::string_view key) const {
    return h.entry && h.generation == spriteGeneration_ && h.key == key ? static_cast<Image*>(h.entry) : nullptr;
  }
  void hold(DrawHandle& h, std::string_view key, Image* entry);
  TTF_Font* font(int pixels, bool bold);
  void dropPending();
  // Bands of the image being streamed (the next one due) into its texture, made at the first; the
  // bands are freed. Those of an image no longer wanted are only freed.
  void fillStreamed(const std::string& path, SDL_Point made, std::vector<Band>& bands);
  void dropStreamed();
  void dropSprites();
  // The texture of a decoded image, its pixels freed, into the cache.
  Image* store(const std::string& path, Decoded d);
  Image place(SDL_Surface* padded);
  int pageHeightFor(int w, int h) const;
  void release(const Image& image);

  using TextKey = std::tuple<std::string, int, bool, int, int>;

  SDL_Renderer* renderer_ = nullptr;
  Engine& engine_;
  std::unordered_map<std::string, Image> sprites_;  // a null texture remembers a missing file
  std::unordered_map<std::string, Pending> pending_;  // queued, decoding, or decoded and waiting
  std::shared_ptr<Decoding> decoding_;
  std::unordered_set<std::string> hidden_;  // asked for while showing nothing, not loaded since
  std::unordered_map<std::string, SDL_Point> fileSizes_;
  std::vector<std::future<void>> workers_;
  std::map<TextKey, Image> texts_;
  std::map<std::pair<int, bool>, TTF_Font*> fonts_;
  std::vector<Page> pages_;
  // The texture an image streams into until its last band (one at a time: they are taken in order).
  std::string streamingPath_;
  SDL_Texture* streaming_ = nullptr;
  bool fontMissingSaid_ = false;
  float detail_ = 0;  // share of the file's pixels that sprite textures hold; 0 until first shown
  float fitted_ = 0;  // the share shown when detail_ was set, which opaque images are made at
  std::uint64_t frame_ = 0;
  // Change whenever an image or a string is loaded or let go, which empties the handles at once.
  // Unique across every Textures, so that a handle filled by one never matches another.
  std::uint64_t spriteGeneration_, textGeneration_;
  std::uint64_t writes_ = 0;
};

}  // namespace eng
