#pragma once
// What the running game uses of the assets folder. Every sprite the active objects show (sprite
// renderers, particle textures, sliders, raw images) is checked each frame as it comes into use, and
// every clip as it starts to play: one that is not there is the run's error, said once, and the front
// end ends the run naming it (a path built in code that names nothing, or a browser build whose lists
// lack a file, shows that way rather than as a silent blank). On request the files each scene asked
// for, its loading checks included, are recorded by scene: the browser's lists are made from that.
#include <map>
#include <set>
#include <string>
#include <unordered_set>
#include <vector>

namespace eng {

class Engine;
class GameObject;
struct AudioClip;

class AssetsInUse {
 public:
  explicit AssetsInUse(Engine& e) : e_(e) {}

  // Every drawn thing of the active objects, once a frame.
  void checkFrame();
  // A clip about to play (an unset clip is no error: nothing plays).
  void clipPlayed(const AudioClip& clip);
  // The first problem met, "" while every file was there.
  const std::string& error() const { return error_; }

  // Records, from now on, every file asked for, by the scene that asked (the one being built while
  // a scene file loads, else the running one).
  void startRecording();
  bool recording() const { return recording_; }
  const std::map<int, std::set<std::string>>& recorded() const { return recorded_; }
  // Of those, what each scene asked for before it was first seen: as its file loaded and in its first
  // frame of play, hidden objects left out. The browser sends the first scene's with the program and
  // the rest of its files after its first frame.
  const std::map<int, std::set<std::string>>& recordedAtStart() const { return atStart_; }
  // The scene whose file is being read, -1 outside a load.
  void building(int index) { building_ = index; }
  // A frame begins: the scene running now plays in it.
  void frameStarts();

 private:
  void sprite(const std::string& path);
  void font(bool bold);
  void note(std::string file, bool shown = true);
  void missing(const std::string& what, const std::string& file, const std::string& why);

  Engine& e_;
  std::vector<GameObject*> objects_;        // reused each frame
  std::unordered_set<std::string> sprites_;  // seen there: not looked up again
  std::unordered_set<std::string> clips_;
  std::unordered_set<std::string> presets_;  // particle presets whose texture is there
  std::string error_;
  bool recording_ = false;
  int building_ = -1;
  std::map<int, std::set<std::string>> recorded_;
  std::map<int, std::set<std::string>> atStart_;
  std::set<int> seen_;  // scenes through their first frame of play
  int playing_ = -1;
};

}  // namespace eng
