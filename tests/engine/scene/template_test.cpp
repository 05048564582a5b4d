/*
 * Writes small YAML files, instantiates or checks them, and looks at the objects or messages that
 * result. The component types here describe their fields and methods by name, and RegisterTypes
 * makes those types known to the reader, so the keys in the YAML are matched against these
 * strings. The first tests follow references and wired calls into separate copies, through bases
 * and across a scene. The last two feed in faulty files and expect one message per fault, naming
 * the file, line and column.
 */
#include "engine/scene/template.hpp"

#include "engine/scene/call_list.hpp"
#include "engine/scene/component_types.hpp"
#include "engine/scene/lifecycle.hpp"
#include "tests/support/content_fixture.hpp"

#include <gmock/gmock.h>

namespace rotfang {
namespace {

using ::testing::HasSubstr;

/// Knows a part of its own object, and another component somewhere.
class Aim : public Component {
public:
    static void Describe(Fields<Aim>& fields) {
        // Leaving out a required field is an error, reported at the component's value: `Aim:
        // {range: 3}` fails at 2:8, the opening brace. Fields given with Add may be missing; range
        // then stays 5.
        fields.Required("muzzle", &Aim::muzzle);
        fields.Add("range", &Aim::range);
        fields.Add("partner", &Aim::partner);
    }

    // Remembers what Awake saw, since by the time a test can look, the reference would be set in
    // either order.
    void Awake() override { muzzleWasSetAtAwake = static_cast<bool>(muzzle); }

    Ref<SceneObject> muzzle;
    Ref<Aim> partner;
    float range = 5;
    bool muzzleWasSetAtAwake = false;
};

/// A panel whose methods buttons call.
class Panel : public Component {
public:
    static void Describe(Fields<Panel>& fields) {
        // These strings are what a file writes after `call:`. SetTitle takes a parameter, so a
        // wired call to it without an argument is a fault.
        fields.Method("Close", &Panel::Close);
        fields.Method("Jam", &Panel::Jam);
        fields.Method("SetTitle", &Panel::SetTitle);
    }

    void Close() { open = false; }
    void Jam() { throw std::runtime_error("the panel is jammed"); }
    void SetTitle(const std::string& text) { title = text; }

    bool open = true;
    std::string title;
};

class Button : public Component {
public:
    static void Describe(Fields<Button>& fields) { fields.Add("onClick", &Button::onClick); }

