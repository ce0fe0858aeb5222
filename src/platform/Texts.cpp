/*
 * Resolves a key through the current table, then the fallback, then the key itself, which missing_
 * keeps.
 */
#include "platform/Texts.h"

#include "platform/Log.h"
#include "platform/Quote.h"
#include "platform/UI.h"

namespace eng {

void Texts::use(const TextTable* table, const TextTable* fallback) {
  table_ = table;
  // A lone table is its own fallback, so fallback_ is null only when table_ is.
  fallback_ = table ? (fallback ? fallback : table) : nullptr;
}

bool Texts::known(std::string_view key) const { return table_ && fallback_->texts.contains(key); }

const std::string& Texts::get(std::string_view key) const {
  if (table_) {
    if (auto it = table_->texts.find(key); it != table_->texts.end()) return it->second;
    if (auto it = fallback_->texts.find(key); it != fallback_->texts.end()) return it->second;
  }
  auto it = missing_.find(key);
  if (it == missing_.end()) {
    // Set nodes never move, so references returned earlier survive later insertions.
    it = missing_.emplace(key).first;
    if (table_) log_.error("no text for the key " + inQuotes(key));
  }
  return *it;
}

void Texts::apply(Text& t) const {
  if (table_ && !t.key.empty()) t.text = get(t.key);
}

}  // namespace eng
