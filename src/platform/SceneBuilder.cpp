// Scenes as data: scenes/build.json lists the scene files by index; each scene file holds its objects.
#include <algorithm>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <unordered_map>

#include "platform/Engine.h"
#include "platform/Fields.h"
#include "platform/Files.h"
#include "platform/Json.h"
#include "platform/Part.h"
#include "platform/Physics.h"
#include "platform/Quote.h"
#include "platform/UI.h"

namespace eng {

namespace {

// Carries a finished message, with origin, pieces, object and field already in it. Only fail()
// throws it; enterSceneJson catches it as a std::exception.
struct SceneError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Object keys that stand for one built-in component each, in the order they are attached.
const std::pair<const char*, const char*> kShorthands[] = {
    {"sprite", "SpriteRenderer"}, {"collider", "BoxCollider"}, {"rigidbody", "RigidBody"},
    {"audio", "AudioSource"},     {"particles", "ParticleSystem"}, {"slider", "Slider"},
    {"text", "Text"},             {"rawImage", "RawImage"},   {"animator", "Animator"},
};

// The keys makeObject reads itself. Together with kShorthands they are all an object may hold, so
// a new key must be added here as well as read there.
const std::set<std::string> kObjectKeys = {"name", "tag", "active", "position", "rotation", "scale",
                                           "children", "components", "keep", "piece"};

std::string quote(std::string_view s) { return inQuotes(s); }

// A top-level object is at depth 1, so level 100 passes and level 101 is refused.
constexpr int kMaxDepth = 100;
// Counts every taking-in, not every distinct file: one piece used by three objects counts three
// times.
constexpr int kMaxPieces = 256;

// A scene camera's bounds: far around the game's 3.2 and 1.5.
constexpr float kMinCameraSize = 0.01f, kMaxCameraSize = 1000.f;
constexpr float kMinCameraAspect = 0.1f, kMaxCameraAspect = 10.f;

// Component fields that hold sprite paths (type, field).
const std::pair<const char*, const char*> kSpritePaths[] = {
    {"SpriteRenderer", "sprite"}, {"SpriteRenderer", "frames"}, {"Slider", "fill"},
    {"Slider", "background"},     {"RawImage", "texture"},
};

}  // namespace

// Makes a scene in two steps. build() parses and checks everything into lists owned by the builder
// and throws on the first fault; commit() then moves the result into the engine. Call commit()
// once, and only after build() has returned. If build() throws, the half-made objects die with the
// builder. The lists are never reset, so each scene needs a builder of its own.
class SceneBuilder {
 public:
  SceneBuilder(Engine& e, std::string origin) : e_(e), origin_(std::move(origin)) {}

  // Devices are read before finish(), since they decide which parts the scene must hold.
  // References are settled only in finish(), when every object exists, so an object may name one
  // that comes later in the file.
  void build(const nlohmann::json& scene) {
    if (!scene.is_object()) fail("", "", "a scene file holds one JSON object");
    for (auto it = scene.begin(); it != scene.end(); ++it)
      if (it.key() != "objects" && it.key() != "camera" && it.key() != "name" && it.key() != "devices")
        fail("", it.key(), "unknown scene key");
    if (scene.contains("camera")) readCamera(scene["camera"]);
    if (scene.contains("devices")) readDevices(scene["devices"]);
    if (!scene.contains("objects") || !scene["objects"].is_array()) fail("", "objects", "expected a list of objects");
    const auto& objects = scene["objects"];
    roots_.reserve(objects.size());
    made_.reserve(objects.size());
    // Only top-level objects go into roots_; their descendants are reached through the transforms,
    // while made_ owns them all.
    for (const auto& o : objects) roots_.push_back(makeObject(o, nullptr, 1));
    finish();
  }

