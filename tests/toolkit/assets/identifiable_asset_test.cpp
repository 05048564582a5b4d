/*
 * Checks how assets and templates are filed by key and how asset ids are read, written and
 * validated. Tests write YAML files to a temporary folder, call Content() to register the types,
 * and then build a manager over a subfolder or run the content check. Two small types serve as
 * examples: an asset keyed by an enum and a component keyed by a number. Expected errors are taken
 * from the log, since any left over fail the test at tear-down.
 */
#include "toolkit/assets/identifiable_asset.hpp"
#include "engine/scene/component_types.hpp"
#include "tests/support/engine_fixture.hpp"
#include "tests/support/temp_folder.hpp"
#include "toolkit/settings/json_util.hpp"

#include <fstream>
#include <map>

namespace rotfang {
namespace {

enum class Kind { Pistol, Rifle };

class WeaponCard final : public IdentifiableAsset, public IResource<Kind> {
public:
    static void Describe(Fields<WeaponCard>& fields) {
        // Brings in the base class's fields, among them the `id` that the YAML files set.
        fields.Inherit<IdentifiableAsset>();
        fields.Add("kind", &WeaponCard::_kind);
    }
    Kind Type() const override { return _kind; }

private:
    Kind _kind = Kind::Pistol;
};

class Unit final : public Component, public IResource<int> {
public:
    static void Describe(Fields<Unit>& fields) { fields.Add("kind", &Unit::kind); }
    int Type() const override { return kind; }
    int kind = 0;
};

class IdentifiableAssetTest : public test::EngineTest {
protected:
    void Write(const std::string& path, const std::string& text) {
        const auto file = folder.Path() / (path + ".yaml");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }

    // Adds a new content system at each call, so a test calls it once, after writing its files.
    ContentSystem& Content() {
        ContentSystem& content = App().AddSystem<ContentSystem>(folder.Path());
        content.Types().Register<WeaponCard, Object>("WeaponCard");
        RegisterComponent<Unit>(content.Types(), "Unit");
        return content;
    }

    TempFolder folder;
};

TEST_F(IdentifiableAssetTest, AnIdIsLowerCaseHyphenatedTextThatReadsBackAsTheSameId) {
    // The id is authored in upper case to show that it is normalised. No kind is given, so the
    // card keeps its default, Pistol.
    Write("Weapons/Pistol", "type: WeaponCard\nid: 0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9\n");
    Content();
    const AssetResourceManager<Kind, WeaponCard> weapons("Weapons");
    const WeaponCard* pistol = weapons.GetData(Kind::Pistol);
    ASSERT_NE(pistol, nullptr);
    EXPECT_EQ(pistol->Id().ToString(), "0a1b2c3d-4e5f-6071-8293-a4b5c6d7e8f9");

    // The id becomes the key of a JSON object, so it must have a text form that also reads back,
    // as the last check proves.
    const std::optional<std::string> text = JsonUtil::Serialize(std::map<Guid, int>{{pistol->Id(), 3}});
    EXPECT_EQ(text, R"({"0a1b2c3d-4e5f-6071-8293-a4b5c6d7e8f9":3})");
    using ById = std::map<Guid, int>;
    EXPECT_EQ(JsonUtil::Deserialize<ById>(*text)->at(pistol->Id()), 3);
}

TEST_F(IdentifiableAssetTest, TheFirstAssetOfAKeyStaysFiledAndALaterOneIsAnError) {
    Write("Weapons/A", "type: WeaponCard\nkind: Rifle\n");
    Write("Weapons/B", "type: WeaponCard\nkind: Rifle\n");
    Content();
    const AssetResourceManager<Kind, WeaponCard> weapons("Weapons");

    // The error comes from building the manager: A is filed under Rifle first, and B then finds
    // the key taken.
    log.ExpectError("already has key of type Rifle");
    EXPECT_EQ(weapons.GetData(Kind::Rifle)->Name(), "Weapons/A");
    // A missing key gives null without an error, which tear-down would otherwise report.
    EXPECT_EQ(weapons.GetData(Kind::Pistol), nullptr);
}

TEST_F(IdentifiableAssetTest, AnEmptyFolderIsReportedAndFindsNothing) {
    Content();
    const AssetResourceManager<Kind, WeaponCard> weapons("Nothing");
    log.ExpectError("No WeaponCard was found under Nothing");
    EXPECT_EQ(weapons.GetData(Kind::Pistol), nullptr);
}

TEST_F(IdentifiableAssetTest, TemplatesAreFiledByTheirComponentAndAMissingKeyMakesNothing) {
    // The template is filed under the component's kind, 4, and not under its file name.
    Write("Units/Walker", "components:\n  Unit: {kind: 4}\n");
    Content();
    const ResourceManager<int, Unit> units("Units");
    ASSERT_NE(units.GetTemplate(4), nullptr);

    Unit* copy = units.Instantiate(4);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->kind, 4);
    // Counting the scene's roots before and after shows that a failed Instantiate() leaves no
    // stray object behind.
    const size_t roots = TestScene().Roots().size();
    EXPECT_EQ(units.Instantiate(5), nullptr);
    EXPECT_EQ(TestScene().Roots().size(), roots);
}

TEST_F(IdentifiableAssetTest, TheCheckRefusesAnAssetWithoutAnIdAndTheSecondOfTwoThatShareOne) {
    Write("Weapons/Pistol", "type: WeaponCard\nid: 0a1b2c3d-4e5f-6071-8293-a4b5c6d7e8f9\n");
    // Pistol and Rifle share an id, Spare has none and Unique has its own, so two errors are due
    // from four assets.
    Write("Weapons/Rifle", "type: WeaponCard\nid: 0a1b2c3d-4e5f-6071-8293-a4b5c6d7e8f9\nkind: Rifle\n");
    Write("Weapons/Spare", "type: WeaponCard\n");
    Write("Weapons/Unique", "type: WeaponCard\nid: 1a1b2c3d-4e5f-6071-8293-a4b5c6d7e8f9\n");
    ContentSystem& content = Content();
    // The id check is not run by the content system on its own here; it has to be added before
    // Check().
    content.AddLibraryCheck(CheckIdentifiableAssetIds);

    const std::vector<ContentError> errors = content.Check();

    ASSERT_EQ(errors.size(), 2u);
    // The later asset is at fault and its error also names the earlier holder of the id, so both
    // files can be found from one message.
    EXPECT_NE(std::string(errors[0].what()).find("Rifle"), std::string::npos);
    EXPECT_NE(std::string(errors[0].what()).find("duplicate ID"), std::string::npos);
    EXPECT_NE(std::string(errors[0].what()).find("Weapons/Pistol"), std::string::npos);
    EXPECT_NE(std::string(errors[1].what()).find("Spare"), std::string::npos);
    EXPECT_NE(std::string(errors[1].what()).find("null ID"), std::string::npos);
}

}  // namespace
}  // namespace rotfang
