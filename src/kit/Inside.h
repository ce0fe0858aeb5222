#pragma once
// A part that lies inside another object: where a scene holds one object of a name under each device
// body (the laptop's "screen" and the tablet's), the part names the body and the object under it.
//   kit::Inside<eng::GameObject> tabletScreen{this, "tablet", "screen"};
// The scene is refused at load when it lacks the body, or the object under it (or the component T on
// that object), as it is for any part.
#include <memory>
#include <string>
#include <vector>
#include <type_traits>
#include <utility>

#include "platform/GameObject.h"
#include "platform/Part.h"
#include "platform/Ref.h"
#include "platform/Reflect.h"

namespace kit {

// The first object of this name among the descendants of `root` (depth first), or null.
inline eng::GameObject* findUnder(eng::GameObject& root, const std::string& name) {
  for (int i = 0; i < root.transform.childCount(); ++i) {
    eng::GameObject& c = root.transform.child(i)->gameObject();
    if (c.name == name) return &c;
    if (eng::GameObject* f = findUnder(c, name)) return f;
  }
  return nullptr;
}

template <class T>
class Inside : public eng::PartBase {
 public:
  Inside(eng::Component* owner, std::string body, std::string name, eng::OnlyFor only = {})
      : eng::PartBase(owner, std::move(body), std::move(only)), inner_(std::move(name)) {
    if constexpr (std::is_same_v<T, eng::GameObject>) what_.name = "child \"" + inner_ + "\"";
    else what_.name = T::staticType().name + " on a child \"" + inner_ + "\"";
  }

  // The part, or null while it is not there.
  T* get() const {
    if (T* t = ref_.get()) return t;
    if (eng::GameObject* body = lookUp())
      if (!const_cast<Inside*>(this)->bind(*body) && !everBound_) reportOnce("a " + what_.name + " of \"" + name() + "\"");
    return ref_.get();
  }
  operator T*() const { return get(); }
  T* operator->() const { return get(); }

  // Said by the scene builder when the body lacks it.
  const eng::TypeInfo* carried() const override { return &what_; }
  bool bind(eng::GameObject& body) override {
    eng::GameObject* o = findUnder(body, inner_);
    if constexpr (std::is_same_v<T, eng::GameObject>) ref_ = o;
    else ref_ = o ? o->getComponent<T>() : nullptr;
    everBound_ |= ref_.get() != nullptr;
    return ref_.get() != nullptr;
  }

 private:
  std::string inner_;
  eng::TypeInfo what_;
  eng::Ref<T> ref_;
};

// A numbered series inside one body: prefix + n for n from `first` to `last`, read by number.
template <class T>
class InsideSeries {
 public:
  InsideSeries(eng::Component* owner, const std::string& body, const std::string& prefix, int first, int last)
      : first_(first) {
    for (int n = first; n <= last; ++n) parts_.push_back(std::make_unique<Inside<T>>(owner, body, prefix + std::to_string(n)));
  }
  // Number n of the series, or null outside it.
  T* operator[](int n) const {
    const int i = n - first_;
    return i >= 0 && i < static_cast<int>(parts_.size()) ? parts_[static_cast<std::size_t>(i)]->get() : nullptr;
  }

 private:
  int first_;
  std::vector<std::unique_ptr<Inside<T>>> parts_;
};

}  // namespace kit
