// The fonts are cut to the characters the game shows (tools/cut-fonts): every character in the scene
// files, the language tables and the sources, and the printable ASCII and Latin-1 ones, must still have
// a glyph in both.
#ifdef REPAIRSHOP_HAS_DESKTOP
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// Code points of a UTF-8 text, each with the first file it was seen in.
void codePoints(const std::string& text, const std::string& origin, std::map<char32_t, std::string>& out) {
  for (std::size_t i = 0; i < text.size();) {
    const auto b = static_cast<unsigned char>(text[i]);
    const int n = b < 0x80 ? 1 : b >> 5 == 6 ? 2 : b >> 4 == 14 ? 3 : 4;
    char32_t c = n == 1 ? b : b & (0x3F >> (n - 1));
    for (int k = 1; k < n && i + static_cast<std::size_t>(k) < text.size(); ++k)
      c = c << 6 | (static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]) & 0x3F);
    i += static_cast<std::size_t>(n);
    if (c >= 0x20 && c != 0x7F) out.emplace(c, origin);
  }
}

TEST(FontCutTest, EveryCharacterTheGameCanShowHasAGlyph) {
  std::map<char32_t, std::string> wanted;
  for (char32_t c = 0x20; c < 0x7F; ++c) wanted.emplace(c, "printable ASCII");
  for (char32_t c = 0xA0; c <= 0xFF; ++c) wanted.emplace(c, "Latin-1");
  // What the game's languages write beyond Latin-1, in words a table does not hold yet.
  for (char32_t c : {U'\u0152', U'\u0153', U'\u0178', U'\u1E9E', U'\u202F'}) wanted.emplace(c, "the languages' letters");
  const fs::path assets = REPAIRSHOP_SOURCE_ASSETS;
  for (const fs::path& top : {assets / "scenes", assets / "texts", fs::path(REPAIRSHOP_TEST_DIR) / ".." / "src"})
    for (const auto& entry : fs::recursive_directory_iterator(top)) {
      const std::string ext = entry.path().extension().string();
      if (!entry.is_regular_file() || (ext != ".json" && ext != ".cpp" && ext != ".h")) continue;
      std::ifstream in(entry.path(), std::ios::binary);
      std::ostringstream text;
      text << in.rdbuf();
      codePoints(text.str(), entry.path().filename().string(), wanted);
    }
  ASSERT_EQ(TTF_Init(), 0);
  for (const char* name : {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"}) {
    TTF_Font* font = TTF_OpenFont((assets / "fonts" / name).string().c_str(), 24);
    ASSERT_TRUE(font) << name << ": " << TTF_GetError();
    for (const auto& [c, origin] : wanted)
      EXPECT_TRUE(TTF_GlyphIsProvided32(font, c))
          << name << " has no glyph for U+" << std::hex << static_cast<unsigned>(c) << " (from " << origin
          << "): run tools/cut-fonts";
    TTF_CloseFont(font);
  }
  TTF_Quit();
}

}  // namespace
#endif
