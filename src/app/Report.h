#pragma once
// The end state of a run as one JSON object: the scene, every scene entered, frames, game seconds,
// preferences, the debug log and every live object (name, active in the hierarchy, world position,
// sprite alpha or null); with an input script or random play, the actions it played.
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

namespace eng {
class Engine;
}

namespace app {

// `actions`: the actions the run's script played, or -1 for a run without one (no such key then).
nlohmann::json makeReport(eng::Engine& engine, long actions = -1);
// False, with `error` set, when the file cannot be written.
bool writeReport(eng::Engine& engine, const std::filesystem::path& file, std::string& error, long actions = -1);
// --scene-files: {"scenes": {"INDEX": [every asset file that scene asked for, sorted]}, "start": {"INDEX":
// [those it asked for before it was first seen: loading, and in its first frame]}}.
bool writeSceneFiles(const eng::Engine& engine, const std::filesystem::path& file, std::string& error);

}  // namespace app
