/*
 * Reports, one text line per fault, what the components of a scene would look up by name and not
 * find. checkSceneFiles enters the scenes of the build list, each in its own engine, and hands
 * them to checkSceneNeeds. That checks the tool buttons' messages first, then gathers the types of
 * the live components and of what their parts attach later, and holds each type's declared needs
 * against the scene. Needs are declared as types are registered, so registration has to come
 * first; a type without any is passed over.
 */
#include "kit/SceneChecker.h"

#include <algorithm>
#include <set>

#include "core/Languages.h"
#include "kit/SceneNeeds.h"
#include "kit/ToolButton.h"
#include "platform/Engine.h"
#include "platform/Part.h"

namespace kit {

// A scene without a list and one with an empty list look the same here; checkSceneNeeds asks
// sceneDevices() itself to tell them apart.
std::vector<std::string> devicesPlayedIn(const eng::Engine& e) {
  const auto* devices = e.sceneDevices();
  return devices ? *devices : std::vector<std::string>{};
}

namespace {

bool anyCarries(const std::vector<eng::GameObject*>& all, const std::string& type) {
  return std::any_of(all.begin(), all.end(), [&](const eng::GameObject* o) { return o->getComponent(type); });
}

// Both conditions must hold, and an empty one counts as met: a need for "laptop" is skipped when
// the list holds only "tablet". The companion object counts even while inactive.
bool applies(eng::Engine& e, const NameNeed& n, const std::vector<std::string>& devices) {
  if (!n.device.empty() && std::find(devices.begin(), devices.end(), n.device) == devices.end()) return false;
  return n.withObject.empty() || e.findIncludingInactive(n.withObject);
}

void checkOne(eng::Engine& e, const std::vector<eng::GameObject*>& all, const std::string& type, const NameNeed& n,
              std::vector<std::string>& out) {
  const std::string who = type + " needs ";
  if (n.isComponent) {
    if (!anyCarries(all, n.name)) out.push_back(who + "some object with a " + n.name);
    return;
  }
  for (const std::string& name : n.names()) {
    const eng::GameObject* o = e.findIncludingInactive(name);
    // A missing object gives one line and no component checks, but the series goes on: screw1 to
    // screw4 with two gone give two lines.
    if (!o) {
      out.push_back(who + "object \"" + name + "\"");
      continue;
    }
    for (const std::string& c : n.components)
      if (!o->getComponent(c)) out.push_back(who + "a " + c + " on object \"" + name + "\"");
  }
}

// A tool button's messages must reach a method of its target: a tap that calls nothing is a dead
// control the player cannot tell from a broken one.
void checkButtonMessages(const std::vector<eng::GameObject*>& all, std::vector<std::string>& out) {
  for (const eng::GameObject* o : all)
    for (const ToolButton* b : o->getComponents<ToolButton>()) {
      if (b->removed() || !b->targetObject) continue;
      for (const std::string* message : {&b->TouchDown, &b->TouchUp}) {
        if (message->empty()) continue;
        // One live component of the target is enough to answer. A method without argument always
        // does, one taking an int only when ObjectNumber is not 0. With 0 and an int-only method,
        // `named` is true and `answered` false, which adds the note about the number.
        bool answered = false, named = false;
        for (const auto& c : b->targetObject->components()) {
          const eng::MethodInfo* m = c->removed() ? nullptr : c->type().method(*message);
          named |= m != nullptr;
          answered |= m && (m->call0 || (b->ObjectNumber != 0 && m->callInt));
        }
        if (!answered)
          out.push_back("ToolButton on object \"" + o->name + "\" sends \"" + *message + "\" to object \"" +
                        b->targetObject->name + "\", which has no method \"" + *message + "\"" +
                        (named ? " that takes no number (the button has no ObjectNumber)" : ""));
      }
    }
}

}  // namespace

std::vector<std::string> checkSceneNeeds(eng::Engine& e, int) { return checkSceneNeeds(e); }

std::vector<std::string> checkSceneNeeds(eng::Engine& e) {
  // Without its device list the checker cannot tell which device-only names the scene must hold.
  if (!e.sceneDevices()) return {"no device list (the scene file needs \"devices\": [...])"};
  const auto all = e.allObjects();
  const auto devices = devicesPlayedIn(e);
  std::vector<std::string> out;
  checkButtonMessages(all, out);
  std::set<std::string> seen;  // each type once, however many objects carry it
  for (const eng::GameObject* o : all)
    for (const auto& c : o->components()) {
      if (c->removed()) continue;
      // What it hands out while the scene runs (a tool's drag) looks its names up too.
      std::vector<std::string> types = {c->type().name};
      for (const eng::PartBase* p : c->parts())
        for (const eng::TypeInfo* t : p->attachesLater()) types.push_back(t->name);
      for (const std::string& type : types) {
        const auto* needs = SceneNeeds::of(type);
        // Needs are searched for in the whole scene, so a second carrier of the type would only
        // repeat the same lines.
        if (!needs || !seen.insert(type).second) continue;
        for (const NameNeed& n : *needs)
          if (applies(e, n, devices)) checkOne(e, all, type, n, out);
      }
    }
  return out;
}

std::vector<std::string> checkSceneFiles(const std::filesystem::path& assets,
                                         const std::function<void(eng::ComponentRegistry&)>& registerTypes) {
  std::vector<std::string> out;
  eng::EngineConfig cfg;
  cfg.assets = assets;
  int count = 0;
  {
    // This engine serves only to count the entries and is gone before the first scene's engine is
    // made.
    eng::Engine list(cfg);
    if (!list.loadBuildList()) return {"build.json: " + list.log().lines().back().text};
    count = list.sceneCount();
  }
  for (int i = 0; i < count; ++i) {
    eng::Engine e(cfg);
    registerTypes(e.registry());
    // Scenes name their texts by key; the English table holds every key there is.
    const game::Languages& languages = game::Languages::of(assets);
    if (languages.english()) e.useTexts(languages.english(), languages.english());
    e.loadBuildList();
    const std::filesystem::path file = e.sceneFile(i);
    if (file.empty() || !std::filesystem::exists(file)) continue;
    const std::string label = file.filename().string() + " (scene " + std::to_string(i) + "): ";
    std::string error;
    if (!e.enterScene(i, &error)) {
      // A scene that cannot be entered has nothing to check; its error is its one line, and the
      // loop goes on.
      out.push_back(label + error);
      continue;
    }
    for (const std::string& p : checkSceneNeeds(e)) out.push_back(label + p);
  }
  return out;
}

}  // namespace kit
