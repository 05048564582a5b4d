/*
 * Tests how a singleton component claims, finds and gives up its stored instance. Instance
 * searches the loaded scenes of the build list when nothing is stored, while UnsafeInstance just
 * reports what is stored. An active component registers itself on creation; an inactive one has to
 * be found by the search, which also initialises it. Destruction, quitting, and a change of active
 * scene after the object has left the build's scenes each empty the slot.
 */
#include "toolkit/core/mono_singleton.hpp"
#include "engine/scene/lifecycle.hpp"
#include "engine/scene/scene_object.hpp"
#include "tests/support/engine_fixture.hpp"

#include <functional>
#include <string>
#include <vector>

namespace rotfang {
namespace {

// Counts initialisations and can write its destruction into a journal, so tests see both how often
// and in what order the hooks run.
class Manager final : public MonoSingleton<Manager> {
public:
    // Takes over the base's described fields, which is how authored text can set dontDestroyOnLoad
    // on a Manager.
    static void Describe(Fields<Manager>& fields) { fields.Inherit<MonoSingleton<Manager>>(); }

    int inits = 0;
    // Null unless a test sets it, and the hook checks for that. The vector is not owned and must
    // still exist when the manager is destroyed.
    std::vector<std::string>* journal = nullptr;

protected:
    void InternalInit() override { ++inits; }
    void InternalOnDestroy() override {
        if (journal != nullptr) {
            journal->push_back("InternalOnDestroy");
        }
    }
};

/// Scenes of a small build: 0 holds nothing, 1 and 2 each hold what the test asks for.
class MonoSingletonTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Reads fill when a scene is loaded and not when the list is set, so a test can assign its
        // filler after SetUp. An empty std::function would throw if called, hence the check.
        App().Scenes().SetBuildList({"Boot", "Menu", "Chest"}, [this](int index, Scene& scene) {
            if (fill[index]) {
                fill[index](scene);
            }
        });
    }

    // Additive by default, so scenes loaded earlier stay open; a test that wants them replaced
    // passes Single.
    Scene& Load(int index, LoadSceneMode mode = LoadSceneMode::Additive) {
        return App().Scenes().LoadSceneNow(index, mode);
    }

    static Manager& AddManager(Scene& scene) { return scene.CreateObject("Manager").AddComponent<Manager>(); }

    // Indexed by build index, one slot for each of the three scenes.
    std::function<void(Scene&)> fill[3];
};

TEST_F(MonoSingletonTest, TheFirstInstanceKeepsTheRoleAndASecondLosesOnlyItsComponent) {
    Scene& menu = Load(1);
    Manager& first = AddManager(menu);
    SceneObject& secondObject = menu.CreateObject("Second");
    secondObject.AddComponent<Manager>();
    Frames(1);

    EXPECT_EQ(Manager::Instance(), &first);
    EXPECT_EQ(first.inits, 1);
    // The duplicate's object survives and only the component is gone, so other components on it
    // would not be lost.
    EXPECT_FALSE(secondObject.IsDestroyed());
    EXPECT_EQ(secondObject.GetComponent<Manager>(), nullptr);
    log.ExpectError("Another instance of Manager already exist! Destroying self...");
}

TEST_F(MonoSingletonTest, AnInactiveManagerIsFoundByItsSceneAndInitialisedOnce) {
    Manager* found = nullptr;
    fill[1] = [&found](Scene& scene) {
        SceneObject& object = scene.CreateObject("Manager");
        // Switched off before the component is added, so that its creation handler does not run
        // and nothing is stored yet.
        object.SetActive(false);
        found = &object.AddComponent<Manager>();
    };
    Load(1);
    EXPECT_EQ(Manager::UnsafeInstance(), nullptr);

    // The first call searches, stores and initialises; the second returns the stored one, so inits
    // stays at 1.
    EXPECT_EQ(Manager::Instance(), found);
    EXPECT_EQ(Manager::Instance(), found);
    EXPECT_EQ(found->inits, 1);

    // Activated later, its creation handler finds itself stored and does not initialise again.
    found->GetSceneObject().SetActive(true);
    EXPECT_EQ(found->inits, 1);
}

