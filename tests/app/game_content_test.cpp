/*
 * Writes two perk files that share an id and expects the content check to report them as one
 * error. The files live in a temporary folder that serves as the content root.
 */
#include "app/game_content.hpp"

#include "engine/scene/content_system.hpp"
#include "tests/support/engine_fixture.hpp"
#include "tests/support/temp_folder.hpp"

#include <gtest/gtest.h>

#include <fstream>

namespace rotfang {
namespace {

class GameContentTest : public test::EngineTest {
protected:
    // Everything but the name and the id is fixed, so two perks differ only in what the test
    // passes.
    void WritePerk(const std::string& name, const std::string& id) {
        const auto file = folder.Path() / "MetaPerks" / (name + ".yaml");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << fmt::format(
            "type: MetaPerkMetadata\nid: {}\nname: {}\nrarity: Common\nstat: MaxHealth\n"
            "upgradeAmount: 0.05\nmaxAmount: 0.5\n",
            id, name);
    }

    TempFolder folder;
};

TEST_F(GameContentTest, TheGamesCheckRefusesACopiedId) {
    // A card copied from another keeps its id until someone changes it: the record would then mix the two.
    WritePerk("ThickSkin", "7b05c921-7fbd-4108-83eb-7b127ccc1a4e");
    // File and name differ from the first perk's, which leaves the id as the only clash.
    WritePerk("ThickerSkin", "7b05c921-7fbd-4108-83eb-7b127ccc1a4e");
    ContentSystem& content = App().AddSystem<ContentSystem>(folder.Path());
    // The types and checks have to be added before Check runs, or the duplicate would not be
    // looked for.
    AddGameTypesAndChecks(content);

    const std::vector<ContentError> errors = content.Check();

    // The pair counts as one error, not one per file. The assertion also guards the access to
    // errors[0].
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(std::string(errors[0].what()).find("duplicate ID"), std::string::npos) << errors[0].what();
}

}  // namespace
}  // namespace rotfang
