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

// The devices whose branch a scene of the build list plays: the laptop reaches the screen scene, the
// tablet the battery scene, both the cleaning, chip and broken-screen scenes.
std::vector<std::string> devicesPlayedIn(int sceneIndex);

// One line per missing object of the current scene (index `sceneIndex` of the build list), naming
// the component type that looks it up and the object; empty when nothing is missing.
std::vector<std::string> checkSceneNeeds(eng::Engine& e, int sceneIndex);

// Loads every scene file of <assets>/scenes/build.json that exists, each in a fresh headless engine
// with the types that `registerTypes` adds, and checks it. One line per fault, starting with the scene
// file's name: a scene that does not load, or an object that one of its components would miss. Entries
// whose file does not exist yet are skipped.
std::vector<std::string> checkSceneFiles(const std::filesystem::path& assets,
                                         const std::function<void(eng::ComponentRegistry&)>& registerTypes);

}  // namespace kit
