#pragma once
// One running game: its objects, the current scene, the clocks, input, physics, both tween facilities,
// sequences, audio, preferences and platform services. Back ends deliver input, call frame() and draw
// what the objects show; the engine never calls back into them except through AudioOutput.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/AssetsInUse.h"
#include "platform/Audio.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Reflect.h"
#include "platform/Resources.h"
#include "platform/Texts.h"
#include "platform/Time.h"

namespace eng {

class HashTweens;
class Physics;
class Prefs;
class Scheduler;
class Services;
class Tweens;
class AdSdk;
class BoxCollider;

struct EngineConfig {
  std::filesystem::path assets;   // folder holding scenes/, sprites/, audio/, fonts/
  std::filesystem::path dataDir;  // preferences; empty keeps them in memory
  bool offline = false;
  bool verbose = false;
};

class Engine {
 public:
  explicit Engine(EngineConfig config);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  const EngineConfig& config() const { return config_; }
  ComponentRegistry& registry() { return registry_; }
  Log& log() { return log_; }
  Time& time() { return time_; }
  const Time& time() const { return time_; }
  Input& input() { return input_; }
  Camera& camera() { return camera_; }
  Screen& screen() { return screen_; }
  Physics& physics() { return *physics_; }
  Tweens& tweens() { return *tweens_; }
  HashTweens& hashTweens() { return *hashTweens_; }
  Scheduler& scheduler() { return *scheduler_; }
  Prefs& prefs() { return *prefs_; }
  const Prefs& prefs() const { return *prefs_; }
  Services& services() { return *services_; }
  Resources& resources() { return resources_; }
  // The sprites and clips in use, checked as they come into use (and recorded by scene on request).
  AssetsInUse& assetsInUse() { return assetsInUse_; }
  const AssetsInUse& assetsInUse() const { return assetsInUse_; }
  const Texts& texts() const { return texts_; }
  // Texts come from `table` from now on (missing keys from `fallback`), the live objects' included.
  void useTexts(const TextTable* table, const TextTable* fallback);
  AudioOutput* audioOutput() const { return audioOutput_; }
  void setAudioOutput(AudioOutput* out) { audioOutput_ = out; }
  // Which of the music and the other sounds are heard; the output obeys a change at once.
  const AudioMix& audioMix() const { return audioMix_; }
  void setAudioMix(AudioMix mix);
  AdSdk* ads() const { return ads_.get(); }
  void setAds(std::shared_ptr<AdSdk> sdk) { ads_ = std::move(sdk); }

  // ---- Objects -------------------------------------------------------------------------------------
  // A new active object at the end of the current scene (or under `parent`).
  GameObject& createObject(std::string name, Transform* parent = nullptr);
  // First active object with this name in scene order (objects kept across loads come first).
  GameObject* find(std::string_view name) const;
  // First object with this name, active or not.
  GameObject* findIncludingInactive(std::string_view name) const;
  // The object with this unique id, or null once it is destroyed (at once, not at the end of the frame).
  GameObject* objectById(std::uint64_t id) const {
    auto it = byId_.find(id);
    return it == byId_.end() || it->second->destroyed() ? nullptr : it->second;
  }
  // Every live object in scene order, active or not.
  std::vector<GameObject*> allObjects() const;
  // The same into a list the caller reuses (cleared first): no allocation once it is big enough.
  void allObjects(std::vector<GameObject*>& out) const;
  const std::vector<GameObject*>& roots() const { return roots_; }
  // Gone at once for lookups and callbacks; memory reclaimed at the end of the frame.
  void destroy(GameObject& o);
  void destroy(Component& c);
  // Destroy at the end of the current frame (the music keeper's late duplicate).
  void destroyAtEndOfFrame(GameObject& o);
  void keepAcrossLoads(GameObject& o);

  // ---- Scenes --------------------------------------------------------------------------------------
  // Reads scenes/build.json; false (with the error logged) when it is missing or malformed.
  bool loadBuildList();
  int sceneCount() const { return static_cast<int>(sceneFiles_.size()); }
  std::filesystem::path sceneFile(int index) const;
  // Asks for a scene; applied at the end of the frame. The last request of a frame wins.
  void loadScene(int index);
  // Replaces the current scene now (start-up, tests). On error nothing changes, the one-line error is
  // logged and returned.
  bool enterScene(int index, std::string* error = nullptr);
  // Builds a scene from the text of a scene file; `origin` names it in errors.
  bool enterSceneText(std::string_view text, std::string_view origin, int index = -1, std::string* error = nullptr);
  // Builds a scene from JSON given in code (tests, tools); `origin` names it in errors.
  bool enterSceneJson(const nlohmann::json& scene, std::string_view origin, int index = -1,
                      std::string* error = nullptr);
  int sceneIndex() const { return sceneIndex_; }
  // The devices whose branch the current scene plays (its file's "devices" list); null when the scene
  // declares none (scenes built in code). The names a file may use are the registry's devices().
  const std::vector<std::string>* sceneDevices() const { return sceneDevices_ ? &*sceneDevices_ : nullptr; }
  const std::vector<int>& scenesEntered() const { return scenesEntered_; }
  int pendingScene() const { return pendingScene_; }
  // Where a scene's files may not all be at hand yet (the browser fetches each scene's files when it
  // is first asked for): called with a scene asked for, it starts getting them and says how that
  // goes. A requested scene is entered only once they are Ready; until then the current scene runs on
  // (a failed fetch is tried again by the next call). Unset: every file is at hand.
  enum class FilesState { Ready, Fetching, Failed };
  std::function<FilesState(int)> sceneFiles;
  FilesState filesOf(int index) const { return sceneFiles ? sceneFiles(index) : FilesState::Ready; }
  // The error of a scene asked for during play (loadScene) that could not be entered; empty while
  // every load worked. The current scene stays, the error is logged once and later requests for
  // scenes are dropped: the game cannot go on, and the front end ends the run saying why.
  const std::string& sceneError() const { return sceneError_; }

