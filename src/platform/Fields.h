#pragma once
// How scene files set component fields: one FieldTraits per supported type. References to objects and
// to components are written as object names and resolved once the whole scene exists.
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/Audio.h"
#include "platform/Ease.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Quote.h"
#include "platform/Ref.h"
#include "platform/Reflect.h"

namespace eng {

class Resources;

// Given to field readers while a scene is built.
class FieldReader {
 public:
  using Resolver = std::function<GameObject*(const std::string&)>;
  FieldReader(Resources& res, Resolver resolve) : resources_(res), resolve_(std::move(resolve)) {}

  Resources& resources() { return resources_; }
  // Runs `bind` with the object named `name` once every object of the scene exists; a missing name is
  // an error then.
  void deferObject(std::string name, std::function<void(GameObject&)> bind) {
    deferred_.push_back({std::move(name), std::move(bind), contextObject, contextField});
  }
  // Resolves the deferred references; throws FieldError naming the object and field of the first
  // reference that fails.
  void resolveAll();

  // Where the fields being read belong, for error messages.
  std::string contextObject, contextField;

 private:
  struct Deferred {
    std::string name;
    std::function<void(GameObject&)> bind;
    std::string object, field;
  };
  Resources& resources_;
  Resolver resolve_;
  std::vector<Deferred> deferred_;
};

[[noreturn]] inline void fieldError(const std::string& what) { throw FieldError(what); }

// A number that the floating-point type T holds (a float field of 1e39 would be undefined).
template <class T>
void checkFloat(const nlohmann::json& j) {
  const double d = j.get<double>();
  if (!std::isfinite(d) || std::abs(d) > static_cast<double>(std::numeric_limits<T>::max()))
    fieldError("number out of range");
}

template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> {
  static void read(T& out, const nlohmann::json& j, FieldReader&) {
    if (!j.is_number()) fieldError("expected a number");
    if constexpr (std::is_integral_v<T>) {
      if (!j.is_number_integer()) fieldError("expected an integer");
      const bool fits = j.is_number_unsigned() ? std::in_range<T>(j.get<std::uint64_t>())
                                               : std::in_range<T>(j.get<std::int64_t>());
      if (!fits) fieldError("number out of range");
    } else {
      checkFloat<T>(j);
    }
    out = j.get<T>();
  }
};

template <>
struct FieldTraits<bool> {
  static void read(bool& out, const nlohmann::json& j, FieldReader&) {
    if (!j.is_boolean()) fieldError("expected true or false");
    out = j.get<bool>();
  }
};

template <>
struct FieldTraits<std::string> {
  static void read(std::string& out, const nlohmann::json& j, FieldReader&) {
    if (!j.is_string()) fieldError("expected a string");
    out = j.get<std::string>();
  }
};

template <int N>
struct FieldTraits<glm::vec<N, float, glm::defaultp>> {
  static void read(glm::vec<N, float, glm::defaultp>& out, const nlohmann::json& j, FieldReader&) {
    if (!j.is_array() || j.size() != static_cast<std::size_t>(N)) fieldError("expected " + std::to_string(N) + " numbers");
    for (int i = 0; i < N; ++i) {
      if (!j[static_cast<std::size_t>(i)].is_number()) fieldError("expected " + std::to_string(N) + " numbers");
      checkFloat<float>(j[static_cast<std::size_t>(i)]);
      out[i] = j[static_cast<std::size_t>(i)].get<float>();
    }
  }
};

template <>
struct FieldTraits<Ease> {
  static void read(Ease& out, const nlohmann::json& j, FieldReader&) {
    if (!j.is_string()) fieldError("expected an ease name");
    auto e = easeFromName(j.get<std::string>());
    if (!e) fieldError("unknown ease " + inQuotes(j.get<std::string>()));
    out = *e;
  }
};

template <>
struct FieldTraits<AudioClip> {
  static void read(AudioClip& out, const nlohmann::json& j, FieldReader& r);
};

// Object reference by name; null leaves it unset.
template <>
struct FieldTraits<GameObject*> {
  static void read(GameObject*& out, const nlohmann::json& j, FieldReader& r) {
    out = nullptr;
    if (j.is_null()) return;
    if (!j.is_string()) fieldError("expected an object name");
    GameObject** slot = &out;
    r.deferObject(j.get<std::string>(), [slot](GameObject& o) { *slot = &o; });
  }
};

// Component reference: the named object's component of that type.
template <class C>
struct FieldTraits<C*, std::enable_if_t<std::is_base_of_v<Component, C>>> {
  static void read(C*& out, const nlohmann::json& j, FieldReader& r) {
    out = nullptr;
    if (j.is_null()) return;
    if (!j.is_string()) fieldError("expected an object name");
    C** slot = &out;
    const std::string name = j.get<std::string>();
    r.deferObject(name, [slot, name](GameObject& o) {
      *slot = o.getComponent<C>();
      if (!*slot) fieldError("object \"" + name + "\" has no " + C::staticType().name);
    });
  }
};

// Handles by name, filled as the raw references above: Ref<GameObject> names the object, Ref<C> the
// named object's component of type C.
template <>
struct FieldTraits<Ref<GameObject>> {
  static void read(Ref<GameObject>& out, const nlohmann::json& j, FieldReader& r) {
    out = nullptr;
    if (j.is_null()) return;
    if (!j.is_string()) fieldError("expected an object name");
    Ref<GameObject>* slot = &out;
    r.deferObject(j.get<std::string>(), [slot](GameObject& o) { *slot = o; });
  }
};

template <class C>
struct FieldTraits<Ref<C>, std::enable_if_t<std::is_base_of_v<Component, C>>> {
  static void read(Ref<C>& out, const nlohmann::json& j, FieldReader& r) {
    out = nullptr;
    if (j.is_null()) return;
    if (!j.is_string()) fieldError("expected an object name");
    Ref<C>* slot = &out;
    const std::string name = j.get<std::string>();
    r.deferObject(name, [slot, name](GameObject& o) {
      C* c = o.getComponent<C>();
      if (!c) fieldError("object \"" + name + "\" has no " + C::staticType().name);
      *slot = c;
    });
  }
};

template <class T>
struct FieldTraits<std::vector<T>> {
  static void read(std::vector<T>& out, const nlohmann::json& j, FieldReader& r) {
    if (!j.is_array()) fieldError("expected a list");
    out.clear();
    out.resize(j.size());
    // Elements are read in place: deferred references point into the vector, so it must not grow later.
    for (std::size_t i = 0; i < j.size(); ++i) FieldTraits<T>::read(out[i], j[i], r);
  }
};

}  // namespace eng