  // Hands the objects to the engine and wakes them, in scene order.
  void commit() {
    // One growth each, not a doubling series: a big scene's lists would otherwise be copied and
    // freed a dozen times over.
    e_.objects_.reserve(e_.objects_.size() + made_.size());
    // Only the owning pointers move. The objects stay where they are, so roots_ and the links
    // between transforms remain valid.
    for (auto& up : made_) e_.objects_.push_back(std::move(up));
    e_.roots_.insert(e_.roots_.end(), roots_.begin(), roots_.end());
    e_.structureDirty_ = true;
    // A scene without a camera leaves the engine's present one as it is, whereas the device list
    // is replaced even when the scene gives none.
    if (camera_) e_.camera_ = *camera_;
    e_.sceneDevices_ = devices_;
    // Waking comes last, so that whatever it runs finds the whole scene, its camera and its
    // devices in place.
    for (GameObject* r : roots_) e_.wake(*r);
  }


 private:
  // Builds the message from the outside in. With a.json taking in b.json it reads: origin: piece
  // "a.json": piece "b.json": object "lid": field "tag": and then the fault.
  [[noreturn]] void fail(std::string_view object, std::string_view field, std::string_view what) {
    std::string in;
    for (const std::string& p : pieces_) in += "piece " + quote(p) + ": ";
    throw SceneError(origin_ + ": " + in + describe(object, field, what));
  }

  // Parts first: a missing part is said as such, even where a reference names the same object.
  void finish() {
    bindParts();
    try {
      reader_.resolveAll();
    } catch (const FieldError& err) {
      // The text already names the object and field, put there by resolveAll, so both are left
      // empty here.
      fail("", "", err.what());
    }
  }

  // A part tied to no device is needed in every scene. One tied to a device is needed only where
  // the scene lists that device; without a list it is passed over.
  bool applies(const PartBase& p) const {
    if (p.device().empty()) return true;
    return devices_ && std::find(devices_->begin(), devices_->end(), p.device()) != devices_->end();
  }

  // Every part of every component of the file is bound now, so that a step finds what it names; a
  // scene that lacks one is refused here rather than when the step runs.
  void bindParts() {
    // Shared by all components of the scene, so each type handed out is examined once. This also
    // ends the recursion when two types hand out each other.
    std::set<const TypeInfo*> later;
    for (auto& up : made_)
      for (auto& c : up->components_)
        bindParts(*c, up->name, c->type().name, later);
  }

  void bindParts(Component& c, const std::string& object, const std::string& who, std::set<const TypeInfo*>& later) {
    for (PartBase* p : c.parts()) {
      if (!applies(*p)) continue;
      // The first resolve() fixes the name index, so this may run only after all objects have been
      // made.
      GameObject* o = resolve(p->name());
      if (!o) fail(object, "", who + " needs object " + quote(p->name()) + ", which the scene does not hold");
      if (!p->bind(*o)) fail(object, "", who + " needs a " + p->carried()->name + " on object " + quote(p->name()));
      // What the component hands out while the scene runs must find its parts too.
      for (const TypeInfo* t : p->attachesLater())
        if (t->create && later.insert(t).second) {
          // A throwaway instance, attached to no object: it is made only to be asked for its parts
          // and is gone at the end of this block.
          std::unique_ptr<Component> sample = t->create();
          // The text grows with each level: "Tray hands out Cup, which" becomes "Tray hands out
          // Cup, which needs object ..." if a part of the sample is lacking.
          bindParts(*sample, object, who + " hands out " + t->name + ", which", later);
        }
    }
  }

