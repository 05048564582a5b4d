/*
 * Checks what canvases turn into when drawn and pressed, and how a label is set up from text. The
 * first test mixes two screen canvases with one in the world, then reads the draw list's commands
 * and vertices by position, so it depends on the order in which they are drawn. The second reads a
 * label's fields from YAML and expects a misspelt key to throw.
 */
#include "engine/ui/label.hpp"
#include "engine/ui/ui_types.hpp"
#include "tests/engine/ui/ui_fixture.hpp"

namespace rotfang {
namespace {

class CanvasTest : public test::UiTest {};

TEST_F(CanvasTest, CanvasesDrawWorldFirstThenByOrderAndWorldRunsCarryTheirTransform) {
    SceneObject& overlay = TestScene().CreateObject("Overlay");
    overlay.AddComponent<Canvas>().SetSortOrder(10);
    // Added before Back, so only the sort order can put it on top.
    Box(overlay, "Cover", {270, 480}, {540, 960}).GetComponent<Image>()->SetColor({0, 0, 1, 1});
    Box(*canvasObject, "Back", {270, 480}, {100, 100}).GetComponent<Image>()->SetColor({1, 0, 0, 1});
    SceneObject& bars = TestScene().CreateObject("Bars");
    auto& world = bars.AddComponent<Canvas>();
    world.SetMode(CanvasMode::World);
    // The canvas is 100 by 20 units, and the scale of a hundredth makes that 1 by 0.2 in the
    // world.
    world.SetWorldSize({100, 20});
    bars.GetTransform().SetLocalPosition({3, 1, 2});
    bars.GetTransform().SetLocalScale(Vec3(0.01f));
    Element(bars, "Fill", {0, 0}, {1, 1}).AddComponent<Image>().SetColor({0, 1, 0, 1});

    const UiDrawList& list = ui->BuildDrawList();
    // An assertion, because the lines below index into the list.
    ASSERT_EQ(list.Commands().size(), 2u);  // the two screen canvases share one run
    EXPECT_EQ(list.Commands()[0].space, UiSpace::World);
    // A box has four vertices: 0 to 3 are the world bar, 4 to 7 Back and 8 to 11 Cover. Vertex 2
    // is the bar's far corner at 100, 20, so its height comes to 1 + 20 * 0.01 = 1.2.
    const Vec4 corner = list.Commands()[0].canvasToWorld * Vec4(list.Vertices()[2].position, 0, 1);
    EXPECT_NEAR(corner.x, 4, 1e-4f);  // 100 units at a hundredth, from x 3
    EXPECT_NEAR(corner.y, 1.2f, 1e-4f);
    EXPECT_EQ(list.Vertices()[4].color, Vec4(1, 0, 0, 1));  // the sort-order-0 canvas
    EXPECT_EQ(list.Vertices()[8].color, Vec4(0, 0, 1, 1));  // the overlay on top

    // The overlay also takes the presses first; world canvases take none.
    const std::vector<UiHit> hits = ui->Raycast({270, 480});
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].object->GetScene(), &TestScene());
    EXPECT_EQ(hits[0].canvas, overlay.GetComponent<Canvas>());
}

TEST_F(CanvasTest, ScreensAreReadFromAuthoredText) {
    RegisterUiTypes(types);
    // Spans the canvas's full width along the top edge, 80 high with its centre 40 below the edge.
    SceneObject& title = Element(*canvasObject, "Title", {0, 1}, {1, 1}, {0, -40}, {0, 80});
    auto& label = AddAuthored<Label>(
        title,
        "{text: 'Room cleared!', fontSize: 40, outlineWidth: 4, shrinkToFit: true, minSize: 20, maxSize: 40, "
        "color: '#FFF4DC', align: Center}");
    EXPECT_EQ(label.Text(), "Room cleared!");
    EXPECT_EQ(label.GetColor(), Color::FromHex("#FFF4DC"));
    ui->BuildDrawList();
    // The size that fits is known only after the list is built, and shrinking must stop at
    // minSize.
    EXPECT_GE(label.ShownSize(), 20);
    EXPECT_THROW(AddAuthored<Label>(title, "{fontSize: 40, outlinWidth: 4}"), std::exception);
}

}  // namespace
}  // namespace rotfang
