/*
 * Solders the new chips: both trigger events go to the shared soldering code, the contact one with
 * the chip series, and after the last point the TV controller is told to send the gun away.
 */
#include "levels/tv/gun2_col.h"

#include "core/SceneLookup.h"
#include "levels/tv/Soldering.h"
#include "levels/tv/TV.h"
#include "platform/Fields.h"

ENG_REFLECT(gun2_col) {}

namespace {
const tvkit::SolderSeries kSeries{"chip_", "arrw_", false, [](eng::Component& d) {
                                    if (TV* tv = game::needComponent<TV>(d.engine(), "TV")) tv->gunOut();
                                  }};
}  // namespace

std::vector<kit::NameNeed> gun2_col::sceneNeeds() { return tvkit::solderNeeds(kSeries); }

void gun2_col::onTriggerStay(eng::BoxCollider& other) { tvkit::solderStay(*this, other, kSeries); }

void gun2_col::onTriggerExit(eng::BoxCollider&) { tvkit::solderExit(*this); }