  // The objects of a piece file (a file of the scene format holding only objects), made under
  // `parent`. A piece may take in other pieces, but never itself.
  void readPiece(const std::string& file, GameObject& parent, int depth) {
    const std::string& holder = parent.name;
    // Judged before the name is joined to the scenes folder, because joining an absolute path
    // would replace the folder altogether.
    if (std::string why = pieceProblem(file); !why.empty()) fail(holder, "piece", why);
    // Pieces that take in pieces twice over would multiply without end.
    if (++piecesRead_ > kMaxPieces)
      fail(holder, "piece", "more than " + std::to_string(kMaxPieces) + " pieces taken in by one scene");
    // pieces_ holds only the files open at this moment. Two neighbours may both take in a.json,
    // but a.json taking in b.json which takes in a.json again is refused.
    if (std::find(pieces_.begin(), pieces_.end(), file) != pieces_.end())
      fail(holder, "piece", quote(file) + " takes itself in");
    const auto path = e_.config_.assets / "scenes" / file;
    std::string text;
    if (std::string why = readRegularFile(path, filecap::kScene, text); !why.empty())
      fail(holder, "piece", "cannot read " + quote(file) + " (" + why + ")");
    nlohmann::json j;
    try {
      j = parseJson(text);
    } catch (const JsonError& err) {
      fail(holder, "piece", quote(file) + ": malformed JSON: " + err.what());
    }
    // From here on fail() puts this piece in front of its messages. The failures above name the
    // file in their own text and blame the object that asked for it.
    pieces_.push_back(file);
    if (!j.is_object()) fail("", "", "a piece file holds one JSON object");
    for (auto it = j.begin(); it != j.end(); ++it)
      if (it.key() != "objects" && it.key() != "name") fail("", it.key(), "unknown piece key");
    if (!j.contains("objects") || !j["objects"].is_array()) fail("", "objects", "expected a list of objects");
    // These objects get the depth that ordinary children of the parent would have, so nesting
    // through pieces counts towards kMaxDepth too.
    for (const auto& o : j["objects"]) makeObject(o, &parent, depth);
    // Reached only on success. After a throw the list stays as it was, which does no harm because
    // the builder is dropped.
    pieces_.pop_back();
  }

  // Returns the reason a name is refused, or "" when it may be used.
  static std::string pieceProblem(const std::string& name) {
    if (name.empty()) return "empty file name";
    const std::filesystem::path p(name);
    if (p.is_absolute()) return quote(name) + ": no piece may be outside the scenes folder";
    // A path ending in a slash yields an empty last part, so "shelf/" is refused along with
    // "../shelf.json".
    for (const auto& part : p)
      if (part == ".." || part.empty()) return quote(name) + ": no piece may be outside the scenes folder";
    return "";
  }

 public:
  // Static and public because FieldReader::resolveAll words its faults with it too, without a
  // builder at hand. An empty object or field leaves its part of the message out.
  static std::string describe(std::string_view object, std::string_view field, std::string_view what) {
    std::string msg;
    if (!object.empty()) msg += "object " + quote(object) + ": ";
    if (!field.empty()) msg += "field " + quote(field) + ": ";
    msg += what;
    return msg;
  }

 private:

  void readCamera(const nlohmann::json& j) {
    // Starts from the engine's present camera, so a field the scene leaves out keeps its current
    // value. The copy reaches the engine only in commit().
    Camera c = e_.camera_;
    // The field readers want a FieldReader, but sizes and positions name no objects, so its lookup
    // may always give null.
    FieldReader dummy(e_.resources_, [](const std::string&) { return nullptr; });
    try {
      // An unknown key throws SceneError, which the FieldError handler below does not catch, so
      // its message passes through unchanged.
      for (auto it = j.begin(); it != j.end(); ++it) {
        if (it.key() == "orthographicSize") FieldTraits<float>::read(c.orthographicSize, *it, dummy);
        else if (it.key() == "aspect") FieldTraits<float>::read(c.aspect, *it, dummy);
        else if (it.key() == "position") FieldTraits<Vec3>::read(c.position, *it, dummy);
        else fail("", "camera." + it.key(), "unknown camera field");
      }
    } catch (const FieldError& err) {
      fail("", "camera", err.what());
    }
    // The view is divided by both: a size of 0 or less (or one beyond any screen) shows nothing sane.
    if (!(c.orthographicSize >= kMinCameraSize && c.orthographicSize <= kMaxCameraSize))
      fail("", "camera.orthographicSize", "expected a half height from 0.01 to 1000 world units");
    // Written as "not within" rather than "outside", so that a NaN, for which both comparisons are
    // false, would be refused as well.
    if (!(c.aspect >= kMinCameraAspect && c.aspect <= kMaxCameraAspect))
      fail("", "camera.aspect", "expected a width to height ratio from 0.1 to 10");
    camera_ = c;
  }

