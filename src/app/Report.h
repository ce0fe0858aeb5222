#pragma once
// The end state of a run as one JSON object: the scene, every scene entered, frames, game seconds,
// preferences, the debug log and every live object (name, active in the hierarchy, world position,
// sprite alpha or null).
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

namespace eng {
class Engine;
}

namespace app {

nlohmann::json makeReport(eng::Engine& engine);
// False, with `error` set, when the file cannot be written.
bool writeReport(eng::Engine& engine, const std::filesystem::path& file, std::string& error);
// --scene-files: {"scenes": {"INDEX": [every asset file that scene asked for, sorted]}}.
bool writeSceneFiles(const eng::Engine& engine, const std::filesystem::path& file, std::string& error);

}  // namespace app
