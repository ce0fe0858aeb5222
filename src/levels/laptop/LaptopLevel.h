#pragma once
namespace eng {
class ComponentRegistry;
}
// Registers the component types of the laptop and tablet chain (and their scene needs).
void registerLaptopLevelComponents(eng::ComponentRegistry& r);