  void readDevices(const nlohmann::json& j) {
    if (!j.is_array()) fail("", "devices", "expected a list of device names");
    std::vector<std::string> out;
    for (const auto& d : j) {
      if (!d.is_string()) fail("", "devices", "expected a list of device names");
      const std::string name = d.get<std::string>();
      const auto& known = e_.registry_.devices();
      // The allowed names come from the registry, so the game must have called setDevices before a
      // scene with a device list is built.
      if (std::find(known.begin(), known.end(), name) == known.end()) {
        std::string all;
        for (const auto& k : known) all += (all.empty() ? "" : ", ") + k;
        fail("", "devices", "unknown device " + quote(name) + " (known: " + all + ")");
      }
      // A name given twice is kept once, at its first place.
      if (std::find(out.begin(), out.end(), name) == out.end()) out.push_back(name);
    }
    devices_ = std::move(out);
  }

  // Makes one object with its components, then its children, then its piece. The object enters
  // made_ before its descendants, so made_ follows scene order, parents first; resolve() relies on
  // that for "first of a name wins". A null parent means a top-level object, always at depth 1, so
  // the depth message may use the parent's name.
  GameObject* makeObject(const nlohmann::json& j, GameObject* parent, int depth) {
    if (!j.is_object()) fail(parent ? parent->name : "", "children", "expected an object");
    // The engine walks the hierarchy recursively: a bound on the depth keeps every walk on the stack.
    if (depth > kMaxDepth)
      fail(parent->name, "children", "objects nested deeper than " + std::to_string(kMaxDepth) + " levels");
    if (!j.contains("name") || !j["name"].is_string()) fail("", "name", "every object needs a name");
    made_.push_back(std::make_unique<GameObject>(e_, j["name"].get<std::string>()));
    // The reference is to the object on the heap, so it holds while the recursion below makes
    // made_ grow.
    GameObject& o = *made_.back();
    if (parent) {
      // Both directions are linked by hand and must agree: the child knows its parent, and the
      // parent lists the child.
      o.transform.parent_ = &parent->transform;
      parent->transform.children_.push_back(&o.transform);
    }
    FieldReader& r = reader_;
    // A key that is absent leaves the default in place. The type of the variable passed in chooses
    // the FieldTraits, and so what JSON is accepted.
    auto read = [&](const char* key, auto& out) {
      if (!j.contains(key)) return;
      try {
        FieldTraits<std::decay_t<decltype(out)>>::read(out, j[key], r);
      } catch (const FieldError& err) {
        fail(o.name, key, err.what());
      }
    };
    read("tag", o.tag);
    read("active", o.active_);
    read("position", o.transform.localPosition);
    Vec3 euler{0.f};
    read("rotation", euler);
    o.transform.localRotation = quatFromEuler(euler);
    read("scale", o.transform.localScale);
    bool keep = false;
    read("keep", keep);
    // Only a top-level object can be kept across loads. On a child, or on any object of a piece,
    // the flag is read and has no effect.
    o.keepAcrossLoads_ = keep && !parent;

    // Every key is checked before any component is made, so a misspelt one is reported instead of
    // being quietly passed over.
    for (auto it = j.begin(); it != j.end(); ++it) {
      if (kObjectKeys.count(it.key())) continue;
      bool known = false;
      for (const auto& [k, t] : kShorthands) known |= it.key() == k;
      if (!known) fail(o.name, it.key(), "unknown object key");
    }
    // Goes by the order of the table, not of the file: a sprite is attached before a collider
    // however the keys are written. The "components" list follows after all of these.
    for (const auto& [key, type] : kShorthands)
      if (j.contains(key)) addComponent(o, type, j[key], key);
    if (j.contains("components")) {
      if (!j["components"].is_array()) fail(o.name, "components", "expected a list");
      int i = 0;
      for (const auto& c : j["components"]) {
        // Becomes the front of the field names in messages, such as "components[2].speed".
        const std::string where = "components[" + std::to_string(i++) + "]";
        if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
          fail(o.name, where + ".type", "every component needs a type name");
        addComponent(o, c["type"].get<std::string>(), c, where);
      }
    }
    if (j.contains("children")) {
      if (!j["children"].is_array()) fail(o.name, "children", "expected a list");
      for (const auto& ch : j["children"]) makeObject(ch, &o, depth + 1);
    }
    if (j.contains("piece")) {
      if (!j["piece"].is_string()) fail(o.name, "piece", "expected the file name of a piece");
      // Objects from the piece are added after the object's own children, one level below it.
      readPiece(j["piece"].get<std::string>(), o, depth + 1);
    }
    return &o;
  }

