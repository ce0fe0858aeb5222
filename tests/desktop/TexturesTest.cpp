// The desktop image cache: loaded once, missing files said once, small images packed on shared atlas
// pages, decoding ahead of use, detail that follows the view, and letting go of what is not drawn.
#ifdef REPAIRSHOP_HAS_DESKTOP
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include <SDL_image.h>

#include "desktop/Pictures.h"
#include "desktop/XServer.h"
#include "platform/Engine.h"
#include "platform/Sprite.h"
#include "platform/sdl/Painter.h"
#include "platform/sdl/Textures.h"

using namespace eng;
using namespace testing_support;
namespace fs = std::filesystem;

namespace {

// Runs the image cache against a real SDL renderer on a hidden window, with flat PNGs written to a
// scratch directory that the engine uses as its assets. SetUp builds the engine, then the
// renderer, then the cache over both, and TearDown takes them apart with the cache first. The
// tests ask for images by name, end frames or change the view's detail, then read back the counts
// of sprites, texts and pages, the texture sizes and the engine's log. The last test lets Painter
// do the asking, from a scene.
struct TexturesTest : ::testing::Test {
  XServer* x = &sharedXServer();
  // Process id and test name keep parallel runs, and tests of one run, out of each other's files.
  fs::path dir = fs::temp_directory_path() / ("textures-test-" + std::to_string(::getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
  std::unique_ptr<Engine> e;
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<Textures> t;

  void SetUp() override {
    // GoogleTest still calls TearDown after a skip here, with renderer and window null, hence the
    // null checks there.
    if (!x->ok()) GTEST_SKIP() << x->why();
    fs::remove_all(dir);
    writeImage(dir / "sprites/t/red.png", 100, 100, kRed);
    writeImage(dir / "sprites/t/white.png", 100, 40, kWhitePx);
    writeImage(dir / "sprites/t/big.png", 800, 800, kBlue);
    fs::copy(fs::path(REPAIRSHOP_SOURCE_ASSETS) / "fonts", dir / "fonts");
    EngineConfig cfg;
    cfg.assets = dir;
    e = std::make_unique<Engine>(cfg);
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    ASSERT_EQ(TTF_Init(), 0);
    window = SDL_CreateWindow("t", 0, 0, 64, 64, SDL_WINDOW_HIDDEN);
    renderer = SDL_CreateRenderer(window, -1, 0);
    ASSERT_TRUE(renderer) << SDL_GetError();
    t = std::make_unique<Textures>(*e);
    t->setRenderer(renderer);
    // 125 screen pixels per unit over 200 image pixels per unit gives 0.625, so the 100 pixel red
    // image takes 62.5 texels, rounded to 63.
    t->showAt(0.625f);  // a 1200 x 800 view
  }
  void TearDown() override {
    // The cache goes while its renderer is still alive, since an SDL texture cannot outlive the
    // renderer that made it.
    t.reset();
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    TTF_Quit();
    SDL_Quit();
    fs::remove_all(dir);
  }
  // Asking for a sprite is what counts as drawing it; endFrame then closes the frame, so images
  // not named in `drawn` age by n frames.
  void frames(int n, const std::vector<std::string>& drawn = {}) {
    for (int i = 0; i < n; ++i) {
      for (const auto& p : drawn) t->sprite(p);
      t->endFrame();
    }
  }
  // Texels the image takes in its texture, across.
  static int texels(const Image* i) {
    // uv.w is the image's share of its texture's width, so this works on a shared atlas page as
    // well as on a texture of its own. The 0.5f rounds instead of cutting off.
    int w = 0;
    SDL_QueryTexture(i->texture, nullptr, nullptr, &w, nullptr);
    return static_cast<int>(i->uv.w * static_cast<float>(w) + 0.5f);
  }
};

TEST_F(TexturesTest, ImagesLoadOnceSmallOnesShareAPageAndAMissingOneIsSaidOnce) {
  const Image* red = t->sprite("t/red");
  ASSERT_TRUE(red);
  EXPECT_EQ(t->sprite("t/red"), red);
  EXPECT_EQ(red->width, 100) << "sizes are the file's, whatever the texture holds";
  EXPECT_EQ(texels(red), 63) << "shown at 125 of 200 pixels per unit";
  const Image* white = t->sprite("t/white");
  ASSERT_TRUE(white);
  EXPECT_EQ(white->texture, red->texture) << "one atlas page";
  EXPECT_NE(white->uv.x, red->uv.x);
  const Image* big = t->sprite("t/big");
  ASSERT_TRUE(big);
  // Page -1 marks an image with a texture of its own: 800 pixels at 0.625 are still 500 texels
  // across.
  EXPECT_EQ(big->page, -1);
  EXPECT_NE(big->texture, red->texture);
  EXPECT_EQ(t->pageCount(), 1u);

  EXPECT_EQ(t->sprite("t/none"), nullptr);
  EXPECT_EQ(t->sprite("t/none"), nullptr);
  EXPECT_EQ(e->log().lines().size(), 1u);
  EXPECT_EQ(e->log().lines()[0].text.rfind("cannot draw sprite \"t/none\"", 0), 0u) << e->log().lines()[0].text;
}

TEST_F(TexturesTest, PrefetchedImagesArriveAsIfLoadedThen) {
  // A repeated name, a missing file and an empty name in one list: the single log line below shows
  // that only the missing file is reported, and once.
  t->prefetch({"t/red", "t/big", "t/none", "t/red", ""});
  const Image* red = t->sprite("t/red");
  ASSERT_TRUE(red);
  EXPECT_EQ(red->width, 100);
  EXPECT_EQ(texels(red), 63);
  ASSERT_TRUE(t->sprite("t/big"));
  EXPECT_EQ(t->sprite("t/none"), nullptr);
  EXPECT_EQ(e->log().lines().size(), 1u);
  t->prefetch({"t/red"});  // loaded already: nothing to do
  EXPECT_EQ(t->sprite("t/red"), red);
}

TEST_F(TexturesTest, DecodedImagesWaitWithinABoundAndBecomeTexturesInTheOrderAskedFor) {
  // Twelve 1000 x 1000 images, 1.6 MB each at a 1200 x 800 view: 19 MB if the decoders ran ahead.
  std::vector<std::string> paths;
  for (int i = 0; i < 12; ++i) {
    paths.push_back("t/large" + std::to_string(i));
    writeImage(dir / "sprites" / (paths.back() + ".png"), 1000, 1000, kGreen);
  }
  t->prefetch(paths);
  EXPECT_EQ(t->pendingCount(), 12u);
  ASSERT_TRUE(t->sprite(paths.back())) << "waiting for the last takes the others on the way";
  EXPECT_EQ(t->pendingCount(), 0u);
  EXPECT_EQ(t->spriteCount(), 12u);
  const std::size_t twoViews = 2 * 1200 * 800 * 4;
  EXPECT_LE(t->peakDecodedBytes(), twoViews) << "decoded pixels waiting at once";
  EXPECT_GT(t->peakDecodedBytes(), 0u);
}

TEST_F(TexturesTest, ALargeImageStreamsIntoItsTextureEachBandInItsPlace) {
  // A backdrop-sized opaque image, 6 MB at a 1200 x 800 view: its rows go to its texture in bands.
  // Each row of the file has its own green, so a band out of place shows.
  SDL_Surface* rows = SDL_CreateRGBSurfaceWithFormat(0, 2400, 1600, 24, SDL_PIXELFORMAT_RGB24);
  for (int y = 0; y < rows->h; ++y) {
    const SDL_Rect row{0, y, rows->w, 1};
    SDL_FillRect(rows, &row, SDL_MapRGB(rows->format, 200, static_cast<Uint8>(y * 255 / (rows->h - 1)), 40));
  }
  ASSERT_EQ(IMG_SavePNG(rows, (dir / "sprites/t/rows.png").string().c_str()), 0);
  SDL_FreeSurface(rows);
  fs::copy_file(dir / "sprites/t/rows.png", dir / "sprites/t/again.png");
  // Rows of the texture read back that do not have the green of their place in the file (every
  // fiftieth).
  auto misplaced = [&](const Image* image) {
    SDL_Texture* target = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, image->texelsW, 1000);
    if (!target) return -1;
    SDL_SetRenderTarget(renderer, target);
    SDL_SetTextureBlendMode(image->texture, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(renderer, image->texture, nullptr, nullptr);
    std::vector<Uint8> px(static_cast<std::size_t>(image->texelsW) * 1000 * 4);
    const int read = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, px.data(), image->texelsW * 4);
    SDL_SetRenderTarget(renderer, nullptr);
    SDL_DestroyTexture(target);
    if (read != 0) return -1;
    int wrong = 0;
    for (int y = 0; y < 1000; y += 50) {
      const int green = px[(static_cast<std::size_t>(y) * static_cast<std::size_t>(image->texelsW) + 7) * 4 + 1];
      wrong += std::abs(green - y * 255 / 999) > 3;
    }
    return wrong;
  };
  t->prefetch({"t/rows"});
  const Image* image = t->sprite("t/rows");
  ASSERT_TRUE(image);
  EXPECT_TRUE(image->opaque);
  ASSERT_EQ(image->texelsH, 1000);
  EXPECT_EQ(misplaced(image), 0);

  // No longer shown while it streams, then asked for again: whichever decode brings it (the first,
  // or a fresh one if the first gave up), it is whole, and nothing is said about it.
  t->prefetch({"t/again"});
  t->keepPendingOnly({});
  t->prefetch({"t/again"});
  const Image* again = t->sprite("t/again");
  ASSERT_TRUE(again);
  EXPECT_EQ(misplaced(again), 0);
  EXPECT_TRUE(e->log().lines().empty());
}

TEST_F(TexturesTest, ImagesAskedForButNoLongerShownAreNotMadeIntoTextures) {
  // The first scene's images decode as the window opens; its controller then swaps a sprite.
  t->prefetch({"t/big", "t/white", "t/red"});
  t->keepPendingOnly({"t/red", "t/white"});
  EXPECT_EQ(t->pendingCount(), 2u);
  ASSERT_TRUE(t->sprite("t/red"));
  ASSERT_TRUE(t->sprite("t/white"));
  EXPECT_EQ(t->spriteCount(), 2u) << "t/big decoded (or not) for nothing, and let go";
  EXPECT_TRUE(t->sprite("t/big")) << "asked for again, it loads";
}

TEST_F(TexturesTest, OpaqueImagesAreMadeAtTheExactShareShownAndOthersAtItsEighth) {
  // A 2340 x 1080 phone shows 0.84375 of the files' pixels: a backdrop without alpha is made at that
  // share (texel for pixel), a sprite with alpha at 7/8.
  SDL_Surface* rgb = SDL_CreateRGBSurfaceWithFormat(0, 640, 320, 24, SDL_PIXELFORMAT_RGB24);
  SDL_FillRect(rgb, nullptr, SDL_MapRGB(rgb->format, 10, 200, 30));
  ASSERT_EQ(IMG_SavePNG(rgb, (dir / "sprites/t/backdrop.png").string().c_str()), 0);
  SDL_FreeSurface(rgb);
  writeImage(dir / "sprites/t/part.png", 640, 320, kGreen);
  Textures phone(*e);
  phone.setRenderer(renderer);
  phone.showAt(1080.f / 1280.f);
  EXPECT_EQ(phone.detail(), 0.875f);
  phone.prefetch({"t/backdrop", "t/part"});
  const Image* backdrop = phone.sprite("t/backdrop");
  const Image* part = phone.sprite("t/part");
  ASSERT_TRUE(backdrop && part);
  EXPECT_TRUE(backdrop->opaque);
  EXPECT_FALSE(part->opaque);
  EXPECT_EQ(backdrop->texelsW, 540);
  EXPECT_EQ(backdrop->texelsH, 270);
  EXPECT_EQ(part->texelsW, 560);
}

TEST_F(TexturesTest, AFinerViewReloadsImagesFinerAndACoarserOneKeepsThem) {
  EXPECT_EQ(texels(t->sprite("t/red")), 63);
  t->showAt(0.55f);  // smaller window: what is loaded is fine enough
  EXPECT_EQ(t->spriteCount(), 1u);
  t->showAt(1.2f);  // larger than the files: full detail
  EXPECT_EQ(t->spriteCount(), 0u);
  // The file's 100 pixels are the ceiling; a share of 1.2 does not stretch the image to 120.
  EXPECT_EQ(texels(t->sprite("t/red")), 100);
}

TEST_F(TexturesTest, ImagesAndTextsNotDrawnForAWhileAreLetGo) {
  ASSERT_TRUE(t->sprite("t/white"));
  ASSERT_TRUE(t->text("Well done!", 24, true, 0, TextAlign::Center));
  // White and the text were last asked for before these 600 frames, red in each of them.
  frames(600, {"t/red"});
  EXPECT_EQ(t->spriteCount(), 1u) << "red stays, white went";
  EXPECT_EQ(t->textCount(), 0u);
  EXPECT_EQ(t->pageCount(), 1u) << "the page stays while red is on it";
  frames(600);
  EXPECT_EQ(t->spriteCount(), 0u);
  EXPECT_EQ(t->pageCount(), 0u);
  EXPECT_TRUE(t->sprite("t/red")) << "and comes back when asked";
}

TEST_F(TexturesTest, SpritesThatShowNothingAreNotLoadedUntilTheyAppearAndStayLoadedWhenTheyHide) {
  using nlohmann::json;
  auto sprite = [](const char* name, const char* image, float x, float scale, float alpha) {
    json o;
    o["name"] = name;
    o["position"] = json::array({x, 0.f, 0.f});
    o["scale"] = json::array({scale, scale, 1.f});
    o["sprite"]["sprite"] = image;
    o["sprite"]["color"] = json::array({1.f, 1.f, 1.f, alpha});
    return o;
  };
  json scene;
  // Each sprite but the last is hidden for its own reason: zero alpha, out of view, zero scale.
  // The big image is 4 units wide, so at x 9 it starts at 7, outside the view's edge at 4.8, while
  // at 6.4 it starts at 4.4 and shows.
  scene["objects"] = json::array({sprite("faded", "t/red", 0, 1, 0), sprite("away", "t/big", 9, 1, 1),
                                  sprite("flat", "t/white", 0, 0, 1), sprite("edge", "t/big", 6.4f, 1, 1)});
  std::string error;
  ASSERT_TRUE(e->enterSceneJson(scene, "test", 0, &error)) << error;
  const SDL_Rect view{0, 0, 1200, 800};  // 9.6 x 6.4 units: x beyond 4.8 + half a sprite is out
  EXPECT_EQ(Painter::imagesInUse(*e, *t, view, view), (std::vector<std::string>{"t/big"}))
      << "only the sprite with a corner in the view";
  const SDL_Rect wide{-600, 0, 2400, 800};  // a 3:1 picture around the same view reaches x 9.6
  EXPECT_EQ(Painter::imagesInUse(*e, *t, view, wide), (std::vector<std::string>{"t/big", "t/big"}))
      << "a sprite beside the view shows in a wider picture";
  Painter painter(renderer, *t);
  painter.draw(*e, view);
  EXPECT_EQ(t->spriteCount(), 1u);
  for (const char* hidden : {"t/red", "t/white"}) EXPECT_TRUE(t->appearing(hidden)) << hidden;

  // They appear: decoded on a worker, drawn once ready; the frame they appear in does not wait.
  e->find("faded")->getComponent<SpriteRenderer>()->color.a = 0.1f;
  // The white image is 0.5 units wide, so this leaves about 3 screen pixels: tiny, yet enough to
  // count as showing.
  e->find("flat")->transform.localScale = Vec3(0.05f, 0.05f, 1);
  painter.draw(*e, view);
  for (const char* shown : {"t/red", "t/white"}) {
    ASSERT_TRUE(t->sprite(shown)) << shown;
    EXPECT_FALSE(t->appearing(shown)) << shown;
  }
  EXPECT_EQ(t->spriteCount(), 3u);

  // Faded out again, it keeps its texture, so that fading back in costs nothing.
  e->find("faded")->getComponent<SpriteRenderer>()->color.a = 0;
  // As many frames as let an undrawn image go in the test before, yet red stays because its sprite
  // is still in the scene.
  for (int i = 0; i < 600; ++i) painter.draw(*e, view);
  EXPECT_EQ(t->spriteCount(), 3u);
  EXPECT_FALSE(t->appearing("t/red"));
}

}  // namespace
#endif
