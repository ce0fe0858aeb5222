#pragma once
// The scene objects a component works on, each named once: as a typed field bound to the scene object
// of that name.
//   class Oven : public eng::Component {
//     eng::Part<eng::GameObject> door{this, "door"};
//     eng::Part<eng::SpriteRenderer> lamp{this, "lamp"};          // the SpriteRenderer on "lamp"
//     eng::Parts<eng::GameObject> knobs{this, "knob", 1, 3};      // knob1, knob2, knob3: knobs[2]
//     eng::Part<eng::GameObject> clock{this, "clock", eng::OnlyFor{"tablet"}};
//   };
// A scene file is refused when it lacks one of the parts of a component it holds (the builder binds
// every part before the scene replaces the running one), so a step may use its parts without a
// lookup. A part that only some scenes hold names the device whose scenes hold it (the file's
// "devices" list). A component added while a scene runs, or to a scene built in code, binds each part
// when it is first used; one that is not there then is logged as an error once and reads as null.
// A part that goes (its object destroyed) is looked up by its name again on its next use.
#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"

namespace eng {

// The device whose scenes hold a part; the others need not.
struct OnlyFor {
  std::string device;
};

class PartBase {
 public:
  PartBase(const PartBase&) = delete;
  PartBase& operator=(const PartBase&) = delete;
  virtual ~PartBase() = default;

  const std::string& name() const { return name_; }
  // Empty: every scene of the owner holds it.
  const std::string& device() const { return device_; }
  Component& owner() const { return owner_; }

  // The component type the object must carry; null for the object itself.
  virtual const TypeInfo* carried() const { return nullptr; }
  // The types the owner attaches to this part's object while the scene runs (a tool's drag): the
  // scene must hold their parts too.
  virtual std::vector<const TypeInfo*> attachesLater() const { return {}; }
  // Holds the object (or the component of it); false when it lacks the component.
  virtual bool bind(GameObject& o) = 0;

 protected:
  PartBase(Component* owner, std::string name, OnlyFor only = {})
      : owner_(*owner), name_(std::move(name)), device_(std::move(only.device)) {
    owner_.parts_.push_back(this);
  }
  // Binds by name in the running scene; logs the first miss. Null when it is not there.
  GameObject* lookUp() const;
  void reportOnce(const std::string& what) const;

 private:
  Component& owner_;
  std::string name_;
  std::string device_;
  mutable bool reported_ = false;

 protected:
  bool everBound_ = false;  // once bound, a part that goes is no fault of the scene
};

template <class T>
class Part : public PartBase {
 public:
  // T may be declared only where the part is declared (a drag's controller); it must be complete
  // where the owner is made, which is where these are taken.
  Part(Component* owner, std::string name, OnlyFor only = {})
      : PartBase(owner, std::move(name), std::move(only)), carried_(&carriedType), bind_(&bindTo) {}

  // The part, or null while it is not there (a part of another device's scenes).
  T* get() const {
    if (T* t = ref_.get()) return t;
    if (GameObject* o = lookUp())
      if (!const_cast<Part*>(this)->bind(*o) && !everBound_) reportOnce("a " + carried()->name + " on object \"" + name() + "\"");
    return ref_.get();
  }
  operator T*() const { return get(); }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  // The object that carries it.
  GameObject* object() const {
    T* t = get();
    if constexpr (std::is_same_v<T, GameObject>) return t;
    else return t ? &t->gameObject() : nullptr;
  }

  const TypeInfo* carried() const override { return carried_(); }
  bool bind(GameObject& o) override { return bind_(*this, o); }

 private:
  static const TypeInfo* carriedType() {
    if constexpr (std::is_same_v<T, GameObject>) return nullptr;
    else return &T::staticType();
  }
  static bool bindTo(Part& p, GameObject& o) {
    if constexpr (std::is_same_v<T, GameObject>) p.ref_ = &o;
    else p.ref_ = o.getComponent<T>();
    p.everBound_ |= p.ref_.get() != nullptr;
    return p.ref_.get() != nullptr;
  }

  Ref<T> ref_;
  const TypeInfo* (*carried_)();
  bool (*bind_)(Part&, GameObject&);
};

// A numbered series: prefix + n + suffix for n from `first` to `last`, read by number.
template <class T, class P = Part<T>>
class Parts {
 public:
  Parts(Component* owner, const std::string& prefix, int first, int last, const std::string& suffix = "",
        OnlyFor only = {})
      : first_(first) {
    for (int n = first; n <= last; ++n)
      parts_.push_back(std::make_unique<P>(owner, prefix + std::to_string(n) + suffix, only));
  }
  // Number n of the series, or null outside it.
  T* operator[](int n) const {
    const P* p = at(n);
    return p ? p->get() : nullptr;
  }
  const P* at(int n) const {
    const int i = n - first_;
    return i >= 0 && i < size() ? parts_[static_cast<std::size_t>(i)].get() : nullptr;
  }
  // Which number of the series `t` is (the object a shared drag or detector sits on), or 0 when it is
  // none of them.
  int numberOf(const T* t) const {
    if (t)
      for (int n = first_; n <= last(); ++n)
        if ((*this)[n] == t) return n;
    return 0;
  }
  int first() const { return first_; }
  int last() const { return first_ + size() - 1; }
  int size() const { return static_cast<int>(parts_.size()); }

 private:
  int first_;
  std::vector<std::unique_ptr<P>> parts_;
};

}  // namespace eng
