#pragma once
// The languages the game speaks: one table per language, assets/texts/<code>.json, each holding every
// text a player reads by key. English is the first and the fallback: a key another table lacks is
// shown in English.
//
// Which one a run speaks: --language CODE, else the player's choice kept under "Language", else the
// first of the system's (or browser's) preferred languages that the game has, else English.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Texts.h"

namespace eng {
class Engine;
}

namespace game {

inline constexpr const char* kLanguagePref = "Language";
inline constexpr const char* kFallbackLanguage = "en";

class Languages {
 public:
  // The tables of an assets folder, read once per folder and kept for the life of the process (the
  // engines that use them hold pointers). Never null; see problem() for what could not be read.
  static const Languages& of(const std::filesystem::path& assets);

  // Reads every table of `folder`: English first, then the others by code. Without the folder there
  // are no tables, and a scene that names a text by key is refused.
  void load(const std::filesystem::path& folder);
  const std::vector<eng::TextTable>& all() const { return tables_; }
  const eng::TextTable* english() const { return tables_.empty() || tables_[0].code != kFallbackLanguage ? nullptr : &tables_[0]; }
  // Why a table could not be read (one line each); the game runs on without those tables, but
  // without English it cannot run at all.
  const std::vector<std::string>& problems() const { return problems_; }
  // The table for a code as systems write them ("de", "de-AT", "de_DE.UTF-8", "pt_PT"): the same
  // code, else the same language in another country; null when the game has neither.
  const eng::TextTable* find(std::string_view code) const;

 private:
  std::vector<eng::TextTable> tables_;
  std::vector<std::string> problems_;
};

// The table a run speaks (see above); `wanted` is --language, empty when not given.
const eng::TextTable* chooseLanguage(const Languages& languages, eng::Engine& e, std::string_view wanted,
                                     const std::vector<std::string>& system);

// Speaks `code` from now on, every text on screen included; with `keep` (the player chose it) it is
// kept under "Language". False when the game has no such language.
bool useLanguage(eng::Engine& e, std::string_view code, bool keep);

// The words of `key` in the language the game speaks now.
const std::string& say(eng::Engine& e, std::string_view key);

}  // namespace game
