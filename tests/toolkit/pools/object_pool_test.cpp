/*
 * Exercises the object pool through a component that counts its own callbacks, so a test can see
 * what the pool did to a copy and in what order. A pool is looked up by its template: the first
 * request makes it, with a container object that holds the idle copies, and later requests get the
 * same pool until it is cleaned. Get hands a copy out and Recycle on the copy sends it back, at
 * once or after a delay. The fixture writes the templates to a temporary folder, and tests advance
 * frames or seconds where filling, delays or destruction need time.
 */
#include "toolkit/pools/object_pool.hpp"

#include "engine/scene/component_types.hpp"
#include "engine/scene/content_system.hpp"
#include "tests/support/engine_fixture.hpp"
#include "tests/support/temp_folder.hpp"
#include "toolkit/pools/pool_types.hpp"

#include <gmock/gmock.h>

#include <fstream>

namespace rotfang {
namespace {

/// A pooled effect that counts what the pool does to it.
class Shell : public PoolableBehaviour<Shell> {
public:
    // Ties the YAML key to the field, which is how the template's damage of 3 reaches a copy.
    static void Describe(Fields<Shell>& fields) { fields.Add("damage", &Shell::damage); }

    void OnEnable() override { enables++; }
    void OnGet() override {
        gets++;
        // Records whether the object was already active when the pool called; the field starts as
        // true, so a false can only come from here.
        activeAtGet = GetSceneObject().ActiveSelf();
    }
    void ResetObject() override {
        resets++;
        // Sets the class default, not the template's 3, so a reset copy can be told from a newly
        // made one.
        damage = 1;
    }

    float damage = 1;
    int enables = 0;
    int gets = 0;
    int resets = 0;
    bool activeAtGet = true;
};

// Has no end of its own, so if it is no longer running, something stopped it.
Routine Forever() {
    while (true) {
        co_yield NextFrame{};
    }
}

class ObjectPoolTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        const auto file = folder.Path() / "Fx" / "Shell.yaml";
        // The folder has to exist first, since opening a file stream does not create it. Each
        // unnamed stream below closes at the end of its statement, so the text is on disk before
        // anything loads it.
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << "components:\n  Shell: {damage: 3}\n";
        std::ofstream(folder.Path() / "Fx" / "Puff.yaml") << "components:\n  SimplePoolableObject: {}\n";
        content = &App().AddSystem<ContentSystem>(folder.Path());
        // The component names used in the YAML files must be registered before a template that
        // mentions them is loaded.
        RegisterComponent<Shell>(content->Types(), "Shell");
        RegisterPoolTypes(content->Types());
    }

    rotfang::Template& ShellTemplate() { return content->Load<rotfang::Template>("Fx/Shell"); }

    // Because the template is the same each time, a second call in a test returns the existing
    // pool and its startingCount has no effect, unless that pool was cleaned in between.
    std::shared_ptr<ObjectPool<Shell>> MakePool(int startingCount = 0) {
        return ObjectPool<Shell>::GetOrCreatePool(ShellTemplate(), startingCount);
    }

    TempFolder folder;
    ContentSystem* content = nullptr;
};

TEST_F(ObjectPoolTest, APoolFillsItselfOneCopyAFrameFromTheFirstAtOnce) {
    auto pool = MakePool(20);
    ASSERT_NE(pool, nullptr);
    // One copy exists straight away and each frame adds another: 1 + 5 gives 6 after five frames,
    // and the fill stops at 20 however many frames follow.
    EXPECT_EQ(pool->IdleCount(), 1);
    Frames(5);
    EXPECT_EQ(pool->IdleCount(), 6);
    Frames(30);
    EXPECT_EQ(pool->IdleCount(), 20);
    EXPECT_EQ(pool->InstanceCount(), 20);

    SceneObject& container = pool->Container()->GetSceneObject();
    EXPECT_EQ(container.Name(), ShellTemplate().Prototype(content->Assets()).Name() + " object pool");
    EXPECT_EQ(container.GetScene(), &TestScene());
    EXPECT_EQ(container.ChildCount(), 20u);
    EXPECT_FALSE(container.Child(0)->ActiveSelf());
}

