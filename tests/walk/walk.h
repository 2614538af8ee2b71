#pragma once
// A random walk through the actions the windows offer, over the step models and the editor's
// model: heroes from the wizard's steps, from the random generator and from the sample files, and
// after every action the invariants a hero must keep (see walk.cpp). A walk is a seed and a list
// of actions; every action picks among what the current step offers by its numbers, so that any
// part of the list can be played again, and a failing walk is shrunk to the shortest list that
// still fails.
#include <cstdint>
#include <string>
#include <vector>

namespace ormel::walk {

/// One action of a walk: its kind and two numbers that pick among what is offered.
struct TAction {
  uint32_t kind = 0;
  uint32_t a = 0;
  uint32_t b = 0;
};

/// Where a walk starts.
enum class TStart { Wizard, SampleHero, RandomHero };

/// The result of playing a walk.
struct TOutcome {
  bool ok = true;
  std::string failure;             ///< which invariant broke, after which action
  int failedAt = -1;               ///< index of the action after which it broke (-1: at the start)
  std::vector<std::string> steps;  ///< the actions as they were played, described
  int played = 0;                  ///< actions that changed something or were refused
};

/// The actions of a walk drawn from its seed.
std::vector<TAction> DrawActions(uint32_t seed, int count);
/// The start of a walk drawn from its seed.
TStart StartOf(uint32_t seed);

/// Plays the walk on the loaded catalog of the run's start directory (which must hold the
/// template index and the sample heroes); `startDir` is where heroes are saved.
TOutcome Play(uint32_t seed, const std::vector<TAction>& actions, const std::string& startDir);

/// Shrinks a failing list: the shortest list found by taking out runs and single actions that
/// still fails (with any reason).
std::vector<TAction> Shrink(uint32_t seed, std::vector<TAction> actions, const std::string& startDir);

/// A failing walk as a report: its seed, its start and the shrunk actions with what broke.
std::string Report(uint32_t seed, const std::vector<TAction>& shrunk, const std::string& startDir);

}  // namespace ormel::walk
