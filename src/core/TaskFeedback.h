#pragma once
// The cue played whenever a sub-task completes, in its five forms, and the click played when a tool
// is picked up. The elements are found fresh each time: the particle system and audio source of the
// scene object "task", and the current sound manager's clip lists.
namespace eng {
class Engine;
}

struct TaskFeedback {
  // Task particles, task sound and a cheer-up clip.
  static void full(eng::Engine& e);
  // Task particles and a cheer-up clip.
  static void brief(eng::Engine& e);
  // Task particles and the task sound.
  static void withoutCheerUp(eng::Engine& e);
  static void particlesAlone(eng::Engine& e);
  static void cheerUpAlone(eng::Engine& e);

  // One random clip of the sound manager's click list.
  static void click(eng::Engine& e);

  // The single elements.
  static void taskParticles(eng::Engine& e);
  static void taskSound(eng::Engine& e);
  static void cheerUp(eng::Engine& e);
};
