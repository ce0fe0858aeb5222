#pragma once
// The end of a repair as every scene plays it: the "stars" burst with their sound, and once the
// "next" arrow has slid in it starts to nudge. A missing object is reported, as any lookup is.
namespace eng {
class Engine;
}

namespace kit {

void playStars(eng::Engine& e);
void nudgeNext(eng::Engine& e);

}  // namespace kit
