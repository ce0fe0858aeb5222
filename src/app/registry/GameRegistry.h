#pragma once
namespace eng {
class ComponentRegistry;
}
// Registers every game component type by name, so that scene files can attach them.
void registerGameComponents(eng::ComponentRegistry& r);
