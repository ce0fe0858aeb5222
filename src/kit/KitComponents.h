#pragma once
namespace eng {
class ComponentRegistry;
}
// Registers the interaction kit's component types (and their scene needs).
void registerKitComponents(eng::ComponentRegistry& r);
