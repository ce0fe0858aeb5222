#pragma once
namespace eng {
class ComponentRegistry;
class Engine;
}  // namespace eng
// Registers every game component type by name, so that scene files can attach them.
void registerGameComponents(eng::ComponentRegistry& r);
// The game on an engine: its component types, and what scenes of a kind get from code as they are
// entered (the "Leave this repair?" box of every repair scene).
void setUpGame(eng::Engine& e);