  // ---- Frame ---------------------------------------------------------------------------------------
  // Runs one frame of `frameSeconds` real time (input must already be set on input()).
  void frame(float frameSeconds);
  // Called after the clocks advance, before physics (the ad SDK delivers its queued callbacks here).
  std::vector<std::function<void()>> frameHooks;
  // Sees the pointer before the game does; returning true hides it from the game for this frame
  // (a full-screen ad takes all input).
  std::function<bool(const Input&)> inputInterceptor;
  // Called each time a scene has been entered, its objects awake: the game adds there what every scene
  // of a kind shares without each scene file holding it.
  std::vector<std::function<void()>> sceneHooks;
  // The object whose collider the pointer pressed, while it is held.
  GameObject* pressedObject() const { return pressed_; }
  // Ends the press in progress as a release would (the pressed object hears it let go), though the
  // finger stays down; that finger touches nothing more until it lifts.
  void releasePress();

  // ---- Away ----------------------------------------------------------------------------------------
  // The game is away while the player cannot see it (a minimised window or one that lost the screen,
  // a hidden page, a locked phone). Going away lets go of a held tool and pauses the sound output;
  // while away a frame does nothing at all: no clock moves (real time included, so nothing that waits
  // on it catches up later), nothing updates, no ad or loading step runs. Coming back resumes where
  // the game was.
  void setAway(bool away);
  bool away() const { return away_; }

 private:
  friend class GameObject;
  friend class Component;
  friend class Transform;
  friend class SceneBuilder;
  void wake(GameObject& o);
  void componentWake(Component& c);
  void routePointer();
  static void deliver(GameObject& o, void (Component::*hook)());
  void updateComponents();
  void runComponents(bool updates);  // the start pass, then (with updates) the update pass
  void endOfFrame();
  void unloadScene();
  void markDestroyed(GameObject& o);
  void removeComponent(Component& c, bool objectGoing);
  void collect(GameObject& o, std::vector<GameObject*>& out) const;

  EngineConfig config_;
  ComponentRegistry registry_;
  Log log_;
  Time time_;
  Input input_;
  Camera camera_;
  Screen screen_;
  Resources resources_;
  AssetsInUse assetsInUse_{*this};
  Texts texts_{log_};
  std::unique_ptr<Physics> physics_;
  std::unique_ptr<Tweens> tweens_;
  std::unique_ptr<HashTweens> hashTweens_;
  std::unique_ptr<Scheduler> scheduler_;
  std::unique_ptr<Prefs> prefs_;
  std::unique_ptr<Services> services_;
  std::shared_ptr<AdSdk> ads_;
  AudioOutput* audioOutput_ = nullptr;
  AudioMix audioMix_;

  // Every object that exists, by id (handles resolve through it); declared before objects_ so that it
  // outlives them.
  std::unordered_map<std::uint64_t, GameObject*> byId_;
  std::vector<std::unique_ptr<GameObject>> objects_;  // owns every object, live or destroyed
  std::vector<GameObject*> roots_;                   // scene order
  std::vector<GameObject*> lateDestroy_;
  std::vector<std::unique_ptr<Component>> graveyard_;  // removed components, freed at end of frame
  std::vector<std::string> sceneFiles_;
  std::vector<int> scenesEntered_;
  int sceneIndex_ = -1;
  std::optional<std::vector<std::string>> sceneDevices_;
  int pendingScene_ = -1;
  std::string sceneError_;
  GameObject* pressed_ = nullptr;
  BoxCollider* pressedCollider_ = nullptr;
  bool away_ = false;
  double fixedAccumulator_ = 0;
  std::uint64_t nextId_ = 1;
  bool structureDirty_ = true;
  bool reclaimDue_ = false;  // something was removed or destroyed since the last reclaim
  std::vector<GameObject*> order_;  // cached scene order of the objects the update phase visits
};

}  // namespace eng