  // Attaches one component and fills its fields. `where` is the shorthand key or the place in the
  // list, and serves messages only.
  void addComponent(GameObject& o, const std::string& typeName, const nlohmann::json& j, const std::string& where) {
    const TypeInfo* type = e_.registry_.find(typeName);
    if (!type) fail(o.name, where + ".type", "unknown component type " + quote(typeName));
    // buildType leaves create empty for an abstract type, so calling it unchecked would throw an
    // error that names no object.
    if (!type->create) fail(o.name, where + ".type", "component type " + quote(typeName) + " cannot be created");
    if (!j.is_object()) fail(o.name, where, "expected an object of fields");
    Component& c = o.attach(type->create(), false);
    for (auto it = j.begin(); it != j.end(); ++it) {
      const std::string& key = it.key();
      if (key == "type") continue;
      const std::string fieldName = where + "." + key;
      // Belongs to every component rather than to one type's description, so it is handled before
      // the field lookup.
      if (key == "enabled") {
        if (!it->is_boolean()) fail(o.name, fieldName, "expected true or false");
        c.enabled_ = it->get<bool>();
        continue;
      }
      const FieldInfo* f = type->field(key);
      if (!f) fail(o.name, fieldName, "unknown field of " + typeName);
      // Tells the reader where it stands. A reference by name is settled only in resolveAll, long
      // after this loop has moved on, and its message still needs the object and field.
      reader_.contextObject = o.name;
      reader_.contextField = fieldName;
      try {
        f->read(c, *it, reader_);
      } catch (const FieldError& err) {
        fail(o.name, fieldName, err.what());
      }
    }
    // Set after the fields are read, and from one thing alone: whether the file gives a size.
    if (auto* box = dynamic_cast<BoxCollider*>(&c)) box->fitToSprite = !j.contains("size");
    // Waits until all fields are read, since the key is one of them. An unknown key refuses the
    // scene instead of showing an empty label.
    if (auto* text = dynamic_cast<Text*>(&c); text && !text->key.empty()) {
      if (!e_.texts_.known(text->key)) fail(o.name, where + ".key", "no text has the key " + quote(text->key));
      e_.texts_.apply(*text);
    }
    checkAssetPaths(o, typeName, j, where);
  }

  // Sprite paths given in the file must name an image inside the assets folder.
  void checkAssetPaths(const GameObject& o, const std::string& typeName, const nlohmann::json& j,
                       const std::string& where) {
    // Several rows may fit one type: a Slider is checked for both "fill" and "background".
    for (const auto& [type, key] : kSpritePaths) {
      if (typeName != type || !j.contains(key)) continue;
      const auto& v = j[key];
      const std::string field = where + "." + key;
      auto check = [&](const nlohmann::json& path, const std::string& name) {
        // Wrong kinds of value are left to the field's own reader, which has run by now.
        if (!path.is_string()) return;
        const std::string p = path.get<std::string>();
        if (p.empty()) fail(o.name, name, "empty sprite path");
        // Must come before spriteProblem, which gives kNoSuchFile for a path outside the folder
        // and would hide the real reason.
        if (!Resources::insideAssets(p)) fail(o.name, name, quote(p) + ": no asset path may leave the assets folder");
        // This is where an image is first read and checked; the result stays cached, so many
        // objects may share one sprite at the cost of one read.
        if (const std::string& why = e_.resources_.spriteProblem(p); why == kNoSuchFile)
          fail(o.name, name, "no sprite " + quote(p) + " (" + e_.resources_.spriteFile(shortened(p)).string() + ")");
        else if (!why.empty())
          fail(o.name, name, "sprite " + quote(p) + ": " + why + " (" + e_.resources_.spriteFile(shortened(p)).string() + ")");
      };
      if (v.is_array()) {
        // Each entry is checked under its own name, such as "sprite.frames[3]", so the message
        // points at the faulty one.
        for (std::size_t i = 0; i < v.size(); ++i) check(v[i], field + "[" + std::to_string(i) + "]");
      } else {
        check(v, field);
      }
    }
  }

