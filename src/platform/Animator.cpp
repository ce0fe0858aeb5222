/*
 * Reads keyframe tracks from scene data and writes their sampled values into transforms and
 * colours. The reader rejects malformed tracks, and sampling relies on that: key times never go
 * backwards and all keys of a track have the same number of values. Each update advances one clock
 * shared by all tracks, then apply samples every track at that time. Tracks run in list order, so
 * a later one wins where two drive the same property of one object.
 */
#include "platform/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/Fields.h"
#include "platform/Sprite.h"
#include "platform/UI.h"

namespace eng {

namespace {

// Values after the time in a key, per property: the least and the most a key may carry.
bool valueCounts(const std::string& property, std::size_t& least, std::size_t& most) {
  // Where least and most differ, the last value, z, is optional.
  if (property == "position" || property == "scale") least = 2, most = 3;
  else if (property == "rotation" || property == "alpha") least = most = 1;
  else return false;
  return true;
}

}  // namespace

template <>
struct FieldTraits<AnimTrack> {
  static void read(AnimTrack& out, const nlohmann::json& j, FieldReader& r) {
    if (!j.is_object()) fieldError("a track is an object with \"target\", \"property\" and \"keys\"");
    out = {};
    // Unknown keys are refused, so a misspelt "target" is reported instead of quietly animating
    // the animator's own object.
    for (auto it = j.begin(); it != j.end(); ++it)
      if (it.key() != "target" && it.key() != "property" && it.key() != "keys")
        fieldError("unknown track key " + inQuotes(it.key()));
    if (j.contains("target")) FieldTraits<std::string>::read(out.target, j["target"], r);
    if (!j.contains("property") || !j["property"].is_string())
      fieldError("a track needs a \"property\": \"position\", \"scale\", \"rotation\" or \"alpha\"");
    out.property = j["property"].get<std::string>();
    std::size_t least = 0, most = 0;
    if (!valueCounts(out.property, least, most))
      fieldError("unknown property \"" + out.property + "\" (position, scale, rotation or alpha)");
    if (!j.contains("keys") || !j["keys"].is_array() || j["keys"].empty())
      fieldError("a track needs \"keys\": [[time, values...], ...]");
    const std::string shape = "each key is [time, " + std::to_string(least) +
                              (most > least ? " or " + std::to_string(most) : std::string()) + " numbers]";
    float last = 0;
    for (const auto& k : j["keys"]) {
      // The time takes one entry itself: a position key has 3 or 4 entries, a rotation key exactly
      // 2.
      if (!k.is_array() || k.size() < least + 1 || k.size() > most + 1) fieldError(shape);
      for (const auto& n : k)
        if (!n.is_number()) fieldError(shape);
      AnimKey key;
      key.time = k[0].get<float>();
      // Equal times are allowed and make a jump from one value to the next.
      if (!out.keys.empty() && key.time < last) fieldError("key times must not go backwards");
      // keepZ is stored once per track, so keys with and without z cannot be mixed.
      if (!out.keys.empty() && k.size() != j["keys"][0].size())
        fieldError("all keys of a track carry the same number of values");
      last = key.time;
      for (std::size_t i = 1; i < k.size(); ++i) key.value[static_cast<int>(i - 1)] = k[i].get<float>();
      out.keepZ = k.size() - 1 < most;
      out.keys.push_back(key);
    }
  }
};

ENG_REFLECT(Animator) {
  r.field("loop", &Animator::loop);
  r.field("speed", &Animator::speed);
  r.field("tracks", &Animator::tracks);
}

namespace {

// Needs at least one key. With x at -6 at time 0 and -2.8 at 0.5, time 0.25 gives a fraction of
// 0.5 and x = -4.4. Where two keys share a time, the pair is passed over and the later key's value
// counts after that time.
Vec4 sample(const std::vector<AnimKey>& keys, float t) {
  if (t <= keys.front().time) return keys.front().value;
  for (std::size_t i = 1; i < keys.size(); ++i) {
    const AnimKey& a = keys[i - 1];
    const AnimKey& b = keys[i];
    if (t < b.time) {
      const float span = b.time - a.time;
      const float f = span > 0 ? (t - a.time) / span : 1.f;
      return a.value + (b.value - a.value) * f;
    }
  }
  return keys.back().value;
}

// Searches depth first and returns the first match, so a name used twice finds the one in the
// earlier branch. A destroyed object is skipped with everything below it.
GameObject* findBelow(GameObject& o, const std::string& name) {
  for (Transform* c : o.transform.children()) {
    GameObject& g = c->gameObject();
    if (g.destroyed()) continue;
    if (g.name == name) return &g;
    if (GameObject* f = findBelow(g, name)) return f;
  }
  return nullptr;
}

// Changes the renderers on this object alone; its children keep their alpha.
void setAlpha(GameObject& o, float a) {
  for (auto* s : o.getComponents<SpriteRenderer>()) s->color.a = a;
  for (auto* s : o.getComponents<Text>()) s->color.a = a;
  for (auto* s : o.getComponents<RawImage>()) s->color.a = a;
}

}  // namespace

float Animator::length() const {
  float len = 0;
  for (const AnimTrack& t : tracks)
    if (!t.keys.empty()) len = std::max(len, t.keys.back().time);
  return len;
}

// A looping clip never finishes; one without keys has length 0 and is finished at once.
bool Animator::finished() const { return !loop && time_ >= length(); }

void Animator::onEnable() { play(); }

void Animator::play() {
  time_ = 0;
  // Applied right away, so the first pose shows without waiting for the next update.
  apply();
}

void Animator::update() {
  time_ += engine().time().deltaTime * speed;
  const float len = length();
  // Wraps and keeps the remainder: 2.3 s in a 2 s clip becomes 0.3. A length of 0 is left out
  // because fmod by zero gives NaN. Without loop the time runs on past the end, where the last key
  // holds.
  if (loop && len > 0) time_ = std::fmod(time_, len);
  apply();
}

void Animator::apply() {
  for (const AnimTrack& track : tracks) {
    if (track.keys.empty()) continue;
    // Looked up by name on every apply, so no pointer is kept to a descendant that may be
    // destroyed.
    GameObject* target = track.target.empty() ? &gameObject() : findBelow(gameObject(), track.target);
    if (!target) continue;  // a misnamed target is a scene fault; nothing to move
    Transform& t = target->transform;
    const Vec4 v = sample(track.keys, time_);
    if (track.property == "position") {
      t.localPosition = {v.x, v.y, track.keepZ ? t.localPosition.z : v.z};
    } else if (track.property == "scale") {
      t.localScale = {v.x, v.y, track.keepZ ? t.localScale.z : v.z};
    } else if (track.property == "rotation") {
      // Only z is animated; the x and y angles are read back and kept.
      const Vec3 e = t.localEulerAngles();
      t.setLocalEulerAngles({e.x, e.y, v.x});
    } else if (track.property == "alpha") {
      setAlpha(*target, v.x);
    }
  }
}

}  // namespace eng
