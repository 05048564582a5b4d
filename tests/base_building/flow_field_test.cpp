/*
 * Checks the flow field path finder against costs worked out by hand and against a plain Dijkstra
 * search, and checks the agents that follow it. A typical test builds a base and a field of one
 * size, puts walls or agents on cells, sets a destination, runs a frame so that a bake is applied,
 * and reads costs, flows and weights back. The helpers share the base and field pointers, so these
 * must be set before cells are filled or read. A flow keeps its direction in x and z, and a y
 * above zero says that the way leads into a wall.
 */
#include "base_building/buildings/base_building.hpp"
#include "base_building/buildings/player_base.hpp"
#include "base_building/flow_field/flow_field_agent.hpp"
#include "base_building/flow_field/flow_field_pathfinder.hpp"
#include "base_building/record/base_save_manager.hpp"
#include "engine/core/jobs.hpp"
#include "engine/platform/memory_settings_store.hpp"
#include "engine/scene/lifecycle.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/transform.hpp"
#include "tests/combat/support/combat_fixture.hpp"
#include "toolkit/settings/player_prefs.hpp"

#include <cstdint>
#include <functional>
#include <queue>
#include <random>

namespace rotfang {
namespace {

/// The place of a cell in a row-by-row array over a grid of `size`.
size_t FlatIndex(int x, int y, Vec2i size) {
    // Index does the same sum with the field's own size; here the size is passed in, so no field
    // is needed. In a grid of {24, 17}, cell (3, 2) lands at 3 + 2 * 24 = 51.
    return static_cast<size_t>(x) + static_cast<size_t>(y) * static_cast<size_t>(size.x);
}

class FlowFieldTest : public test::CombatTest {
protected:
    void SetUp() override {
        CombatTest::SetUp();
        PlayerPrefs::Use(store);
    }
    void TearDown() override {
        CombatTest::TearDown();
        // The worker count is set through a static call and is not tied to the fixture, so the
        // count chosen for the random layouts is put back to 0 here.
        Jobs::SetWorkerCount(0);
    }

    /// A base and a path finder over the same cells, one world unit each; bakes are applied at once.
    FlowFieldPathfinder& MakeField(Vec2i size, int obstaclePenalty = 10, int maxAgents = 100) {
        base = &AddAuthored<PlayerBase>(TestScene().CreateObject("Base"),
                                        fmt::format("{{size: [{}, {}]}}", size.x, size.y));
        // With maxScanTime and autoRefreshRate at zero, one frame is enough to see the result of a
        // change. Without them a bake is applied only 0.1 s after it starts, and the next waits a
        // further quarter of a second.
        field = &AddAuthored<FlowFieldPathfinder>(
            TestScene().CreateObject("Field"), fmt::format("{{size: [{}, {}], tileSize: 2, maxScanTime: 0, "
                                                           "autoRefreshRate: 0, obstaclePenalty: {}, maxAgents: {}}}",
                                                           size.x, size.y, obstaclePenalty, maxAgents));
        return *field;
    }

    // Needs the base to be set. A wall does not close its cells: it raises the price of entering
    // them to the obstacle penalty, so a route may still lead through it.
    BaseWall& Wall(Vec2i cell, Vec2i size = {1, 1}) {
        BaseWall& wall =
            AddAuthored<BaseWall>(TestScene().CreateObject("Wall"), fmt::format("{{size: [{}, {}]}}", size.x, size.y));
        base->PlaceBuilding(&wall, cell);
        return wall;
    }

    FlowFieldAgent& Agent(Vec2i cell) {
        SceneObject& object = TestScene().CreateObject("Agent");
        // The half unit stands the agent in the middle of its cell: cell (6, 2) becomes the
        // position (6.5, 0, 2.5).
        object.GetTransform().SetPosition({static_cast<float>(cell.x) + 0.5f, 0, static_cast<float>(cell.y) + 0.5f});
        return object.AddComponent<FlowFieldAgent>();
    }

