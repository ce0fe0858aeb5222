#pragma once
// The scene objects each component type looks up by name, declared next to the class so that a test
// can load every scene file and name the scene and the object that a component would miss.
//
// A class declares them with a static function and is registered through kit::registerType:
//   static std::vector<kit::NameNeed> sceneNeeds() {
//     return {kit::object("item2"), kit::numbered("screw", 1, 4).onlyWith("s3_Screen"),
//             kit::object("task").carrying("ParticleSystem"), kit::someComponent("SoundManager")};
//   }
#include <string>
#include <string_view>
#include <vector>

#include "platform/Reflect.h"

namespace kit {

struct NameNeed {
  std::string name;         // the object name, or the prefix of a numbered series
  int first = 0, last = -1; // a series when last >= first: name + n + suffix for every n
  std::string suffix;
  std::string device;       // "laptop" / "tablet": only in scenes that play that device's branch
  std::string withObject;   // only in scenes that hold an object of this name
  std::vector<std::string> components;  // types the named object must carry
  bool isComponent = false; // `name` is a component type that some object of the scene carries

  NameNeed& onlyFor(std::string deviceName);
  NameNeed& onlyWith(std::string objectName);
  NameNeed& carrying(std::string typeName);
  // The object names this need stands for.
  std::vector<std::string> names() const;
};

NameNeed object(std::string name);
NameNeed numbered(std::string prefix, int first, int last, std::string suffix = "");
NameNeed someComponent(std::string typeName);

class SceneNeeds {
 public:
  // Replaces what was declared for the type before (registration runs once per engine).
  static void declare(const std::string& typeName, std::vector<NameNeed> needs);
  static const std::vector<NameNeed>* of(std::string_view typeName);
};

// Registers a component type, and its scene needs when the class declares them.
template <class T>
void registerType(eng::ComponentRegistry& r) {
  r.add<T>();
  if constexpr (requires { T::sceneNeeds(); }) SceneNeeds::declare(T::staticType().name, T::sceneNeeds());
}

}  // namespace kit
