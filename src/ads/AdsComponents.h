#pragma once
namespace eng {
class ComponentRegistry;
}
// The ad manager and the small ad components, by name for scene files.
void registerAdsComponents(eng::ComponentRegistry& r);
