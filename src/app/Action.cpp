/*
 * Turns script lines into `Action` values and back. Text is first parsed as JSON, then `read`
 * picks the one action key, refuses settings that do not belong to it, checks each value and calls
 * the matching `Action` factory. Refusals inside travel as exceptions and stop at `parseAction`,
 * which hands the caller a message and no action. `formatAction` goes the other way and must use
 * the same keys as `read`, so a new kind of action has to be added to both.
 */
#include "app/Action.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <set>

#include "platform/Json.h"
#include "platform/Quote.h"

namespace app {

namespace {

// Thrown by the readers below and caught in `parseAction`; its text reaches the caller as `error`.
struct BadAction : std::runtime_error {
  using std::runtime_error::runtime_error;
};

using eng::inQuotes;

constexpr double kMaxCoordinate = 1e6;

// An empty name is refused because a `Target` with an empty name means "use the point". An array
// must hold exactly two numbers, and a point such as [2000000, 0] passes the shape test but fails
// the bound, so it ends in the same error.
Target readTarget(const std::string& key, const nlohmann::json& v) {
  if (v.is_string() && !v.get<std::string>().empty()) return Target::object(v.get<std::string>());
  if (v.is_array() && v.size() == 2 && v[0].is_number() && v[1].is_number()) {
    const double x = v[0].get<double>(), y = v[1].get<double>();
    // Far beyond the view, but still a float.
    if (std::abs(x) <= kMaxCoordinate && std::abs(y) <= kMaxCoordinate)
      return Target::at({static_cast<float>(x), static_cast<float>(y)});
  }
  throw BadAction(inQuotes(key) + " expects an object name or a world point [x, y]");
}

double readSeconds(const std::string& key, const nlohmann::json& v) {
  // A bound keeps a typo (1e9) from becoming a run that never ends.
  if (!v.is_number() || !(v.get<double>() >= 0 && v.get<double>() <= Action::kMaxSeconds))
    throw BadAction(inQuotes(key) + " expects a number of seconds from 0 to " +
                    std::to_string(static_cast<int>(Action::kMaxSeconds)));
  return v.get<double>();
}

void readTrue(const std::string& key, const nlohmann::json& v) {
  // The comparison is by type as well as value: 1 and "true" are refused.
  if (v != true) throw BadAction(inQuotes(key) + " expects true");
}

Action read(const nlohmann::json& j) {
  if (!j.is_object()) throw BadAction("an action is a JSON object such as {\"tap\": \"NAME\"}");
  static const std::set<std::string> kActions = {"tap",     "press", "move", "rub",         "hold",
                                                 "release", "back",  "wait", "until_scene", "close_ad"};
  std::string key;
  // The first pass looks only for action keys and skips the rest, so {"seconds": 1, "move": [1,
  // 2]} finds "move" whatever the order. A second action key is an error, since one line is one
  // action.
  for (auto it = j.begin(); it != j.end(); ++it) {
    if (!kActions.count(it.key())) continue;
    if (!key.empty()) throw BadAction("one action per line (" + inQuotes(key) + " and " + inQuotes(it.key()) + ")");
    key = it.key();
  }
  if (key.empty()) {
    if (j.empty()) throw BadAction("empty action");
    throw BadAction("unknown action " + inQuotes(j.begin().key()));
  }

  // The settings each action may carry next to its own key.
  std::set<std::string> allowed = {key};
  // "seconds" is a setting of move and rub only; hold and wait carry their duration as the value
  // of their own key.
  if (key == "move") allowed.insert("seconds");
  if (key == "rub") allowed.insert({"radius", "seconds"});
  if (key == "until_scene" || key == "close_ad") allowed.insert("timeout");
  for (auto it = j.begin(); it != j.end(); ++it)
    if (!allowed.count(it.key())) throw BadAction("unknown key " + inQuotes(it.key()) + " for " + inQuotes(key));

  const nlohmann::json& v = j[key];
  // Indexing a const JSON object needs a key that exists, hence the `contains` test before `j[k]`.
  // A setting left out takes the fallback unchecked.
  auto seconds = [&](const char* k, double fallback) { return j.contains(k) ? readSeconds(k, j[k]) : fallback; };
  if (key == "tap") return Action::tap(readTarget(key, v));
  if (key == "press") return Action::press(readTarget(key, v));
  if (key == "move") return Action::move(readTarget(key, v), seconds("seconds", Action::kMoveSeconds));
  if (key == "rub") {
    float radius = Action::kRubRadius;
    if (j.contains("radius")) {
      const auto& r = j["radius"];
      if (!r.is_number() || !(r.get<double>() >= 0 && r.get<double>() <= kMaxCoordinate))
        throw BadAction("\"radius\" expects a distance in world units (0 or more)");
      radius = r.get<float>();
    }
    return Action::rub(readTarget(key, v), radius, seconds("seconds", Action::kRubSeconds));
  }
  if (key == "hold") return Action::hold(readSeconds(key, v));
  if (key == "wait") return Action::wait(readSeconds(key, v));
  if (key == "release") {
    readTrue(key, v);
    return Action::release();
  }
  if (key == "back") {
    readTrue(key, v);
    return Action::back();
  }
  if (key == "close_ad") {
    readTrue(key, v);
    return Action::closeAd(seconds("timeout", Action::kCloseAdTimeout));
  }
  // until_scene
  if (!v.is_number_integer() || v.get<long long>() < 0 || v.get<long long>() > 1'000'000)
    throw BadAction("\"until_scene\" expects a scene index (0 or more)");
  const double timeout = seconds("timeout", Action::kUntilSceneTimeout);
  // The check above limits the index to 0 to 1,000,000, so it fits an int. A value written as 2.0
  // is refused there, being a float in JSON.
  return Action::untilScene(v.get<int>(), timeout);
}

}  // namespace

std::optional<Action> parseAction(const nlohmann::json& j, std::string& error) {
  try {
    return read(j);
  } catch (const BadAction& e) {
    // On success `error` is left as it was, so callers must test the returned optional, not the
    // text.
    error = e.what();
  } catch (const nlohmann::json::exception& e) {
    error = e.what();
  }
  return std::nullopt;
}

// Handles only faults of the JSON text itself; the meaning is left to the overload above.
std::optional<Action> parseAction(std::string_view line, std::string& error) {
  nlohmann::json j;
  try {
    j = eng::parseJson(line);
  } catch (const eng::JsonError& e) {
    switch (e.kind) {
      case eng::JsonError::Kind::Syntax: error = "bad JSON at column " + std::to_string(e.byte); break;
      case eng::JsonError::Kind::NumberTooLarge: error = "a number too large to read"; break;  // such as 1e400
      case eng::JsonError::Kind::NulByte: error = "a NUL byte at column " + std::to_string(e.byte); break;
      case eng::JsonError::Kind::DuplicateKey: error = e.what(); break;
    }
    return std::nullopt;
  }
  return parseAction(j, error);
}

std::string formatAction(const Action& a) {
  auto target = [](const Target& t) {
    if (!t.name.empty()) return nlohmann::json(t.name);
    // Widening float to double is exact and `dump` prints enough digits to restore the double:
    // 0.1f is written as 0.10000000149011612 and narrows back to the same float.
    return nlohmann::json::array({static_cast<double>(t.point.x), static_cast<double>(t.point.y)});
  };
  nlohmann::json j = nlohmann::json::object();
  switch (a.kind) {
    case ActionKind::Tap: j["tap"] = target(a.target); break;
    case ActionKind::Press: j["press"] = target(a.target); break;
    // A braced list of pairs that each start with a string becomes a JSON object, replacing the
    // empty one. Settings are written even when they equal the defaults, so the line keeps its
    // meaning if a default changes.
    case ActionKind::Move: j = {{"move", target(a.target)}, {"seconds", a.seconds}}; break;
    case ActionKind::Rub:
      j = {{"rub", target(a.target)}, {"radius", static_cast<double>(a.radius)}, {"seconds", a.seconds}};
      break;
    case ActionKind::Hold: j["hold"] = a.seconds; break;
    case ActionKind::Release: j["release"] = true; break;
    case ActionKind::Back: j["back"] = true; break;
    case ActionKind::Wait: j["wait"] = a.seconds; break;
    case ActionKind::UntilScene: j = {{"until_scene", a.scene}, {"timeout", a.seconds}}; break;
    case ActionKind::CloseAd: j = {{"close_ad", true}, {"timeout", a.seconds}}; break;
  }
  // Without an indent argument `dump` gives a single line, as scripts need.
  return j.dump();
}

}  // namespace app