TEST_F(MonoSingletonTest, ManagersInScenesWithoutABuildIndexAreNeverSearchedFor) {
    SceneObject& object = TestScene().CreateObject("Manager");
    // Being inactive, the manager can't register itself, which leaves the search as the only way
    // to find it. Its scene is not in the build list, so the result is null.
    object.SetActive(false);
    object.AddComponent<Manager>();

    EXPECT_EQ(Manager::Instance(), nullptr);
}

TEST_F(MonoSingletonTest, ADestroyedSingletonIsSearchedForAgain) {
    Manager& manager = AddManager(Load(1));
    std::vector<std::string> journal;
    manager.journal = &journal;
    manager.Destroyed.Add([&journal](QuillBehaviour&) { journal.push_back("Destroyed"); });

    DestroyImmediate(manager);

    // The internal hook runs before the public event. By then the destroyed manager is no longer
    // stored, and a new search finds no other.
    EXPECT_EQ(journal, (std::vector<std::string>{"InternalOnDestroy", "Destroyed"}));
    EXPECT_EQ(Manager::UnsafeInstance(), nullptr);
    EXPECT_EQ(Manager::Instance(), nullptr);
}

TEST_F(MonoSingletonTest, DestroyingARejectedDuplicateLeavesTheStoredInstanceAlone) {
    Scene& menu = Load(1);
    Manager& first = AddManager(menu);
    Manager& second = menu.CreateObject("Second").AddComponent<Manager>();
    log.ExpectError("Another instance of Manager");
    Frames(1);
    (void)second;

    // The duplicate is gone after the frame, and its destruction must not clear a slot that
    // belongs to the first instance.
    EXPECT_EQ(Manager::UnsafeInstance(), &first);
    EXPECT_TRUE(first.IsInitialized());
}

TEST_F(MonoSingletonTest, AKeptSingletonSurvivesASingleLoadAndStaysStored) {
    Scene& menu = Load(1);
    Manager& manager = AddAuthored<Manager>(menu.CreateObject("Manager"), "{dontDestroyOnLoad: true}");
    Frames(1);

    // Single mode unloads the menu the manager was created in; it stays stored and is not
    // initialised a second time.
    Load(2, LoadSceneMode::Single);
    Frames(1);

    EXPECT_FALSE(manager.IsDestroyed());
    EXPECT_EQ(Manager::UnsafeInstance(), &manager);
    EXPECT_EQ(manager.inits, 1);
}

TEST_F(MonoSingletonTest, TheStoredInstanceFollowsWhetherItsSceneIsStillLoaded) {
    Scene& menu = Load(1);
    Manager& manager = AddManager(menu);
    Frames(1);  // it listens to scene changes from the end of its first frame

    Scene& chest = Load(2);
    App().Scenes().SetActiveScene(chest);
    // The menu is no longer active but is still loaded, and that is enough to keep the instance.
    EXPECT_EQ(Manager::UnsafeInstance(), &manager);

    // Moved out of every loaded scene's build, it is forgotten when the active scene next changes.
    App().Scenes().DontDestroyOnLoad(manager.GetSceneObject());
    App().Scenes().SetActiveScene(menu);
    EXPECT_EQ(Manager::UnsafeInstance(), nullptr);
}

TEST_F(MonoSingletonTest, QuittingEmptiesTheStoredInstance) {
    AddManager(Load(1));
    // Without a stored instance to begin with, the null after quitting would prove nothing.
    ASSERT_NE(Manager::UnsafeInstance(), nullptr);

    App().Quit();

    EXPECT_EQ(Manager::UnsafeInstance(), nullptr);
}

}  // namespace
}  // namespace rotfang
