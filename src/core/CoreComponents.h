#pragma once
namespace eng {
class ComponentRegistry;
}
// Registers the game-state layer's component types (sound manager, music keeper, scene switch).
void registerCoreComponents(eng::ComponentRegistry& r);
