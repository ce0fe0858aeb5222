/*
 * Builds the needs that component classes declare and keeps them in one process-wide table keyed
 * by type name. A need starts from a free function and is narrowed by chained calls; registerType
 * stores the finished list, and the scene checker reads it back.
 */
#include "kit/SceneNeeds.h"

#include <map>

namespace kit {

NameNeed& NameNeed::onlyFor(std::string deviceName) {
  device = std::move(deviceName);
  return *this;
}

NameNeed& NameNeed::onlyWith(std::string objectName) {
  withObject = std::move(objectName);
  return *this;
}

NameNeed& NameNeed::carrying(std::string typeName) {
  components.push_back(std::move(typeName));
  return *this;
}

std::vector<std::string> NameNeed::names() const {
  // The defaults 0 and -1 mean a plain name; "screw" with 1 and 4 gives screw1 to screw4.
  if (last < first) return {name};
  std::vector<std::string> out;
  for (int n = first; n <= last; ++n) out.push_back(name + std::to_string(n) + suffix);
  return out;
}

NameNeed object(std::string name) {
  NameNeed n;
  n.name = std::move(name);
  return n;
}

NameNeed numbered(std::string prefix, int first, int last, std::string suffix) {
  NameNeed n;
  n.name = std::move(prefix);
  n.first = first;
  n.last = last;
  n.suffix = std::move(suffix);
  return n;
}

NameNeed someComponent(std::string typeName) {
  NameNeed n;
  n.name = std::move(typeName);
  n.isComponent = true;
  return n;
}

namespace {
// Built on first use, so no caller can meet it unconstructed; std::less<> lets of() search by
// string_view without making a string.
std::map<std::string, std::vector<NameNeed>, std::less<>>& table() {
  static std::map<std::string, std::vector<NameNeed>, std::less<>> needs;
  return needs;
}
}  // namespace

void SceneNeeds::declare(const std::string& typeName, std::vector<NameNeed> needs) {
  table()[typeName] = std::move(needs);
}

// Null means nothing was declared. Map entries do not move, so the pointer stays valid, but a
// later declare() for the type changes the list behind it.
const std::vector<NameNeed>* SceneNeeds::of(std::string_view typeName) {
  auto& t = table();
  auto it = t.find(typeName);
  return it == t.end() ? nullptr : &it->second;
}

}  // namespace kit
