#pragma once
// Type descriptions of components: the factory, the fields a scene file may set, and the method table
// through which messages, timed calls and tween completions reach a component by name.
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace eng {

class Component;
class GameObject;
class Sequence;
class FieldReader;

// Defined with Component: starts a sequence returned by a method called by name.
void startSequenceOn(Component& c, Sequence&& s);

// Thrown by field readers; the scene loader adds the file and object to the message.
struct FieldError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct FieldInfo {
  std::string name;
  std::function<void(Component&, const nlohmann::json&, FieldReader&)> read;
};

struct MethodInfo {
  std::function<void(Component&)> call0;
  std::function<void(Component&, int)> callInt;
  std::function<void(Component&, GameObject&)> callObject;
};

struct TypeInfo {
  std::string name;
  std::function<std::unique_ptr<Component>()> create;  // empty for abstract types
  std::vector<FieldInfo> fields;
  std::unordered_map<std::string, MethodInfo> methods;
  // Whether start() or update() does anything: the frame visits only the objects holding such a
  // component, so a field of colliders and sprites costs no update pass.
  bool ticks = true;

  const FieldInfo* field(std::string_view n) const;
  const MethodInfo* method(std::string_view n) const;
};

// Converts one JSON value into a field of type T. Specialised in Fields.h for every supported type.
template <class T, class = void>
struct FieldTraits;

template <class T>
class Reflect {
 public:
  explicit Reflect(TypeInfo& info) : info_(info) {}

  // Inherit the fields and methods of a base class that has its own description.
  template <class B>
  Reflect& base() {
    static_assert(std::is_base_of_v<B, T>);
    const TypeInfo& b = B::staticType();
    for (const auto& f : b.fields) info_.fields.push_back(f);
    for (const auto& [k, m] : b.methods) info_.methods[k] = m;
    return *this;
  }

  template <class F, class C>
  Reflect& field(const char* name, F C::*member) {
    static_assert(std::is_base_of_v<C, T>);
    info_.fields.push_back({name, [member](Component& c, const nlohmann::json& j, FieldReader& r) {
                              FieldTraits<F>::read(static_cast<T&>(c).*member, j, r);
                            }});
    return *this;
  }

  template <class R, class C>
  Reflect& method(const char* name, R (C::*m)()) {
    static_assert(std::is_base_of_v<C, T>);
    info_.methods[name].call0 = [m](Component& c) { run<R>(c, [&] { return (static_cast<T&>(c).*m)(); }); };
    return *this;
  }
  template <class R, class C>
  Reflect& method(const char* name, R (C::*m)(int)) {
    static_assert(std::is_base_of_v<C, T>);
    info_.methods[name].callInt = [m](Component& c, int v) {
      run<R>(c, [&] { return (static_cast<T&>(c).*m)(v); });
    };
    return *this;
  }
  template <class R, class C>
  Reflect& method(const char* name, R (C::*m)(GameObject&)) {
    static_assert(std::is_base_of_v<C, T>);
    info_.methods[name].callObject = [m](Component& c, GameObject& o) {
      run<R>(c, [&] { return (static_cast<T&>(c).*m)(o); });
    };
    return *this;
  }

 private:
  // A method may return a Sequence: calling it by name starts that sequence on the component.
  template <class R, class F>
  static void run(Component& c, F&& f) {
    if constexpr (std::is_void_v<R>) {
      f();
    } else {
      static_assert(std::is_same_v<R, Sequence>, "methods return void or Sequence");
      startSequenceOn(c, f());
    }
  }
  TypeInfo& info_;
};

// Whether T (or a base between it and Component) overrides the hook; one it cannot see from here
// (a private override) counts as overridden.
template <class T>
constexpr bool overridesStartOrUpdate() {
  if constexpr (requires { &T::start; &T::update; })
    return !std::is_same_v<decltype(&T::start), void (Component::*)()> ||
           !std::is_same_v<decltype(&T::update), void (Component::*)()>;
  else
    return true;
}

template <class T>
TypeInfo buildType(const char* name, void (*describe)(Reflect<T>&)) {
  TypeInfo info;
  info.name = name;
  info.ticks = overridesStartOrUpdate<T>();
  if constexpr (!std::is_abstract_v<T>) info.create = [] { return std::unique_ptr<Component>(new T()); };
  Reflect<T> r(info);
  describe(r);
  return info;
}

// Types that scene files may name, by type name.
class ComponentRegistry {
 public:
  template <class... T>
  void add() {
    (add(T::staticType()), ...);
  }
  void add(const TypeInfo& t) { types_[t.name] = &t; }
  const TypeInfo* find(std::string_view name) const;
  std::vector<std::string> names() const;
  // The device names a scene file's "devices" list may use; the game gives them.
  void setDevices(std::vector<std::string> names) { devices_ = std::move(names); }
  const std::vector<std::string>& devices() const { return devices_; }

 private:
  std::unordered_map<std::string, const TypeInfo*> types_;
  std::vector<std::string> devices_;
};

}  // namespace eng

