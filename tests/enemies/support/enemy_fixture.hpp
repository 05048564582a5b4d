#pragma once

#include "enemies/actions/action_data.hpp"
#include "enemies/units/enemy.hpp"
#include "missions/enemies/room_enemy_controller.hpp"
#include "tests/combat/support/combat_fixture.hpp"
#include "tests/support/content_fixture.hpp"

#include <string>
#include <vector>

namespace rotfang::test {

/// A step that notes who runs it and waits its time.
class JournalStep final : public ActionStep<JournalStep, BaseAttackData> {
public:
    static void Describe(Fields<JournalStep>& fields);

    float GetRange(Enemy& /*enemy*/) override { return range; }

    std::string name = "step";
    float duration = 1;
    float range = 0;

    /// "name owner time" for every body that ran, across all steps.
    static std::vector<std::string>& Journal();

protected:
    Routine PerformActionInternal(Enemy& enemy) override;
};

/// A fire step as the aim line sees it: it waits and fires nothing.
class AimedStep final : public ActionStep<AimedStep, BaseAttackData> {
public:
    static void Describe(Fields<AimedStep>& fields);

    float GetRange(Enemy& /*enemy*/) override { return 20; }
    std::optional<FireStepView> AsFireStep() const override { return FireStepView{0.2f, bounces}; }

    int bounces = 0;

protected:
    Routine PerformActionInternal(Enemy& /*enemy*/) override { co_return; }
};

/// Enemies in a physics world without gravity, with authored templates in a temporary folder and a
/// stand-in player that stands still.
class EnemyTest : public ContentTest {
protected:
    void SetUp() override;
    void RegisterTypes(TypeRegistry& types) override;

    /// An enemy template at "Enemies/<name>" with this tree and these `Enemy` fields.
    void WriteEnemy(const std::string& name, const std::string& tree, const std::string& enemyFields = "{}");
    Enemy& Spawn(const std::string& name, Vec3 position);
    TestUnit& SpawnPlayer(Vec3 position);
    /// Physics steps of game time.
    void Steps(int count) { Frames(count, Time::FixedDeltaTime); }

    RoomEnemyController* spawner = nullptr;
    SceneObject* room = nullptr;
    std::vector<float> dealt;
};

}  // namespace rotfang::test
