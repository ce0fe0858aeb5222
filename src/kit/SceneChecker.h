#pragma once
// Checks a loaded scene against the scene needs of the components it holds (SceneNeeds.h).
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace eng {
class ComponentRegistry;
class Engine;
}  // namespace eng

namespace kit {

// The devices whose branch the current scene plays, as its file declares them ("devices"); empty for
// a scene that declares none.
std::vector<std::string> devicesPlayedIn(const eng::Engine& e);

// One line per missing object of the current scene, naming the component type that looks it up and
// the object; empty when nothing is missing. Device-only needs are held against the scene's device
// list; a scene without one is refused with the single line "no device list".
std::vector<std::string> checkSceneNeeds(eng::Engine& e);
// The same; `sceneIndex` is the build-list index the caller entered (kept for existing callers).
std::vector<std::string> checkSceneNeeds(eng::Engine& e, int sceneIndex);

// Loads every scene file of <assets>/scenes/build.json that exists, each in a fresh headless engine
// with the types that `registerTypes` adds, and checks it. One line per fault, starting with the scene
// file's name: a scene that does not load, one without a device list, or an object that one of its
// components would miss. Entries whose file does not exist yet are skipped.
std::vector<std::string> checkSceneFiles(const std::filesystem::path& assets,
                                         const std::function<void(eng::ComponentRegistry&)>& registerTypes);

}  // namespace kit
