/*
 * Forwards the trigger events of the gun's tip to the shared soldering code, together with the one
 * series description that sceneNeeds also reads.
 */
#include "levels/tv/gun3_col.h"

#include "core/SceneLookup.h"
#include "levels/tv/Soldering.h"
#include "levels/tv/TV.h"
#include "platform/Fields.h"

ENG_REFLECT(gun3_col) {}

namespace {
// Built before a scene exists, so the callback looks TV up when it is called; without a TV,
// gunOutAgain is skipped.
const tvkit::SolderSeries kSeries{"ic_", "pointer", true, [](eng::Component& d) {
                                    if (TV* tv = game::needComponent<TV>(d.engine(), "TV")) tv->gunOutAgain();
                                  }};
}  // namespace

std::vector<kit::NameNeed> gun3_col::sceneNeeds() { return tvkit::solderNeeds(kSeries); }

void gun3_col::onTriggerStay(eng::BoxCollider& other) { tvkit::solderStay(*this, other, kSeries); }

void gun3_col::onTriggerExit(eng::BoxCollider&) { tvkit::solderExit(*this); }
