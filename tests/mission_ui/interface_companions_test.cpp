/*
 * Checks two small interface components on objects instantiated from YAML templates that each test
 * writes for itself. The first test changes the camera's field of view, then its presence, and
 * reads the scale the ring takes. The second sends a text through the chat singleton and reads the
 * label back.
 */
#include "app/game_content.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/template.hpp"
#include "engine/scene/transform.hpp"
#include "engine/ui/label.hpp"
#include "mission_ui/interface/chat_canvas.hpp"
#include "mission_ui/interface/scale_by_target_camera_fov.hpp"
#include "tests/support/content_fixture.hpp"

#include <gtest/gtest.h>

namespace rotfang {
namespace {

class InterfaceCompanionsTest : public test::ContentTest {
protected:
    void RegisterTypes(TypeRegistry& types) override { RegisterGameTypes(types); }
    SceneObject& Make(const std::string& path) {
        return Content().Load<Template>(path).Instantiate(Content().Assets(), {.scene = &TestScene()});
    }
};

TEST_F(InterfaceCompanionsTest, WorldSpaceInterfaceKeepsItsApparentSizeUnderAnotherFieldOfView) {
    Write("Ring", "scale: [2, 2, 2]\ncomponents: {ScaleByTargetCameraFov: {targetFov: 24}}\n");
    Camera& camera = TestScene().CreateObject("Eye").AddComponent<Camera>();
    // The view is set before the ring is made, because the scale is read straight after with no
    // frame played: 2 x 24 / 48 = 1.
    camera.SetFieldOfView(48);
    SceneObject& ring = Make("Ring");
    EXPECT_EQ(ring.GetTransform().LocalScale(), Vec3(1)) << "half the size for twice the view";

    camera.SetFieldOfView(12);
    // The new view is picked up when the ring is activated again. From the authored 2 it gives 2 x
    // 24 / 12 = 4, while starting from the current 1 would give 2.
    ring.SetActive(false);
    ring.SetActive(true);
    EXPECT_EQ(ring.GetTransform().LocalScale(), Vec3(4)) << "from the size it was made at, each time it shows";

    camera.GetSceneObject().SetActive(false);
    ring.SetActive(false);
    ring.SetActive(true);
    EXPECT_EQ(ring.GetTransform().LocalScale(), Vec3(4)) << "left alone without a camera";
}

TEST_F(InterfaceCompanionsTest, TheChatLabelShowsNothing) {
    Write("Chat", R"(
components: {RectTransform: {}, ChatCanvas: {chatText: Text}}
children:
  Text: {components: {RectTransform: {}, Label: {text: ""}}}
)");
    SceneObject& chat = Make("Chat");
    ASSERT_EQ(ChatCanvas::Instance(), chat.GetComponent<ChatCanvas>());
    ChatCanvas::Instance()->Display("Over here!");
    EXPECT_EQ(chat.Find("Text")->GetComponent<Label>()->Text(), "");
}

}  // namespace
}  // namespace rotfang