    /// Takes away the base, the field and everything on them.
    void Clear() {
        // The roots are gathered first and destroyed afterwards, because destroying one during the
        // walk could change the list under the loop.
        std::vector<SceneObject*> gone;
        for (const auto& root : TestScene().Roots()) {
            if (root->Name() == "Base" || root->Name() == "Field" || root->Name() == "Wall" ||
                root->Name() == "Agent") {
                gone.push_back(root.get());
            }
        }
        for (SceneObject* object : gone) {
            DestroyImmediate(*object);
        }
        Frames(1);
        // The next base starts empty.
        BaseSaveManager::GetState().Buildings.reset();
    }

    int Index(Vec2i cell) const { return cell.x + cell.y * field->Size().x; }
    int Cost(Vec2i cell) const { return field->IntegrationMap()[static_cast<size_t>(Index(cell))]; }
    Vec3 Flow(Vec2i cell) const { return field->FlowField()[static_cast<size_t>(Index(cell))]; }

    /// The cheapest cost to the destination, found by a plain Dijkstra search over the entry costs, capped
    /// where 16 bits end.
    static std::vector<int> ReferenceCosts(Vec2i size, const std::vector<int>& weights, Vec2i destination) {
        // The search runs outward from the destination, in the four straight directions only. A
        // cell's cost includes its own weight: with a penalty of 10, a wall next to the
        // destination costs 10 and an open cell behind it 11.
        std::vector<long> best(weights.size(), std::numeric_limits<long>::max());
        using Entry = std::pair<long, int>;
        std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
        const int start = destination.x + destination.y * size.x;
        best[static_cast<size_t>(start)] = 0;
        open.push({0, start});
        while (!open.empty()) {
            const auto [cost, index] = open.top();
            open.pop();
            // A cell is pushed again when a cheaper way to it turns up. The older, dearer entry
            // stays in the queue and is skipped here.
            if (cost > best[static_cast<size_t>(index)]) {
                continue;
            }
            const int x = index % size.x;
            const int y = index / size.x;
            for (const Vec2i step : {Vec2i{1, 0}, Vec2i{-1, 0}, Vec2i{0, 1}, Vec2i{0, -1}}) {
                const int nx = x + step.x;
                const int ny = y + step.y;
                if (nx < 0 || ny < 0 || nx >= size.x || ny >= size.y) {
                    continue;
                }
                const auto next = FlatIndex(nx, ny, size);
                // A weight of 255 closes a cell, while 254, the highest penalty these tests use,
                // can still be crossed.
                if (weights[next] == 255) {
                    continue;
                }
                if (cost + weights[next] < best[next]) {
                    best[next] = cost + weights[next];
                    open.push({best[next], static_cast<int>(next)});
                }
            }
        }
        std::vector<int> capped(best.size());
        for (size_t i = 0; i < best.size(); ++i) {
            // A cell that was not reached still holds the largest long, so it also ends up as
            // 65535 and looks the same as one that is too dear.
            capped[i] = static_cast<int>(std::min<long>(best[i], 65535));
        }
        return capped;
    }

