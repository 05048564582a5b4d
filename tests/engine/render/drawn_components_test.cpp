/*
 * Checks the lists of components to draw that a scope gathers from the scene. Objects are built in
 * a known order, a scope is opened, and the lists are compared by address and order. A scope works
 * from what it found on opening, so changes to the scene are made between scopes.
 */
#include "engine/render/drawn_components.hpp"

#include "engine/render/camera.hpp"
#include "engine/render/light.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/scene/lifecycle.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_object.hpp"
#include "tests/support/engine_fixture.hpp"

#include <gmock/gmock.h>

namespace rotfang {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class DrawnComponentsTest : public test::EngineTest {
protected:
    SceneObject& Make(const std::string& name, SceneObject* parent = nullptr) {
        SceneObject& object = TestScene().CreateObject(name);
        if (parent != nullptr) {
            object.SetParent(parent);
        }
        return object;
    }
};

TEST_F(DrawnComponentsTest, AScopeHoldsEachKindActiveAndEnabledInTheSceneOrder) {
    Light& first = Make("First").AddComponent<Light>();
    SceneObject& off = Make("Off");
    // Its own object is active, but the parent is switched off below, which must hide it as well.
    Make("Under Off", &off).AddComponent<Light>();
    off.SetActive(false);
    SceneObject& holder = Make("Holder");
    // Disabling a component affects that component alone, so the light on the child object is
    // still found.
    holder.AddComponent<Light>().SetEnabled(false);
    Light& nested = Make("Nested", &holder).AddComponent<Light>();
    SceneObject& both = Make("Both");
    Camera& camera = both.AddComponent<Camera>();
    // Sits beside a camera on one object, and each must land in the list of its own kind.
    Light& beside = both.AddComponent<Light>();
    Light& gone = Make("Gone").AddComponent<Light>();
    DestroyImmediate(gone);

    const DrawnComponents::Scope drawn;
    EXPECT_THAT(drawn.Of<Light>(), ElementsAre(&first, &nested, &beside));
    EXPECT_THAT(drawn.Of<Camera>(), ElementsAre(&camera));
    EXPECT_THAT(drawn.Of<MeshRenderer>(), IsEmpty());
}

TEST_F(DrawnComponentsTest, NestedScopesShareTheOutermostsFindAndTheNextFrameSeesWhatChanged) {
    Light& kept = Make("Kept").AddComponent<Light>();
    SceneObject& switched = Make("Switched");
    Light& lamp = switched.AddComponent<Light>();
    {
        const DrawnComponents::Scope outer;
        const DrawnComponents::Scope inner;
        // Compares addresses, not contents: the inner scope must hand out the very same list
        // instead of searching again.
        EXPECT_EQ(&outer.Of<Light>(), &inner.Of<Light>());
        EXPECT_THAT(inner.Of<Light>(), ElementsAre(&kept, &lamp));
    }
    // Both scopes have closed by now, so the next one has to search anew, dropping the lamp and
    // finding the added light.
    switched.SetActive(false);
    Light& added = Make("Added").AddComponent<Light>();
    const DrawnComponents::Scope next;
    EXPECT_THAT(next.Of<Light>(), ElementsAre(&kept, &added));
}

}  // namespace
}  // namespace rotfang
