// STUB: replaced by the tween work.
#include "platform/HashTween.h"

#include "platform/Engine.h"

namespace eng {
struct HashTweens::Impl {};
HashArgs& HashArgs::set(std::string k, HashValue v) { items_.emplace_back(std::move(k), std::move(v)); return *this; }
const HashValue* HashArgs::get(std::string_view) const { return nullptr; }
float HashArgs::number(std::string_view, float f) const { return f; }
bool HashArgs::flag(std::string_view, bool f) const { return f; }
std::string HashArgs::text(std::string_view, std::string f) const { return f; }
Vec3 HashArgs::vec(std::string_view, Vec3 f) const { return f; }
GameObject* HashArgs::object(std::string_view) const { return nullptr; }
HashTweens::HashTweens(Engine& e) : engine_(e), impl_(new Impl) {}
HashTweens::~HashTweens() { delete impl_; }
void HashTweens::moveTo(GameObject&, const HashArgs&) {}
void HashTweens::moveBy(GameObject&, const HashArgs&) {}
void HashTweens::scaleTo(GameObject&, const HashArgs&) {}
void HashTweens::scaleBy(GameObject&, const HashArgs&) {}
void HashTweens::rotateTo(GameObject&, const HashArgs&) {}
void HashTweens::rotateBy(GameObject&, const HashArgs&) {}
void HashTweens::fadeTo(GameObject&, const HashArgs&) {}
void HashTweens::stop(GameObject&) {}
int HashTweens::count(const GameObject&) const { return 0; }
std::size_t HashTweens::size() const { return 0; }
void HashTweens::advance(float) {}
void HashTweens::forgetDestroyed() {}
}  // namespace eng
