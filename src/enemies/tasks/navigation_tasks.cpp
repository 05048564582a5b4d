/*
 * Passes movement orders from a behaviour tree to the owner's NavigationUnit. Each task finds the
 * unit through one shared helper and succeeds as soon as the order is given, without waiting for
 * arrival.
 */
#include "enemies/tasks/navigation_tasks.hpp"

#include "combat/units/navigation_unit.hpp"
#include "enemies/core/player_link.hpp"
#include "enemies/units/enemy.hpp"
#include "engine/scene/application.hpp"

namespace rotfang {

namespace {
/// The owner's navigation; trees drive it only on enemies that have one.
NavigationUnit& NavigationOf(const EnemyAction& task) {
    Enemy* owner = task.OwnerEnemy();
    NavigationUnit* navigation = owner != nullptr ? owner->Navigation() : nullptr;
    // A missing unit is an error in the tree's setup, so it throws with the task and object names
    // instead of failing quietly.
    if (navigation == nullptr) {
        throw std::logic_error(
            fmt::format("{} drives a navigation unit, but {} has none", task.Label(), task.GetSceneObject().Name()));
    }
    return *navigation;
}
}  // namespace

TaskStatus NavigateOnFlowField::OnUpdate() {
    NavigationOf(*this).MoveTo(Vec3{0});
    return TaskStatus::Success;
}

void NavigateTo::Describe(Fields<NavigateTo>& fields) {
    fields.Inherit<EnemyAction>();
    fields.Add("target", &NavigateTo::_target);
}

TaskStatus NavigateTo::OnUpdate() {
    NavigationOf(*this).MoveTo(_target.Value());
    return TaskStatus::Success;
}

void NavigateToPlayer::Describe(Fields<NavigateToPlayer>& fields) {
    fields.Inherit<EnemyAction>();
    fields.Add("minTimeToRecalculatePath", &NavigateToPlayer::_minTimeToRecalculatePath);
}

// Between requests it succeeds without touching the navigation. With 0.15 seconds, a request at
// 2.00 blocks further ones until 2.15; the first update always asks, as the stored time starts at
// 0.
TaskStatus NavigateToPlayer::OnUpdate() {
    const double now = GameTime().GameTime();
    if (now < _nextPathRecalculationTime) {
        return TaskStatus::Success;
    }
    NavigationOf(*this).MoveTo(PlayerLink::Position());
    _nextPathRecalculationTime = now + _minTimeToRecalculatePath;
    return TaskStatus::Success;
}

TaskStatus NavigationUnitStopMoving::OnUpdate() {
    NavigationOf(*this).Stop();
    return TaskStatus::Success;
}

}  // namespace rotfang