  Engine& e_;
  std::string origin_;
  std::vector<std::unique_ptr<GameObject>> made_;
  std::vector<GameObject*> roots_;
  std::optional<Camera> camera_;
  std::optional<std::vector<std::string>> devices_;
  // First object with each name: this scene's in scene order, then those kept across loads. Built on
  // the first lookup, which comes only once every object of the file exists.
  std::unordered_map<std::string, GameObject*> byName_;
  bool indexed_ = false;
  std::vector<std::string> pieces_;  // the piece files being read, outermost first
  // Counts up over the whole scene and never goes down, unlike pieces_, which shrinks as each file
  // is done.
  int piecesRead_ = 0;
  // Finds an object by name, or gives null. The index is built once, so an object made after the
  // first call would not be found.
  GameObject* resolve(const std::string& name) {
    if (!indexed_) {
      indexed_ = true;
      // try_emplace leaves an existing entry alone, so the first object of a name wins, and this
      // scene's objects win over kept ones of the same name.
      for (auto& up : made_) byName_.try_emplace(up->name, up.get());
      std::vector<GameObject*> kept;
      // Of the running scene only the kept trees are searched; its other objects are about to be
      // unloaded and must not be referred to.
      for (GameObject* r : e_.roots_)
        if (r->keepAcrossLoads_ && !r->destroyed_) e_.collect(*r, kept);
      for (GameObject* g : kept)
        if (!g->destroyed_) byName_.try_emplace(g->name, g);
    }
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
  }
  // Its lookup holds `this`, so the builder must not be copied or moved.
  FieldReader reader_{e_.resources_, [this](const std::string& name) { return resolve(name); }};
};

// Settles the references put off while the fields were read, in the order they came. It stops at
// the first fault and clears the list only when all are bound.
void FieldReader::resolveAll() {
  for (auto& d : deferred_) {
    GameObject* o = resolve_(d.name);
    if (!o) throw FieldError(SceneBuilder::describe(d.object, d.field, "no object named " + quote(d.name)));
    try {
      d.bind(*o);
    } catch (const FieldError& err) {
      // bind may refuse the object found. What it throws does not say where the reference stood,
      // so the place is added here.
      throw FieldError(SceneBuilder::describe(d.object, d.field, err.what()));
    }
  }
  deferred_.clear();
}

// null is accepted and means no clip, which leaves a length of 0. Any path given must lead to a
// clip with a length above 0.
void FieldTraits<AudioClip>::read(AudioClip& out, const nlohmann::json& j, FieldReader& r) {
  out = {};
  if (j.is_null()) return;
  if (!j.is_string()) fieldError("expected a clip path such as \"audio/click1\"");
  if (!Resources::insideAssets(j.get<std::string>()))
    fieldError(quote(j.get<std::string>()) + ": no asset path may leave the assets folder");
  out = r.resources().clip(j.get<std::string>());
  // A file that is present but broken is reported with its reason. A missing one passes on to the
  // length test below, where it becomes "no clip".
  if (const std::string& why = r.resources().clipProblem(j.get<std::string>()); !why.empty() && why != kNoSuchFile)
    fieldError("clip " + quote(j.get<std::string>()) + ": " + why);
  if (out.length <= 0) fieldError("no clip " + quote(j.get<std::string>()));
}

// ---- Engine side -----------------------------------------------------------------------------------

namespace {

// A scene list entry: a file name inside the scenes folder.
constexpr std::size_t kMaxSceneEntry = 255;
// Returns why an entry is refused, or "" when it may be used.
std::string badEntry(const std::string& name) {
  if (name.empty()) return "empty file name";
  // Its path is said whole in messages about the file, so it is held to what a path can be.
  if (name.size() > kMaxSceneEntry)
    return quote(name) + ": longer than " + std::to_string(kMaxSceneEntry) + " bytes";
  const std::filesystem::path p(name);
  if (p.is_absolute()) return quote(name) + ": no scene file may be outside the scenes folder";
  for (const auto& part : p)
    if (part == "..") return quote(name) + ": no scene file may be outside the scenes folder";
  return "";
}

}  // namespace

// Reads the scene list into a local one and swaps it in only when every entry is good, so a
// failure leaves the former list in force.
bool Engine::loadBuildList() {
  const auto file = config_.assets / "scenes" / "build.json";
  auto fail = [&](const std::string& what) {
    log_.error(file.string() + ": " + what);
    return false;
  };
  std::string text;
  if (std::string why = readRegularFile(file, filecap::kSceneList, text); !why.empty())
    return fail("cannot read the scene list (" + why + ")");
  nlohmann::json j;
  try {
    j = parseJson(text);
  } catch (const JsonError& err) {
    return fail(std::string("malformed JSON: ") + err.what());
  }
  if (!j.is_object() || !j.contains("scenes") || !j["scenes"].is_array())
    return fail("field \"scenes\": expected a list of scene file names");
  std::vector<std::string> files;
  for (std::size_t i = 0; i < j["scenes"].size(); ++i) {
    const auto& s = j["scenes"][i];
    const std::string where = "field \"scenes[" + std::to_string(i) + "]\": ";
    if (s.is_null()) {
      // null keeps its place as an empty name, so later indices do not shift: in ["a.json", null,
      // "b.json"] the last is still scene 2, and sceneFile(1) gives an empty path.
      files.emplace_back();
      continue;
    }
    if (!s.is_string()) return fail(where + "expected a scene file name or null");
    if (std::string why = badEntry(s.get<std::string>()); !why.empty()) return fail(where + why);
    files.push_back(s.get<std::string>());
  }
  sceneFiles_ = std::move(files);
  return true;
}

std::filesystem::path Engine::sceneFile(int index) const {
  if (index < 0 || index >= sceneCount() || sceneFiles_[static_cast<std::size_t>(index)].empty()) return {};
  return config_.assets / "scenes" / sceneFiles_[static_cast<std::size_t>(index)];
}

// Only notes the wish, so a component may ask for a scene without being destroyed in the middle of
// its own call. A second request before the first is taken up replaces it.
void Engine::loadScene(int index) { pendingScene_ = index; }

// Reads the file and passes it down through enterSceneText to enterSceneJson. Each step logs its
// own failure, copies it to `error` if that is not null, and returns false with the running scene
// untouched.
bool Engine::enterScene(int index, std::string* error) {
  const auto file = sceneFile(index);
  auto report = [&](const std::string& msg) {
    log_.error(msg);
    if (error) *error = msg;
    return false;
  };
  if (file.empty()) return report("scene " + std::to_string(index) + " is not in the scene list");
  std::string text;
  if (std::string why = readRegularFile(file, filecap::kScene, text); !why.empty())
    return report(file.string() + ": cannot read the scene file (" + why + ")");
  return enterSceneText(text, file.string(), index, error);
}

bool Engine::enterSceneText(std::string_view text, std::string_view origin, int index, std::string* error) {
  nlohmann::json j;
  try {
    j = parseJson(text);
  } catch (const JsonError& err) {
    // Syntax errors, numbers too large for any type (1e400), a key given twice, a NUL byte.
    const std::string msg = std::string(origin) + ": malformed JSON: " + err.what();
    log_.error(msg);
    if (error) *error = msg;
    return false;
  }
  return enterSceneJson(j, origin, index, error);
}

bool Engine::enterSceneJson(const nlohmann::json& scene, std::string_view origin, int index, std::string* error) {
  // Build first, aside from the running scene, so that a faulty file changes nothing.
  SceneBuilder b(*this, std::string(origin));
  try {
    b.build(scene);
  } catch (const std::exception& err) {
    // Catches every std::exception, not just SceneError, so that one thrown by a library during
    // the build also leaves the running scene alone.
    log_.error(err.what());
    if (error) *error = err.what();
    return false;
  }
  // Must stand between build and commit: the builder looked up kept objects in the running scene,
  // and commit adds to the very lists that are cleared out here.
  unloadScene();
  // These may point into the scene just unloaded, so they are dropped before anything new wakes.
  pressed_ = nullptr;
  pressedCollider_ = nullptr;
  // Set before commit, so code that runs on waking sees the new scene's index.
  sceneIndex_ = index;
  scenesEntered_.push_back(index);
  b.commit();
  // Goes by index and reads the size anew each turn, so a hook added by another hook runs in the
  // same pass.
  for (std::size_t i = 0; i < sceneHooks.size(); ++i) sceneHooks[i]();
  return true;
}

}  // namespace eng
