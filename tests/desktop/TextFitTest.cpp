// Every text a player reads, in every language the game has: present (the table has it, and it is what
// the screen shows) and inside its box, measured with the game's own fonts at a phone's and a desktop
// window's size, as the window draws it.
#ifdef REPAIRSHOP_HAS_DESKTOP
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/SaveFailedNote.h"
#include "core/Languages.h"
#include "platform/UI.h"
#include "support/Player.h"

namespace {

// Window heights the text is measured for: 1080 (a phone's 2340x1080) and the first window's 800.
constexpr float kViewHeight = 6.4f;
constexpr int kWindowHeights[] = {1080, 800};

// The texts a caption is switched to in code, which must fit the same box.
const std::map<std::string, std::vector<std::string>> kSwitchedTo = {
    {"loading.plain", {"loading.fetching", "loading.fetchFailed"}},
    {"leave.message", {"leave.finished"}},
};

class Fonts {
 public:
  Fonts() { TTF_Init(); }
  ~Fonts() {
    for (auto& [key, f] : open_) TTF_CloseFont(f);
    TTF_Quit();
  }
  TTF_Font* get(int pixels, bool bold) {
    TTF_Font*& f = open_[{pixels, bold}];
    if (!f) {
      const std::string file = std::string(REPAIRSHOP_SOURCE_ASSETS) + (bold ? "/fonts/DejaVuSans-Bold.ttf" : "/fonts/DejaVuSans.ttf");
      f = TTF_OpenFont(file.c_str(), pixels);
    }
    return f;
  }

 private:
  std::map<std::pair<int, bool>, TTF_Font*> open_;
};

// What does not fit, in words; empty when the text fits its box at this window height.
std::string misfit(Fonts& fonts, const eng::Text& t, const std::string& words, int windowHeight) {
  if (t.size.x <= 0 || t.size.y <= 0) return "has no box (a Text's size is its box)";
  const float ppu = static_cast<float>(windowHeight) / kViewHeight;
  // As the painter does it (src/platform/sdl/Painter.cpp): texture pixels, and the wrap width in them.
  const int pixels = static_cast<int>(std::lround(t.fontSize * ppu));
  const float texel = t.fontSize / static_cast<float>(pixels);
  const int wrap = static_cast<int>(std::lround(t.size.x / texel));
  TTF_Font* f = fonts.get(pixels, t.bold);
  if (!f) return "no font";
  std::ostringstream out;
  std::istringstream each(words);
  for (std::string word; each >> word;) {
    int w = 0, h = 0;
    TTF_SizeUTF8(f, word.c_str(), &w, &h);
    if (w > wrap) out << "the word \"" << word << "\" is " << w * texel << " wide, the box " << t.size.x << "; ";
  }
  SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(f, words.c_str(), SDL_Color{255, 255, 255, 255}, static_cast<Uint32>(wrap));
  if (!s) return "cannot be drawn";
  const float height = static_cast<float>(s->h) * texel;
  SDL_FreeSurface(s);
  if (height > t.size.y + 1e-4f) out << "its lines are " << height << " high, the box " << t.size.y;
  return out.str();
}

TEST(TextFitTest, EveryTextOfEveryLanguageIsShownAndFitsItsBox) {
  const game::Languages& languages = game::Languages::of(REPAIRSHOP_SOURCE_ASSETS);
  ASSERT_TRUE(languages.problems().empty()) << languages.problems().front();
  Fonts fonts;
  for (const eng::TextTable& table : languages.all()) {
    test::TestGame game;
    ASSERT_TRUE(game.start(0));
    ASSERT_TRUE(game::useLanguage(game.engine(), table.code, false));
    int checked = 0;
    for (int scene = 0; scene < game->sceneCount(); ++scene) {
      if (game->sceneFile(scene).empty() || !game.start(scene)) continue;
      game::useLanguage(game.engine(), table.code, false);
      app::showSaveFailedNote(game.engine());
      for (eng::GameObject* o : game->allObjects())
        for (const eng::Text* t : o->getComponents<eng::Text>()) {
          if (t->key.empty()) continue;
          const std::string where = table.code + ", scene " + std::to_string(scene) + ", " + o->name + " (" + t->key + ")";
          EXPECT_TRUE(table.texts.contains(t->key)) << where << ": the table lacks it";
          EXPECT_EQ(t->text, game::say(game.engine(), t->key)) << where;
          std::vector<std::string> keys{t->key};
          if (auto more = kSwitchedTo.find(t->key); more != kSwitchedTo.end())
            keys.insert(keys.end(), more->second.begin(), more->second.end());
          for (const std::string& key : keys)
            for (int height : kWindowHeights) {
              ++checked;
              const std::string why = misfit(fonts, *t, game::say(game.engine(), key), height);
              EXPECT_TRUE(why.empty()) << where << ", " << key << " at " << height << " pixels high: " << why;
            }
        }
    }
    EXPECT_GT(checked, 40) << table.code;
  }
}

}  // namespace
#endif  // REPAIRSHOP_HAS_DESKTOP
