#pragma once
namespace eng {
class ComponentRegistry;
}
// Registers the screens' component types (loading screen, main menu, selection, exit dialog, final
// screen), with the scene objects each looks up.
void registerScreensComponents(eng::ComponentRegistry& r);