// In a component class body: declares its type description.
#define ENG_COMPONENT(T)                                                   \
 public:                                                                   \
  static const ::eng::TypeInfo& staticType();                              \
  const ::eng::TypeInfo& type() const override { return staticType(); } \
                                                                           \
 private:

// In the component's .cpp: defines the description; the block that follows fills it, e.g.
//   ENG_REFLECT(Foo) { r.field("speed", &Foo::speed); r.method("go", &Foo::go); }
// or, where the names in files and messages are the members' own, each named once:
//   ENG_REFLECT(Foo) { ENG_FIELDS(Foo, speed, count); ENG_METHODS(Foo, go, stop); }
#define ENG_REFLECT(T)                                                                    \
  static void eng_describe_##T(::eng::Reflect<T>& r);                                     \
  const ::eng::TypeInfo& T::staticType() {                                                \
    static const ::eng::TypeInfo info = ::eng::buildType<T>(#T, &eng_describe_##T);       \
    return info;                                                                          \
  }                                                                                       \
  static void eng_describe_##T([[maybe_unused]] ::eng::Reflect<T>& r)

// One r.field / r.method per member named, under the member's own name.
#define ENG_FIELDS(T, ...) ENG_FOR_EACH_(ENG_FIELD_OF_, T, __VA_ARGS__)
#define ENG_METHODS(T, ...) ENG_FOR_EACH_(ENG_METHOD_OF_, T, __VA_ARGS__)

#define ENG_FIELD_OF_(T, m) r.field(#m, &T::m);
#define ENG_METHOD_OF_(T, m) r.method(#m, &T::m);
// The usual deferred recursion over a list (up to 256 names).
#define ENG_PARENS_ ()
#define ENG_EXPAND_(...) ENG_EXPAND3_(ENG_EXPAND3_(ENG_EXPAND3_(ENG_EXPAND3_(__VA_ARGS__))))
#define ENG_EXPAND3_(...) ENG_EXPAND2_(ENG_EXPAND2_(ENG_EXPAND2_(ENG_EXPAND2_(__VA_ARGS__))))
#define ENG_EXPAND2_(...) ENG_EXPAND1_(ENG_EXPAND1_(ENG_EXPAND1_(ENG_EXPAND1_(__VA_ARGS__))))
#define ENG_EXPAND1_(...) __VA_ARGS__
#define ENG_FOR_EACH_(macro, T, ...) __VA_OPT__(ENG_EXPAND_(ENG_FOR_EACH_STEP_(macro, T, __VA_ARGS__)))
#define ENG_FOR_EACH_STEP_(macro, T, first, ...) \
  macro(T, first) __VA_OPT__(ENG_FOR_EACH_AGAIN_ ENG_PARENS_(macro, T, __VA_ARGS__))
#define ENG_FOR_EACH_AGAIN_() ENG_FOR_EACH_STEP_