TEST_F(ObjectPoolTest, CopiesTakenDuringTheFillAreMadeUpFor) {
    auto pool = MakePool(3);
    Shell* taken = pool->Get();
    ASSERT_NE(taken, nullptr);
    Frames(5);
    // The fill aims at idle copies, not at copies made. The first one is taken, so three more are
    // made, which leaves 3 idle and 4 in total.
    EXPECT_EQ(pool->IdleCount(), 3);
    EXPECT_EQ(pool->InstanceCount(), 4);
}

TEST_F(ObjectPoolTest, PoolParametersAreCheckedOnlyWhenAPoolIsMade) {
    struct Case {
        int startingCount;
        int maxCount;
        bool valid;
    };
    // A maximum of 0 means no limit, a negative one is refused, and a starting count may equal the
    // maximum but not exceed it.
    for (const Case& c : {Case{5, 3, false}, Case{5, -1, false}, Case{5, 0, true}, Case{5, 5, true}}) {
        SCOPED_TRACE(fmt::format("{} of at most {}", c.startingCount, c.maxCount));
        // A new original for each case, as an existing pool would be returned without its
        // parameters being checked.
        SceneObject& original = TestScene().CreateObject("Original");
        Shell& shell = AddAuthored<Shell>(original, "{}");
        auto pool = ObjectPool<Shell>::GetOrCreatePool(shell, c.startingCount, c.maxCount);
        EXPECT_EQ(pool != nullptr, c.valid);
        if (!c.valid) {
            log.ExpectError("Invalid pool parameters.");
        }
    }

    auto first = MakePool(2);
    // A maximum of -1 would be refused for a new pool. Here the existing one comes back unchanged,
    // and its idle count stays at 2 rather than growing to 7.
    auto again = ObjectPool<Shell>::GetOrCreatePool(ShellTemplate(), 7, -1, true);
    EXPECT_EQ(again, first);
    Frames(10);
    EXPECT_EQ(first->IdleCount(), 2);
}

TEST_F(ObjectPoolTest, TheLastCopyReturnedIsTheFirstHandedOutAgain) {
    auto pool = MakePool();
    Shell* a = pool->Get();
    Shell* b = pool->Get();
    Shell* c = pool->Get();
    EXPECT_EQ(pool->InstanceCount(), 3);
    EXPECT_EQ(pool->UsedInstanceCount(), 3);
    EXPECT_FLOAT_EQ(a->damage, 3);
    EXPECT_TRUE(a->GetSceneObject().ActiveSelf());
    // OnGet runs before the copy is activated, so a component can prepare itself there before
    // OnEnable.
    EXPECT_FALSE(a->activeAtGet);
    EXPECT_EQ(a->OwnerPool(), pool);

    b->damage = 10;
    a->Recycle();
    c->Recycle();
    b->Recycle();
    EXPECT_EQ(pool->UsedInstanceCount(), 0);
    EXPECT_FALSE(b->GetSceneObject().ActiveSelf());
    EXPECT_FLOAT_EQ(b->damage, 1);
    // The returns came in the order a, c, b, so b is on top.
    EXPECT_EQ(pool->Get(), b);
    EXPECT_EQ(pool->InstanceCount(), 3);
    EXPECT_EQ(b->gets, 2);
    EXPECT_EQ(b->enables, 3);  // a copy wakes once as it is made, active like its template
}

TEST_F(ObjectPoolTest, ASecondReturnOfTheSameCopyIsIgnoredByThePool) {
    auto pool = MakePool();
    Shell* shell = pool->Get();
    // A second copy stays out so that a double return, if counted, would show as 0 used instead of
    // 1.
    pool->Get();
    shell->Recycle();
    shell->Recycle();
    EXPECT_EQ(pool->IdleCount(), 1);
    EXPECT_EQ(pool->UsedInstanceCount(), 1);
    // ResetObject runs on each Recycle call, even when the pool then ignores the return, so it
    // must bear being repeated.
    EXPECT_EQ(shell->resets, 2);
}

