#include "platform/sdl/Textures.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"

namespace eng {

namespace {

// A string not drawn for this many frames lets its texture go (changing counters, old scenes).
constexpr std::uint64_t kTextKeepFrames = 90;
// The same for sprite images, which cost more to load again.
constexpr std::uint64_t kSpriteKeepFrames = 600;

SDL_Texture* upload(SDL_Renderer* r, SDL_Surface* s) {
  SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
  if (!t) return nullptr;
  // Sprites are drawn smaller than their 200 px per unit; nearest sampling would make them shimmer.
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  return t;
}

// The image at `share` of its size, filtered; the surface itself when no smaller copy can be made.
SDL_Surface* shrink(SDL_Surface* s, float share) {
  const int w = std::max(1, static_cast<int>(std::lround(static_cast<float>(s->w) * share)));
  const int h = std::max(1, static_cast<int>(std::lround(static_cast<float>(s->h) * share)));
  if (share >= 0.999f || (w == s->w && h == s->h)) return s;
  SDL_Surface* src = s->format->BytesPerPixel == 4 ? s : SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  if (!src) return s;
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, src->format->format);
  if (out && SDL_SoftStretchLinear(src, nullptr, out, nullptr) != 0) {
    SDL_FreeSurface(out);
    out = nullptr;
  }
  if (src != s) SDL_FreeSurface(src);
  if (!out) return s;
  SDL_FreeSurface(s);
  return out;
}

}  // namespace

Textures::Textures(SDL_Renderer* renderer, Engine& engine) : renderer_(renderer), engine_(engine) {}

Textures::~Textures() {
  for (auto& [path, image] : sprites_)
    if (image.texture) SDL_DestroyTexture(image.texture);
  for (auto& [key, t] : texts_) SDL_DestroyTexture(t.image.texture);
  for (auto& [key, f] : fonts_)
    if (f) TTF_CloseFont(f);
}

const Image* Textures::sprite(const std::string& path) {
  if (path.empty()) return nullptr;
  auto it = sprites_.find(path);
  if (it == sprites_.end()) {
    Image image;
    const std::string file = engine_.resources().spriteFile(path).string();
    if (SDL_Surface* s = IMG_Load(file.c_str())) {
      image.width = s->w;
      image.height = s->h;
      s = shrink(s, detail_ > 0 ? detail_ : 1.f);
      image.texture = upload(renderer_, s);
      SDL_FreeSurface(s);
    }
    if (!image.texture) engine_.log().warning("cannot draw sprite \"" + path + "\": " + IMG_GetError());
    it = sprites_.emplace(path, image).first;
  }
  it->second.lastUsed = frame_;
  return it->second.texture ? &it->second : nullptr;
}

std::size_t Textures::spriteCount() const {
  std::size_t n = 0;
  for (const auto& [path, image] : sprites_) n += image.texture != nullptr;
  return n;
}

void Textures::showAt(float share) {
  // Steps of an eighth, so that small window changes do not reload anything.
  const float wanted = std::clamp(std::ceil(share * 8.f - 1e-3f) / 8.f, 0.125f, 1.f);
  if (wanted <= detail_) return;
  detail_ = wanted;
  for (auto& [path, image] : sprites_)
    if (image.texture) SDL_DestroyTexture(image.texture);
  sprites_.clear();
}

TTF_Font* Textures::font(int pixels, bool bold) {
  const auto key = std::make_pair(pixels, bold);
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  const auto file = engine_.resources().root() / "fonts" / (bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf");
  TTF_Font* f = TTF_OpenFont(file.string().c_str(), pixels);
  if (!f && !fontMissingSaid_) {
    fontMissingSaid_ = true;
    engine_.log().warning("cannot open the font " + file.string() + ": " + TTF_GetError());
  }
  fonts_[key] = f;
  return f;
}

const Image* Textures::text(const std::string& s, int pixels, bool bold, int wrapPixels, TextAlign align) {
  if (s.empty() || pixels <= 0) return nullptr;
  TextKey key{s, pixels, bold, wrapPixels, static_cast<int>(align)};
  auto it = texts_.find(key);
  if (it == texts_.end()) {
    TTF_Font* f = font(pixels, bold);
    if (!f) return nullptr;
    TTF_SetFontWrappedAlign(f, align == TextAlign::Left    ? TTF_WRAPPED_ALIGN_LEFT
                               : align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                           : TTF_WRAPPED_ALIGN_CENTER);
    // White glyphs: the text colour comes from the vertex colour, so one texture serves every tint.
    SDL_Surface* surface =
        TTF_RenderUTF8_Blended_Wrapped(f, s.c_str(), SDL_Color{255, 255, 255, 255}, static_cast<Uint32>(wrapPixels));
    if (!surface) return nullptr;
    Text t;
    t.image = {upload(renderer_, surface), surface->w, surface->h};
    SDL_FreeSurface(surface);
    if (!t.image.texture) return nullptr;
    it = texts_.emplace(std::move(key), t).first;
  }
  it->second.image.lastUsed = frame_;
  return &it->second.image;
}

void Textures::endFrame() {
  ++frame_;
  if (frame_ % 30 != 0) return;
  std::erase_if(texts_, [&](auto& entry) {
    if (frame_ - entry.second.image.lastUsed < kTextKeepFrames) return false;
    SDL_DestroyTexture(entry.second.image.texture);
    return true;
  });
  std::erase_if(sprites_, [&](auto& entry) {
    // A missing file stays remembered: it is said once and not looked for every frame.
    if (!entry.second.texture || frame_ - entry.second.lastUsed < kSpriteKeepFrames) return false;
    SDL_DestroyTexture(entry.second.texture);
    return true;
  });
}

}  // namespace eng
