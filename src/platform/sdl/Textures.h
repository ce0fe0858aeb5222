#pragma once
// The images one SDL renderer draws: sprite textures by resource path, and strings rendered with
// SDL_ttf into textures of their own, kept while they are in use.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>

#include "platform/UI.h"

namespace eng {

class Engine;

struct Image {
  SDL_Texture* texture = nullptr;
  int width = 0, height = 0;  // pixels of the image file (the texture may hold fewer)
  std::uint64_t lastUsed = 0;  // frame
};

class Textures {
 public:
  Textures(SDL_Renderer* renderer, Engine& engine);
  ~Textures();
  Textures(const Textures&) = delete;
  Textures& operator=(const Textures&) = delete;

  // The sprite image of a resource path ("ui/star" -> assets/sprites/ui/star.png); null when it cannot
  // be read (said once per path in the log). Images not asked for during ten seconds are let go, so
  // the scenes left behind do not pile up.
  const Image* sprite(const std::string& path);
  // A string in white, `pixels` high per em, wrapped at `wrapPixels` (0: only at line breaks), lines
  // aligned within the block; null for an empty string or without a font.
  const Image* text(const std::string& s, int pixels, bool bold, int wrapPixels, TextAlign align);
  // Sprites are kept at about the resolution they are shown at (`share` of their file's pixels, at most
  // 1): a 1200 x 800 window shows 125 of the 200 pixels per unit, so 40 % of the texels do. A larger
  // window later reloads them finer; a smaller one keeps what is loaded.
  void showAt(float share);
  float detail() const { return detail_; }
  // Called once per presented frame: images and strings not drawn for a while give their textures back.
  void endFrame();

  std::size_t textCount() const { return texts_.size(); }
  std::size_t spriteCount() const;

 private:
  TTF_Font* font(int pixels, bool bold);

  struct Text {
    Image image;
  };
  using TextKey = std::tuple<std::string, int, bool, int, int>;

  SDL_Renderer* renderer_;
  Engine& engine_;
  std::unordered_map<std::string, Image> sprites_;  // a null texture remembers a missing file
  std::map<TextKey, Text> texts_;
  std::map<std::pair<int, bool>, TTF_Font*> fonts_;
  bool fontMissingSaid_ = false;
  float detail_ = 0;  // share of the file's pixels that sprite textures hold; 0 until first shown
  std::uint64_t frame_ = 0;
};

}  // namespace eng
