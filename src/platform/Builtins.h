#pragma once
namespace eng {
class ComponentRegistry;
// Registers the engine's own component types (sprites, colliders, audio, particles, UI, animator).
void registerBuiltins(ComponentRegistry& r);
}  // namespace eng
