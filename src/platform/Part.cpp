/*
 * Looks a part's object up by name, inactive ones included, and logs a failed binding against the
 * owner.
 */
#include "platform/Part.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Quote.h"

namespace eng {

GameObject* PartBase::lookUp() const {
  // An owner without an object gets null here and keeps its one report for later.
  if (!owner_.object_) return nullptr;
  GameObject* o = owner_.engine().findIncludingInactive(name_);
  if (!o && !everBound_) reportOnce("object " + inQuotes(name_));
  return o;
}

void PartBase::reportOnce(const std::string& what) const {
  if (reported_ || !owner_.object_) return;
  // A missing object and a missing component share this flag, so each part logs at most one error.
  reported_ = true;
  owner_.engine().log().error(owner_.type().name + " on object " + inQuotes(owner_.gameObject().name) + " needs " +
                              what);
}

}  // namespace eng