TEST_F(ObjectPoolTest, AReturnStopsTheCopysRoutinesAndTakesItBackUnderTheContainer) {
    auto pool = MakePool();
    Shell* shell = pool->Get();
    // Moved out of the container first, so that finding it there afterwards is the work of the
    // return.
    shell->GetSceneObject().SetParent(nullptr);
    shell->GetTransform().SetPosition({4, 0, 0});
    const RoutineId id = shell->StartRoutine(Forever());
    shell->Recycle();
    EXPECT_FALSE(App().Routines().IsRunning(id));
    EXPECT_EQ(shell->GetSceneObject().Parent(), &pool->Container()->GetSceneObject());
}

TEST_F(ObjectPoolTest, ADelayedReturnWaitsUnlessThereIsNothingToWaitFor) {
    auto pool = MakePool();
    Shell* later = pool->Get();
    later->Recycle(0.5f);
    EXPECT_TRUE(later->IsRecycling());
    // 0.4 seconds is short of the delay of 0.5; the further 0.2 goes past it.
    Seconds(0.4f);
    EXPECT_TRUE(later->GetSceneObject().ActiveSelf());
    Seconds(0.2f);
    EXPECT_FALSE(later->GetSceneObject().ActiveSelf());
    EXPECT_FALSE(later->IsRecycling());
    EXPECT_EQ(pool->UsedInstanceCount(), 0);

    Shell* now = pool->Get();
    now->Recycle(0);
    EXPECT_EQ(pool->UsedInstanceCount(), 0);

    Shell* inactive = pool->Get();
    inactive->GetSceneObject().SetActive(false);
    // An inactive copy goes back at once, whatever the delay.
    inactive->Recycle(5);
    EXPECT_EQ(pool->UsedInstanceCount(), 0);
}

TEST_F(ObjectPoolTest, APendingDelayedReturnDoesNotTakeTheCopyFromItsNextUser) {
    auto pool = MakePool();
    Shell* shell = pool->Get();
    shell->Recycle(0.5f);
    // The immediate return cancels the one still waiting. Otherwise the old timer would run out at
    // 0.5 seconds, while the next user, who gets the copy at 0.2, still holds it.
    shell->Recycle();
    EXPECT_FALSE(shell->IsRecycling());
    Seconds(0.2f);
    ASSERT_EQ(pool->Get(), shell);
    Seconds(1);
    EXPECT_TRUE(shell->GetSceneObject().ActiveSelf());
    EXPECT_EQ(pool->UsedInstanceCount(), 1);
    // A single reset shows that the delayed return never ran.
    EXPECT_EQ(shell->resets, 1);
}

TEST_F(ObjectPoolTest, ACleanedPoolLeavesTheRegistryAtOnce) {
    auto pool = MakePool(2);
    Shell* out = pool->Get();
    pool->Clean();
    EXPECT_TRUE(pool->IsCleaned());
    // A cleaned pool stays usable as an object but hands out nothing, so whoever keeps a pointer
    // to it must expect null.
    EXPECT_EQ(pool->Get(), nullptr);
    EXPECT_EQ(pool->Container(), nullptr);

    auto fresh = MakePool();
    ASSERT_NE(fresh, pool);
    Shell* made = fresh->Get();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->OwnerPool(), fresh);

    // The copy belongs to the cleaned pool. It is switched off but does not join the new pool,
    // although both share a template.
    out->Recycle();
    EXPECT_FALSE(out->GetSceneObject().ActiveSelf());
    EXPECT_EQ(fresh->IdleCount(), 0);
    Frames(1);
}

TEST_F(ObjectPoolTest, WhenTheContainerGoesThePoolIsCleanedAndANewOneIsMadeOnRequest) {
    auto pool = MakePool(2);
    Frames(1);
    Shell* out = pool->Get();
    // Detached and kept across scene loads so that it outlives the container, whose children go
    // with it.
    out->GetSceneObject().SetParent(nullptr);
    App().Scenes().DontDestroyOnLoad(out->GetSceneObject());

    Destroy(pool->Container()->GetSceneObject());
    // Destroy takes effect as the frame passes, and the pool is found cleaned after that.
    Frames(1);
    EXPECT_TRUE(pool->IsCleaned());

    auto fresh = MakePool();
    EXPECT_NE(fresh, pool);
    EXPECT_NE(fresh->Get(), nullptr);
    EXPECT_EQ(fresh->InstanceCount(), 1);

    out->Recycle();
    EXPECT_FALSE(out->GetSceneObject().ActiveSelf());
    // With its container gone there is nothing to go back under, so the copy stays a root object.
    EXPECT_EQ(out->GetSceneObject().Parent(), nullptr);
}