    CallList onClick;
};

class TemplateTest : public test::ContentTest {
protected:
    // Files name a component by the string given here and not by its class, so a Button is written
    // as Switch in the YAML below.
    void RegisterTypes(TypeRegistry& types) override {
        RegisterComponent<Aim>(types, "Aim");
        RegisterComponent<Panel>(types, "Panel");
        RegisterComponent<Button>(types, "Switch");
    }
};

TEST_F(TemplateTest, ACopyIsWholeBeforeItAwakensAndItsRefsPointIntoIt) {
    Write("Units/Gunner", R"(
components:
  Aim: {muzzle: Model/Gun/Muzzle, range: 7}
children:
  Model:
    children:
      Gun:
        position: [0, 1, 0.5]
        children:
          Muzzle: {position: [0, 0, 1]}
)");
    SceneObject& first = Content().Instantiate("Units/Gunner", {.position = Vec3{10, 0, 0}});
    SceneObject& second = Content().Instantiate("Units/Gunner");
    Aim& aim = *first.GetComponent<Aim>();

    EXPECT_TRUE(aim.muzzleWasSetAtAwake);
    EXPECT_EQ(aim.muzzle.Get(), first.Find("Model/Gun/Muzzle"));
    // The same path in the same file must lead to a different object in each copy.
    EXPECT_NE(aim.muzzle.Get(), second.GetComponent<Aim>()->muzzle.Get());
    EXPECT_FLOAT_EQ(aim.range, 7);
    // The positions add up down the tree: 10, 0, 0 for the root, nothing for Model, 0, 1, 0.5 for
    // Gun and 0, 0, 1 for Muzzle.
    EXPECT_EQ(aim.muzzle->GetTransform().Position(), (Vec3{10, 1, 1.5f}));
}

TEST_F(TemplateTest, ABaseIsChangedFieldByFieldAndTemplatesNest) {
    Write("Units/Gunner", R"(
components:
  Aim: {muzzle: Muzzle, range: 7}
children:
  Muzzle: {}
)");
    // Aim names only range here, so its required muzzle must come from the base, and so must the
    // Muzzle child it points to. Spotter is a whole Gunner of its own inside the Sniper.
    Write("Units/Sniper", R"(
base: Units/Gunner
components:
  Aim: {range: 30}
children:
  Spotter: {base: Units/Gunner, position: [1, 0, 0]}
)");
    SceneObject& sniper = Content().Instantiate("Units/Sniper");
    EXPECT_FLOAT_EQ(sniper.GetComponent<Aim>()->range, 30);
    EXPECT_EQ(sniper.GetComponent<Aim>()->muzzle.Get(), sniper.Find("Muzzle"));
    Aim* spotter = sniper.Find("Spotter")->GetComponent<Aim>();
    ASSERT_NE(spotter, nullptr);
    EXPECT_FLOAT_EQ(spotter->range, 7);
    // A path starts at the object that holds the component, so the nested Aim finds Spotter's
    // Muzzle and not the Sniper's, though both have the same name.
    EXPECT_EQ(spotter->muzzle.Get(), sniper.Find("Spotter/Muzzle"));
}

TEST_F(TemplateTest, ScenesLoadByBuildIndexWithRefsAcrossRoots) {
    Write("Build", "type: BuildList\nscenes: [Scenes/Range]\n");
    // A lone dot is the object itself, and a leading slash starts at the scene's roots. Left names
    // Right, which comes later in the file, so references can be followed only once both objects
    // exist.
    Write("Scenes/Range", R"(
type: Scene
objects:
  Left:
    components:
      Aim: {muzzle: ., partner: /Right}
  Right:
    components:
      Aim: {muzzle: .}
)");
    Content().UseBuildList(App().Scenes());
    Scene& scene = App().Scenes().LoadSceneNow(0);
    Aim* left = scene.Find("Left")->GetComponent<Aim>();
    // The path names an object, but the field is a Ref to Aim, so it ends at that object's Aim
    // component.
    EXPECT_EQ(left->partner.Get(), scene.Find("Right")->GetComponent<Aim>());
    EXPECT_EQ(App().Scenes().ActiveScene(), &scene);
}

TEST_F(TemplateTest, WiredCallsGoToTheCopysOwnTargetsAndAFailingOneStopsNoOther) {
    // Jam stands first on purpose: it throws, and the two calls after it must still run. The path
    // goes up from Ok to the copy's own root and down to its Panel.
    Write("UI/Dialog", R"(
children:
  Panel:
    components: {Panel: {}}
  Ok:
    components:
      Switch:
        onClick:
          - {target: ../Panel, call: Jam}
          - {target: ../Panel, call: SetTitle, argument: Saved}
          - {target: ../Panel, call: Close}
)");
    SceneObject& first = Content().Instantiate("UI/Dialog");
    SceneObject& second = Content().Instantiate("UI/Dialog");

    first.Find("Ok")->GetComponent<Button>()->onClick.Invoke();

    log.ExpectError("the panel is jammed");
    const Panel& clicked = *first.Find("Panel")->GetComponent<Panel>();
    EXPECT_FALSE(clicked.open);
    EXPECT_EQ(clicked.title, "Saved");
    // The second dialog shares the file but not the target, so its panel stays open.
    EXPECT_TRUE(second.Find("Panel")->GetComponent<Panel>()->open);

    Destroy(*first.Find("Panel"));
    // Destroy takes effect at the end of a frame; without this one the target would still be there
    // to call.
    Frames(1);
    first.Find("Ok")->GetComponent<Button>()->onClick.Invoke();  // its target is gone: nothing to call
}

/// A button that makes one call, and the panel it may name.
std::string PanelAndButton(const std::string& call) {
    return fmt::format(
        "components:\n  Switch: {{onClick: [{}]}}\nchildren:\n  Panel: {{components: {{Panel: {{}}}}}}\n", call);
}

TEST_F(TemplateTest, EachFaultOfAFileIsOneErrorWithItsPlace) {
    struct Case {
        std::string text;
        // Only a part of the message, so a case may check just the place or just the suggestion.
        std::string expected;
    };
    // Lines and columns count from 1. In `  Aim: {muzzle: Nowhere}` on the second line, the value
    // starts at column 17, hence 2:17. A case must contain a single fault, as the loop insists on
    // exactly one message.
    for (const Case& c : {
             Case{"components:\n  Aimm: {muzzle: .}\n",
                  "Units/Bad.yaml:2:3: unknown type 'Aimm' for Component; did you mean 'Aim'?"},
             Case{"components:\n  Aim: {muzzle: Nowhere}\n", "Units/Bad.yaml:2:17: dangling reference 'Nowhere'"},
             Case{"components:\n  Aim: {range: 3}\n", "Units/Bad.yaml:2:8"},
             Case{"positon: [0, 0, 0]\n", "did you mean 'position'?"},
             Case{"components:\n  Aim: {muzzle: ., range: far}\n", "Units/Bad.yaml:2:27: Aim.range: expected a number"},
             Case{"base: Units/Bad\n", "leads back to itself"},
             Case{"children: [oops\n", "Units/Bad.yaml:2:1: bad YAML"},
             Case{"components:\n  BehaviourTree:\n    Sequnce: [Wait]\n",
                  "Units/Bad.yaml:3:5: unknown type 'Sequnce' for Task; did you mean 'Sequence'?"},
             Case{"components:\n  BehaviourTree: {Sequence: [Wait: {waitTim: 1}]}\n",
                  "Units/Bad.yaml:2:37: unknown key 'waitTim' in Wait; did you mean 'waitTime'?"},
             Case{"components:\n  BehaviourTree: {Inverter: [Idle, Idle]}\n",
                  "Units/Bad.yaml:2:36: Inverter.children: Inverter takes at most 1 child"},
             Case{"components:\n  BehaviourTree: {Selector: {abortType: LowerPriorty, children: [Idle]}}\n",
                  "did you mean 'LowerPriority'?"},
             Case{"components:\n  BehaviourTree: {variables: {range: {Flot: 4}}, root: Idle}\n",
                  "Units/Bad.yaml:2:39: BehaviourTree.variables: unknown variable type 'Flot'; did you mean 'Float'?"},
             Case{"components:\n  Rigidbody: {mass: heavy}\n",
                  "Units/Bad.yaml:2:21: Rigidbody.mass: expected a number"},
             Case{"components:\n  Rigidbody: {constraints: [FreezePositionQ]}\n", "did you mean 'FreezePositionX'?"},
             Case{"components:\n  CapsuleCollider: {direction: 3}\n",
                  "Units/Bad.yaml:2:32: CapsuleCollider.direction: must be from 0 to 2, found 3"},
             Case{"components:\n  Rigidbody: {mass: -1}\n", "Rigidbody.mass: must be from"},
             Case{"type: Scene\nobjects:\n  Gate:\n    components:\n      BoxCollider: {size: [1, 2]}\n",
                  "Units/Bad.yaml:5:27: BoxCollider.size: expected a sequence of 3 numbers"},
             Case{"type: Scene\nobjects:\n  Dog:\n    components:\n      BehaviourTree: {Sequence: [Wiat]}\n",
                  "Units/Bad.yaml:5:34: unknown type 'Wiat' for Task; did you mean 'Wait'?"},
             Case{PanelAndButton("{target: Panle, call: Close}"),
                  "Units/Bad.yaml:2:31: no object 'Panle'; did you mean 'Panel'?"},
             Case{PanelAndButton("{target: Panel, call: Clse}"),
                  "Units/Bad.yaml:2:44: 'Panel' has no method 'Clse'; did you mean 'Close'?"},
             Case{PanelAndButton("{target: Panel, call: SetTitle}"), "SetTitle takes an argument"},
         }) {
        SCOPED_TRACE(c.text);
        Write("Units/Bad", c.text);
        // Restarts the fixture between cases, so that nothing read for the previous text of the
        // same file is left over. The file is written before this and has to outlast TearDown.
        TearDown();
        SetUp();
        const std::vector<std::string> messages = CheckMessages();
        // An assertion, since the next line reads messages[0]. The text after it is only built on
        // failure, when the list may be empty, so it checks for that.
        ASSERT_EQ(messages.size(), 1u) << (messages.empty() ? "" : messages[0]);
        EXPECT_THAT(messages[0], HasSubstr(c.expected));
    }
}

TEST_F(TemplateTest, AFaultyTemplateThatOthersBuildOnIsReportedOnce) {
    // The misspelt key is reached three times: in the file itself, as Child's base and, through
    // Child, as Grandchild's. It must still be reported once, at the place where it is written.
    Write("Units/Bad", "components:\n  Aim: {muzzle: ., rnage: 3}\n");
    Write("Units/Child", "base: Units/Bad\n");
    Write("Units/Grandchild", "base: Units/Child\n");

    const std::vector<std::string> messages = CheckMessages();

    ASSERT_EQ(messages.size(), 1u) << testing::PrintToString(messages);
    EXPECT_THAT(messages[0], HasSubstr("Units/Bad.yaml:2:20: unknown key 'rnage'"));
}

}  // namespace
}  // namespace rotfang
