#pragma once
namespace eng {
class ComponentRegistry;
}
// Registers the component types of the TV level (and their scene needs).
void registerTvLevelComponents(eng::ComponentRegistry& r);