TEST_F(ObjectPoolTest, TheLastOwnerToLeaveCleansThePool) {
    int bullets = 0;
    int effects = 0;
    auto pool = ObjectPool<Shell>::GetOrCreatePool(ShellTemplate(), 0, 0, false, &bullets);
    // The pool already exists, so this call just adds a second owner. An owner is known by its
    // address; the values of the two ints play no part.
    ObjectPool<Shell>::GetOrCreatePool(ShellTemplate(), 0, 0, false, &effects);
    pool->RemoveOwner(&bullets);
    EXPECT_FALSE(pool->IsCleaned());
    pool->RemoveOwner(&effects);
    EXPECT_TRUE(pool->IsCleaned());
}

TEST_F(ObjectPoolTest, ACopyDestroyedBehindThePoolsBackIsReported) {
    auto pool = MakePool(1);
    SceneObject& idle = *pool->Container()->GetSceneObject().Child(0);
    DestroyImmediate(idle);
    // The destroyed copy is still listed as idle, so this call comes upon it, logs an error and
    // gives null. The entry is used up by that, and the next call gets a working copy.
    EXPECT_EQ(pool->Get(), nullptr);
    log.ExpectError("Tried to Get instace for pooled object, but it doesn't exist, container name: ");
    EXPECT_NE(pool->Get(), nullptr);
}

TEST_F(ObjectPoolTest, AComponentNoPoolMadeIsDestroyedOnReturn) {
    SceneObject& loose = TestScene().CreateObject("Loose");
    // A Ref turns empty once its object is destroyed, where a plain pointer could not be tested
    // afterwards.
    const Ref<SceneObject> looseRef = &loose;
    Shell& shell = AddAuthored<Shell>(loose, "{}");
    shell.Recycle();
    EXPECT_TRUE(std::ranges::any_of(log.Entries(), [](const LogEntry& entry) {
        return entry.level == LogLevel::Warning && entry.text == "No owner pool found, destroying instead";
    }));
    // The object is destroyed as the frame passes, not inside Recycle.
    Frames(1);
    EXPECT_FALSE(looseRef);
}

TEST_F(ObjectPoolTest, ALiveObjectCanBeTheTemplate) {
    SceneObject& original = TestScene().CreateObject("Crate");
    original.GetTransform().SetPosition({5, 0, 2});
    Shell& shell = AddAuthored<Shell>(original, "{damage: 8}");
    auto pool = ObjectPool<Shell>::GetOrCreatePool(shell, 1);
    Shell* copy = pool->Get();
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, &shell);
    EXPECT_FLOAT_EQ(copy->damage, 8);
    // Copies take over the original's position as well as its field values, so they start where it
    // stands.
    EXPECT_EQ(copy->GetTransform().Position(), (Vec3{5, 0, 2}));
    EXPECT_EQ(pool->Template(), &shell);
}

TEST_F(ObjectPoolTest, APlainPooledObjectGoesBackAfterItsDelayAndIsHandedOutAgain) {
    auto pool = ObjectPool<SimplePoolableObject>::GetOrCreatePool(content->Load<rotfang::Template>("Fx/Puff"), 0);
    ASSERT_NE(pool, nullptr);
    SimplePoolableObject* puff = pool->Get();
    ASSERT_NE(puff, nullptr);
    puff->Recycle(0.5f);
    Seconds(0.6f);
    EXPECT_FALSE(puff->GetSceneObject().ActiveSelf());
    EXPECT_EQ(pool->UsedInstanceCount(), 0);
    // The pool has no other copy idle, so getting the same one back shows that the delayed return
    // put it up for reuse.
    EXPECT_EQ(pool->Get(), puff);
}

}  // namespace
}  // namespace rotfang
