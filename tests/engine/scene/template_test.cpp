#include "engine/scene/template.hpp"

#include "engine/scene/component_types.hpp"
#include "engine/scene/content_system.hpp"
#include "tests/support/engine_fixture.hpp"
#include "tests/support/temp_folder.hpp"

#include <gmock/gmock.h>

#include <fstream>

namespace rotfang {
namespace {

using ::testing::HasSubstr;

/// Knows a part of its own object, and another component somewhere.
class Aim : public Component {
public:
    static void Describe(Fields<Aim>& fields) {
        fields.Required("muzzle", &Aim::muzzle);
        fields.Add("range", &Aim::range);
        fields.Add("partner", &Aim::partner);
    }

    void Awake() override { muzzleWasSetAtAwake = static_cast<bool>(muzzle); }

    Ref<SceneObject> muzzle;
    Ref<Aim> partner;
    float range = 5;
    bool muzzleWasSetAtAwake = false;
};

class TemplateTest : public test::EngineTest {
protected:
    /// The content of the folder as written so far; made on first use, as the library reads the folder's
    /// list of files once.
    ContentSystem& Content() {
        if (_content == nullptr) {
            _content = &App().AddSystem<ContentSystem>(folder.Path());
            RegisterComponent<Aim>(_content->Types(), "Aim");
        }
        return *_content;
    }

    void Write(const std::string& path, const std::string& text) {
        const auto file = folder.Path() / (path + ".yaml");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }

    std::vector<std::string> CheckMessages() {
        std::vector<std::string> messages;
        for (const ContentError& error : Content().Check()) {
            messages.emplace_back(error.what());
        }
        return messages;
    }

    TempFolder folder;

    void TearDown() override {
        _content = nullptr;
        EngineTest::TearDown();
    }

private:
    ContentSystem* _content = nullptr;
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
    EXPECT_NE(aim.muzzle.Get(), second.GetComponent<Aim>()->muzzle.Get());
    EXPECT_FLOAT_EQ(aim.range, 7);
    EXPECT_EQ(aim.muzzle->GetTransform().Position(), (Vec3{10, 1, 1.5f}));
}

TEST_F(TemplateTest, ABaseIsChangedFieldByFieldAndTemplatesNest) {
    Write("Units/Gunner", R"(
components:
  Aim: {muzzle: Muzzle, range: 7}
children:
  Muzzle: {}
)");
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
    EXPECT_EQ(spotter->muzzle.Get(), sniper.Find("Spotter/Muzzle"));
}

TEST_F(TemplateTest, ScenesLoadByBuildIndexWithRefsAcrossRoots) {
    Write("Build", "type: BuildList\nscenes: [Scenes/Range]\n");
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
    EXPECT_EQ(left->partner.Get(), scene.Find("Right")->GetComponent<Aim>());
    EXPECT_EQ(App().Scenes().ActiveScene(), &scene);
}

TEST_F(TemplateTest, EachFaultOfAFileIsOneErrorWithItsPlace) {
    struct Case {
        std::string text;
        std::string expected;
    };
    for (const Case& c : {
             Case{"components:\n  Aimm: {muzzle: .}\n",
                  "Units/Bad.yaml:2:3: unknown type 'Aimm' for Component; did you mean 'Aim'?"},
             Case{"components:\n  Aim: {muzzle: Nowhere}\n", "Units/Bad.yaml:2:17: dangling reference 'Nowhere'"},
             Case{"components:\n  Aim: {range: 3}\n", "Units/Bad.yaml:2:8"},
             Case{"positon: [0, 0, 0]\n", "did you mean 'position'?"},
             Case{"components:\n  Aim: {muzzle: ., range: far}\n", "Units/Bad.yaml:2:27: Aim.range: expected a number"},
             Case{"base: Units/Bad\n", "leads back to itself"},
             Case{"children: [oops\n", "Units/Bad.yaml:2:1: bad YAML"},
         }) {
        SCOPED_TRACE(c.text);
        Write("Units/Bad", c.text);
        TearDown();
        SetUp();
        const std::vector<std::string> messages = CheckMessages();
        ASSERT_EQ(messages.size(), 1u) << (messages.empty() ? "" : messages[0]);
        EXPECT_THAT(messages[0], HasSubstr(c.expected));
    }
}

}  // namespace
}  // namespace rotfang