    MemorySettingsStore store;
    // Both components live on scene objects and are not owned here. The pointers are null until a
    // test builds its base and field, and after Clear they refer to destroyed components until
    // MakeField sets them again.
    PlayerBase* base = nullptr;
    FlowFieldPathfinder* field = nullptr;
};

TEST_F(FlowFieldTest, AnOpenFieldCostsTheWalkAndPointsDownTheSlope) {
    FlowFieldPathfinder& pathfinder = MakeField({10, 10});
    Frames(1);

    for (int x = 0; x < 10; ++x) {
        for (int y = 0; y < 10; ++y) {
            // No destination has been set, so the field leads to (0, 0). With a weight of 1 a
            // cell, the cost is the number of straight steps.
            ASSERT_EQ(Cost({x, y}), x + y) << x << ", " << y;
            if (x + y > 0) {
                EXPECT_EQ(pathfinder.WeightMap()[static_cast<size_t>(Index({x, y}))], 1);
            }
        }
    }
    // Costs grow by straight steps, but a flow may point diagonally. Around (5, 5) the cheapest
    // neighbour is (4, 4) at 8, against 9 for (4, 5), which gives -1 / sqrt(2) = -0.7071 on both x
    // and z.
    const Vec3 flow = Flow({5, 5});
    EXPECT_NEAR(flow.x, -0.7071f, 1e-4f);
    EXPECT_EQ(flow.y, 0);
    EXPECT_NEAR(flow.z, -0.7071f, 1e-4f);
    // The destination's own flow leads to its cheapest neighbour, (0, 1) being the first of the two.
    EXPECT_EQ(Flow({0, 0}), Vec3(0, 0, 1));
    EXPECT_EQ(pathfinder.GetFlowFieldForWorldSpace({5.5f, 3, 5.5f}), flow);
    // A point off the grid is answered by the nearest cell: x = -40 is held to column 0 and z =
    // 900 to row 9.
    EXPECT_EQ(pathfinder.GetFlowFieldForWorldSpace({-40, 0, 900}), Flow({0, 9}));
}

TEST_F(FlowFieldTest, RandomLayoutsCostWhatAPlainSearchFindsWithOneWorkerOrEight) {
    struct Case {
        int workers;
        Vec2i size;
        int obstaclePenalty;
        int density;  ///< Percent of the cells under a wall.
    };
    // The fixed seed repeats the same numbers on each run, so a failing layout can be met again.
    std::mt19937 random(7);
    for (const Case& c : {Case{1, {24, 17}, 10, 25}, Case{8, {24, 17}, 10, 25}, Case{8, {40, 40}, 10, 45},
                          Case{1, {31, 9}, 254, 60}, Case{8, {31, 9}, 254, 60}}) {
        SCOPED_TRACE(fmt::format("{} workers, {}x{}, penalty {}", c.workers, c.size.x, c.size.y, c.obstaclePenalty));
        Jobs::SetWorkerCount(c.workers);
        for (int layout = 0; layout < 4; ++layout) {
            Clear();
            MakeField(c.size, c.obstaclePenalty);
            std::vector<int> weights(static_cast<size_t>(c.size.x * c.size.y), 1);
            const Vec2i destination{static_cast<int>(random() % c.size.x), static_cast<int>(random() % c.size.y)};
            base->SetLoading(true);  // no save after each wall
            for (int x = 0; x < c.size.x; ++x) {
                for (int y = 0; y < c.size.y; ++y) {
                    // The destination is kept free of walls. It also draws no random number, since
                    // the right side of the && is not run for it.
                    if (Vec2i(x, y) != destination && static_cast<int>(random() % 100) < c.density) {
                        Wall({x, y});
                        weights[FlatIndex(x, y, c.size)] = c.obstaclePenalty;
                    }
                }
            }
            base->SetLoading(false);
            // The search starts at 0 without paying for the destination. Its weight of 0 also
            // keeps it from counting as a wall when the flow's y is checked below.
            weights[FlatIndex(destination.x, destination.y, c.size)] = 0;
            field->SetDestination(destination);
            Frames(1);

            const std::vector<int> expected = ReferenceCosts(c.size, weights, destination);
            for (int y = 0; y < c.size.y; ++y) {
                for (int x = 0; x < c.size.x; ++x) {
                    const auto i = FlatIndex(x, y, c.size);
                    ASSERT_EQ(field->IntegrationMap()[i], expected[i]) << "cell " << x << ", " << y;
                    // The flow leads to the cheapest cell around, and says whether that is a wall.
                    int cheapest = 65535;
                    for (int nx = std::max(0, x - 1); nx <= std::min(c.size.x - 1, x + 1); ++nx) {
                        for (int ny = std::max(0, y - 1); ny <= std::min(c.size.y - 1, y + 1); ++ny) {
                            if (nx != x || ny != y) {
                                cheapest = std::min(cheapest, expected[FlatIndex(nx, ny, c.size)]);
                            }
                        }
                    }
                    const Vec3 flow = field->FlowField()[i];
                    // Turns a unit direction back into a grid step. A straight flow has one part
                    // of 1 and a diagonal one two parts of about 0.7071, so 0.3 tells both from
                    // zero.
                    const auto step = [](float d) { return d > 0.3f ? 1 : (d < -0.3f ? -1 : 0); };
                    const Vec2i to{x + step(flow.x), y + step(flow.z)};
                    const auto target = FlatIndex(to.x, to.y, c.size);
                    // Several neighbours can tie for the lowest cost, so the test compares the
                    // cost of the cell pointed at and not which cell it is.
                    ASSERT_EQ(expected[target], cheapest) << "cell " << x << ", " << y;
                    EXPECT_EQ(flow.y > 0, weights[target] >= c.obstaclePenalty) << "cell " << x << ", " << y;
                }
            }
        }
    }
}

TEST_F(FlowFieldTest, CostsBeyondSixteenBitsStayUnreachedInsteadOfWrapping) {
    // One wall over the whole field at 250 a cell: the far corner would cost 69250.
    MakeField({140, 140}, 250);
    Wall({70, 70}, {140, 140});
    Frames(1);

    EXPECT_EQ(Cost({1, 0}), 250);
    // (130, 131) is 261 steps away and 261 * 250 = 65250 still fits. (131, 132) takes 263 steps,
    // or 65750, which would wrap round to 214 in 16 bits.
    EXPECT_EQ(Cost({130, 131}), 65250);
    EXPECT_EQ(Cost({139, 139}), 65535);
    EXPECT_EQ(Cost({131, 131}), 65500);
    EXPECT_EQ(Cost({131, 132}), 65535);
}

TEST_F(FlowFieldTest, AgentsGoRoundAWallWithAGapAndAttackOneWithout) {
    struct Case {
        bool gap;
        Vec3 expectedFlow;
        bool attack;
    };
    // A wall across x = 5 from y = 0 up; the destination is on the far side, the agent at (8, 2).
    for (const Case& c : {Case{true, {0, 0, 1}, false}, Case{false, {-1, 0, 0}, true}}) {
        SCOPED_TRACE(c.gap ? "gap" : "closed");
        Clear();
        MakeField({10, 10});
        // With rows 0 to 5 walled, the agent's cell costs 14 by way of the gap at (5, 6) and 15
        // through the wall: 4 at (4, 2), 10 for the wall and 1 for the cell itself. The gap wins
        // by one, so the flow heads for +z. With ten rows walled, only the crossing is left.
        for (int y = 0; y < (c.gap ? 6 : 10); ++y) {
            Wall({5, y});
        }
        FlowFieldAgent& agent = Agent({6, 2});
        field->SetDestination({0, 2});
        Frames(1);

        // The agent's direction has no height. The mark in the flow's y reaches it as ShouldAttack
        // instead.
        EXPECT_EQ(agent.TargetDirection(), Flat(c.expectedFlow));
        EXPECT_EQ(agent.ShouldAttack(), c.attack);
        EXPECT_EQ(Flow({6, 2}).y > 0, c.attack);
    }
}

TEST_F(FlowFieldTest, CrowdsRaiseTheirCellOncePerAgentUpToTheCap) {
    MakeField({10, 10}, 10, 2);
    for (int count : {3, 6}) {
        SCOPED_TRACE(count);
        const Vec2i cell{count, 4};
        for (int i = 0; i < count; ++i) {
            Agent(cell);
        }
        Frames(1);
        // An open cell weighs 1 and each agent adds 1, up to 5: three agents make 4, and six would
        // make 7 but are held at 5. The first three stay for the second round, which gives nine in
        // the end.
        EXPECT_EQ(field->WeightMap()[static_cast<size_t>(Index(cell))], std::min(1 + count, 5));
    }
    // Nine agents on a buffer made for two: every one was counted and every one was steered.
    EXPECT_EQ(field->Agents().size(), 9u);
    for (FlowFieldAgent* agent : field->Agents()) {
        EXPECT_NE(agent->TargetDirection(), Vec3(0));
    }
}

TEST_F(FlowFieldTest, ABakeKeepsTheDestinationItWasScheduledWith) {
    // Built without MakeField, which would set to zero the scan time and refresh rate that this
    // test depends on.
    base = &AddAuthored<PlayerBase>(TestScene().CreateObject("Base"), "{size: [10, 10]}");
    field = &AddAuthored<FlowFieldPathfinder>(TestScene().CreateObject("Field"), "{size: [10, 10], tileSize: 2}");
    Frames(1);  // the first bake starts at once and is applied 0.1 s later
    ASSERT_TRUE(field->IsScanning());
    field->SetDestination({9, 9});
    Seconds(0.1f);
    ASSERT_FALSE(field->IsScanning());
    // The destination moved while the bake was under way, yet the result still belongs to (0, 0).
    // Only the following bake leads to (9, 9), from which (0, 0) is 9 + 9 = 18 steps away.
    EXPECT_EQ(Cost({0, 0}), 0);

    Seconds(0.25f);  // the next bake starts a quarter of a second after the last was applied
    ASSERT_TRUE(field->IsScanning());
    Seconds(0.1f);
    EXPECT_EQ(Cost({9, 9}), 0);
    EXPECT_EQ(Cost({0, 0}), 18);
}

TEST_F(FlowFieldTest, AnAgentTurnsTowardItsTargetAtItsReactionRateUnlessBusy) {
    MakeField({10, 10});
    test::TestUnit& unit = SpawnUnit();
    FlowFieldAgent& agent = AddAuthored<FlowFieldAgent>(unit.GetSceneObject(), "{reactionForce: 0.1}");
    // The y of 0.5 is read as the sign to attack and is left out of the direction itself.
    agent.SetTargetDirection({1, 0.5f, 0});
    EXPECT_TRUE(agent.ShouldAttack());
    EXPECT_EQ(agent.TargetDirection(), Vec3(1, 0, 0));

    // Keep the field from handing out its own flow while this runs.
    field->SetEnabled(false);
    Seconds(5);
    // The heading closes in on its target by reactionForce a second: 0.1 * 5 = 0.5.
    EXPECT_NEAR(agent.CurrentDirection().x, 0.5f, 0.01f);
    unit.SetBusy(100);
    Seconds(2);
    // Two more seconds would have brought the heading to 0.7, so staying at 0.5 shows that a busy
    // unit does not turn.
    EXPECT_NEAR(agent.CurrentDirection().x, 0.5f, 0.01f);
    unit.SetBusy(0);
    // Six seconds are worth 0.6, which on top of 0.5 would pass 1. The heading has to stop exactly
    // at the target.
    Seconds(6);
    EXPECT_EQ(agent.CurrentDirection(), Vec3(1, 0, 0));
    EXPECT_TRUE(agent.ShouldAttack());
}

TEST_F(FlowFieldTest, AnAgentLeavesTheFieldWhenItGoes) {
    MakeField({10, 10});
    FlowFieldAgent& agent = Agent({1, 1});
    // The agent is listed as soon as its component is added, before a frame has run.
    ASSERT_EQ(field->Agents().size(), 1u);
    DestroyImmediate(agent.GetSceneObject());
    Frames(1);
    EXPECT_TRUE(field->Agents().empty());
}

}  // namespace
}  // namespace rotfang
