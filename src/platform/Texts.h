#pragma once
// What the player reads, by key, in one language at a time. The game hands over its tables; a Text
// whose `key` is set shows that key's text, refreshed whenever the language changes. A key missing
// from the current table comes from the fallback one (the game's first language).
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>

namespace eng {

class Log;
class Text;

struct TextTable {
  std::string code;  // as the system names the language: "de", "pt-BR"
  std::string name;  // the language's name in itself, for a language list: "Deutsch"
  std::map<std::string, std::string, std::less<>> texts;
};

class Texts {
 public:
  explicit Texts(Log& log) : log_(log) {}

  // Both tables outlive their use here (the game's are static). Null `table`: no tables at all, and
  // every Text keeps the words it was given.
  void use(const TextTable* table, const TextTable* fallback);
  const TextTable* table() const { return table_; }
  // A key a scene may name: one the fallback table holds (none, without tables).
  bool known(std::string_view key) const;
  // The key's text; an unknown key is logged once as an error and shown as itself.
  const std::string& get(std::string_view key) const;
  // Sets the text of a Text with a key; one without keeps its words.
  void apply(Text& t) const;

 private:
  Log& log_;
  const TextTable* table_ = nullptr;
  const TextTable* fallback_ = nullptr;
  mutable std::set<std::string, std::less<>> missing_;
};

}  // namespace eng
