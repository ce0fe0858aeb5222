#pragma once
namespace eng {
class ComponentRegistry;
}
// Registers the component types of the camera level (and their scene needs).
void registerCameraLevelComponents(eng::ComponentRegistry& r);
