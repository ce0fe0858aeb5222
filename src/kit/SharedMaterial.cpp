/*
 * Keeps one offset per sprite name for the whole process, so everything that asks by the same name
 * shares it.
 */
#include "kit/SharedMaterial.h"

#include <map>
#include <string>

namespace kit {

namespace {
std::map<std::string, eng::Vec2, std::less<>>& table() {
  static std::map<std::string, eng::Vec2, std::less<>> offsets;
  return offsets;
}
}  // namespace

eng::Vec2 SharedMaterial::offset(std::string_view sprite) {
  auto& t = table();
  // Reading an unknown name gives zero and adds no entry.
  auto it = t.find(sprite);
  return it == t.end() ? eng::Vec2(0.f) : it->second;
}

void SharedMaterial::setOffset(std::string_view sprite, eng::Vec2 offset) {
  table()[std::string(sprite)] = offset;
}

}  // namespace kit
