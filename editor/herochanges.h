#pragma once
// THeroChanges: the notice that the hero being worked on has changed, which every window showing
// the hero follows to redraw.
#include <functional>
#include <memory>
#include <vector>

namespace ormel {

/// The change notice of the hero being worked on. A model calls Changed() when its action changes
/// the hero; the notice goes out once the action is over (when its outermost TAction ends, or at
/// once outside an action), so that the followers redraw from the finished hero. The editor follows
/// it to mark the hero modified.
class THeroChanges {
 public:
  using TFollower = std::function<void()>;
  /// A window follows the notice while it holds this (whichever of the two goes first).
  using TFollowing = std::shared_ptr<TFollower>;

  [[nodiscard]] TFollowing Follow(TFollower follower);
  /// The hero has changed.
  void Changed();

  /// The span of one action of a model (changes may be null: then nothing is told).
  class TAction {
   public:
    explicit TAction(THeroChanges* changes);
    ~TAction();
    TAction(const TAction&) = delete;
    TAction& operator=(const TAction&) = delete;

   private:
    THeroChanges* changes_;
  };

 private:
  void Deliver();

  std::vector<std::weak_ptr<TFollower>> followers_;
  int openActions_ = 0;
  bool pending_ = false;
  bool delivering_ = false;
};

}  // namespace ormel
