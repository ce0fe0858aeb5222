#pragma once
// Checks a loaded scene against the scene needs of the components it holds (SceneNeeds.h).
#include <string>
#include <vector>

namespace eng {
class Engine;
}

namespace kit {

// The devices whose branch a scene of the build list plays: the laptop reaches the screen scene, the
// tablet the battery scene, both the cleaning, chip and broken-screen scenes.
std::vector<std::string> devicesPlayedIn(int sceneIndex);

// One line per missing object of the current scene (index `sceneIndex` of the build list), naming
// the component type that looks it up and the object; empty when nothing is missing.
std::vector<std::string> checkSceneNeeds(eng::Engine& e, int sceneIndex);

}  // namespace kit
