#include "editor/herochanges.h"

#include <utility>

namespace ormel {

THeroChanges::TFollowing THeroChanges::Follow(TFollower follower) {
  auto following = std::make_shared<TFollower>(std::move(follower));
  std::erase_if(followers_, [](const std::weak_ptr<TFollower>& f) { return f.expired(); });
  followers_.push_back(following);
  return following;
}

void THeroChanges::Changed() {
  pending_ = true;
  if (openActions_ == 0) Deliver();
}

void THeroChanges::Deliver() {
  // A follower's redraw shows the hero as it is; what it changes on the way needs no new round.
  if (delivering_ || !pending_) return;
  pending_ = false;
  delivering_ = true;
  const auto followers = followers_;  // a follower may follow or go while it is told
  for (const std::weak_ptr<TFollower>& f : followers)
    if (const TFollowing alive = f.lock()) (*alive)();
  delivering_ = false;
  pending_ = false;
}

THeroChanges::TAction::TAction(THeroChanges* changes) : changes_(changes) {
  if (changes_) ++changes_->openActions_;
}

THeroChanges::TAction::~TAction() {
  if (changes_ && --changes_->openActions_ == 0) changes_->Deliver();
}

}  // namespace ormel
