#pragma once
// What the level controllers do to the scene's tool buttons, sprites and offered tools, in one place.
// Objects are looked up by name when called; a missing object or component is reported (as any
// lookup is) and the call does nothing more.
#include <string_view>

#include "kit/Steps.h"
#include "platform/Math.h"

namespace eng {
class Engine;
class GameObject;
}  // namespace eng

namespace kit {

// The named tool button takes taps, or stops taking them; with Collider::Too its collider follows (so
// that a button out of play does not catch the finger meant for what lies beneath it).
enum class Collider { Stays, Too };
void setButton(eng::Engine& e, std::string_view name, bool on, Collider collider = Collider::Stays);
// A tool button offered: it takes taps, and wobbles until it is used.
void offerButton(eng::Engine& e, std::string_view name);
// A tool button used: it takes no more taps and its wobble stops at the tilt it had reached. Returns
// the button, for what the scene does to it next.
eng::GameObject* spendButton(eng::Engine& e, std::string_view name);
// The tool buttons' usual tap: spent, half transparent over 0.7 s, its "hit" burst and the tap sound.
void tapButton(Steps& steps, std::string_view button, std::string_view hit);

// The same, of parts at hand (a part that is not there: nothing happens).
void setButton(eng::GameObject* button, bool on, Collider collider = Collider::Stays);
// The same, with the arrow that points at it: shown while the button takes taps, hidden after.
void setButton(eng::GameObject* button, bool on, eng::GameObject* arrow, Collider collider = Collider::Stays);
void offerButton(eng::GameObject* button);
eng::GameObject* spendButton(eng::GameObject* button);
void tapButton(Steps& steps, eng::GameObject* button, eng::GameObject* hit);

// The sound of a tap on a tool button (the sound manager's "otherSound").
void playTapSound(eng::Engine& e);
void playParticles(eng::Engine& e, std::string_view name);
void setSprite(eng::Engine& e, std::string_view name, std::string_view sprite);
void setSprite(eng::GameObject* o, std::string_view sprite);

// An offered tool's pulse: its scale grows to `to` over `seconds` after 0.1 s, then again from its
// size at the start, forever.
void pulse(Steps& steps, eng::GameObject& o, eng::Vec3 to, float seconds = 0.5f);

}  // namespace kit
