#pragma once
namespace eng {
class ComponentRegistry;
}
// Registers the component types of the fridge level (and their scene needs).
void registerFridgeLevelComponents(eng::ComponentRegistry& r);
