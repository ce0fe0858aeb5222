/*
 * Reads the language tables of an assets folder and picks the one the engine takes its texts from.
 * Languages::of loads a folder on the first request and keeps the result; load passes each file
 * through readTable and moves the English table to the front. chooseLanguage only picks a table,
 * while useLanguage also hands it to the engine and can store the choice. The engine is given
 * pointers into the kept tables, so these must not move once loaded.
 */
#include "core/Languages.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <memory>
#include <mutex>

#include "platform/Engine.h"
#include "platform/Files.h"
#include "platform/Json.h"
#include "platform/Prefs.h"
#include "platform/Quote.h"

namespace game {

namespace fs = std::filesystem;

namespace {

// "de_DE.UTF-8" -> "de-de": lower case, '-' between the parts, no encoding or variant.
std::string normalised(std::string_view code) {
  code = code.substr(0, code.find_first_of(".@"));
  std::string out;
  // tolower is undefined for negative values, which a plain char can hold for non-ASCII bytes,
  // hence the cast.
  for (char c : code) out += c == '_' ? '-' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// "pt-br" gives "pt"; the result points into the argument, which must outlive it.
std::string_view language(std::string_view normalisedCode) { return normalisedCode.substr(0, normalisedCode.find('-')); }

// A table file, or why it cannot be one.
std::string readTable(const fs::path& file, eng::TextTable& out) {
  std::string text;
  if (std::string why = eng::readRegularFile(file, eng::filecap::kTexts, text); !why.empty()) return why;
  nlohmann::json j;
  try {
    j = eng::parseJson(text);
  } catch (const eng::JsonError& err) {
    return std::string("malformed JSON: ") + err.what();
  }
  if (!j.is_object()) return "a language table holds one JSON object";
  for (auto it = j.begin(); it != j.end(); ++it)
    if (it.key() != "code" && it.key() != "name" && it.key() != "texts") return "unknown key " + eng::inQuotes(it.key());
  // de.json must hold the code "de", in the same case, so no two tables of a folder share a code.
  if (!j.contains("code") || !j["code"].is_string() || j["code"] != file.stem().string())
    return "field \"code\": expected the file's own name, " + eng::inQuotes(file.stem().string());
  if (!j.contains("name") || !j["name"].is_string() || j["name"].get_ref<const std::string&>().empty())
    return "field \"name\": expected the language's name";
  if (!j.contains("texts") || !j["texts"].is_object()) return "field \"texts\": expected an object of texts by key";
  out.code = j["code"];
  out.name = j["name"];
  for (auto it = j["texts"].begin(); it != j["texts"].end(); ++it) {
    if (!it->is_string()) return "text " + eng::inQuotes(it.key()) + ": expected a string";
    out.texts.emplace(it.key(), it->get<std::string>());
  }
  return "";
}

}  // namespace

const Languages& Languages::of(const fs::path& assets) {
  static std::mutex guard;
  static std::map<fs::path, std::unique_ptr<Languages>> read;
  // Held while loading too, so a second thread waits for the finished tables.
  std::lock_guard lock(guard);
  auto& slot = read[assets];
  if (!slot) {
    slot = std::make_unique<Languages>();
    slot->load(assets / "texts");
  }
  return *slot;
}

void Languages::load(const fs::path& folder) {
  tables_.clear();
  problems_.clear();
  std::vector<fs::path> files;
  std::error_code ec;
  if (!fs::exists(folder, ec)) return;  // assets without texts (a test's): scenes name no key
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    if (it->path().extension() == ".json") files.push_back(it->path());
  // Directory order is unspecified; sorting fixes which regional table find meets first.
  std::sort(files.begin(), files.end());
  for (const fs::path& f : files) {
    eng::TextTable t;
    // A bad file costs only its own language; a half-filled table is dropped here.
    if (std::string why = readTable(f, t); !why.empty())
      problems_.push_back(f.string() + ": " + why);
    else
      tables_.push_back(std::move(t));
  }
  // The rotation turns de, en, fr into en, de, fr.
  auto en = std::find_if(tables_.begin(), tables_.end(), [](const auto& t) { return t.code == kFallbackLanguage; });
  if (en == tables_.end())
    problems_.push_back((folder / "en.json").string() + ": cannot read the English texts, which every other language falls back on");
  else
    std::rotate(tables_.begin(), en, en + 1);
}

const eng::TextTable* Languages::find(std::string_view code) const {
  const std::string want = normalised(code);
  if (want.empty()) return nullptr;
  // Exact matches go first, so "pt_BR" gets pt-br even when a plain pt table comes earlier. The
  // second pass lets "de_AT" settle for de.
  for (const auto& t : tables_)
    if (normalised(t.code) == want) return &t;
  for (const auto& t : tables_)
    if (language(normalised(t.code)) == language(want)) return &t;
  return nullptr;
}

const eng::TextTable* chooseLanguage(const Languages& languages, eng::Engine& e, std::string_view wanted,
                                     const std::vector<std::string>& system) {
  // An unknown explicit request gives null instead of falling back, so the caller can tell.
  if (!wanted.empty()) return languages.find(wanted);
  if (const eng::TextTable* kept = languages.find(e.prefs().getString(kLanguagePref))) return kept;
  for (const std::string& s : system)
    if (const eng::TextTable* t = languages.find(s)) return t;
  return languages.english();
}

bool useLanguage(eng::Engine& e, std::string_view code, bool keep) {
  const Languages& languages = Languages::of(e.resources().root());
  const eng::TextTable* t = languages.find(code);
  if (!t) return false;
  e.useTexts(t, languages.english());
  // Stores the code of the table found: asking for "de_AT" may keep "de".
  if (keep) e.prefs().setString(kLanguagePref, t->code);
  return true;
}

const std::string& say(eng::Engine& e, std::string_view key) { return e.texts().get(key); }

}  // namespace game
