/*
 * Writes small YAML assets into a temporary folder and loads them through AssetLibrary. An asset's
 * path under the root, without its extension, is its name, and the type key or the one inherited
 * from its base picks the C++ class. The two asset classes refer to each other, which lets the
 * tests cover reference cycles as well as merging, error places and the check of a whole folder
 * tree. The tests write their files first and create the library afterwards.
 */
#include "engine/content/asset_library.hpp"
#include "engine/content/content_check.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>

namespace rotfang {

namespace {

/// An authored attack that names the enemy that uses it, and that enemy's sibling.
class AttackAsset : public Object {
public:
    static void Describe(Fields<AttackAsset>& fields) {
        fields.Add("damage", &AttackAsset::damage);
        fields.Add("user", &AttackAsset::user);
    }
    float damage = 1;
    // The class keyword declares EnemyAsset on the spot, which lets the two types refer to each
    // other although it is defined further down.
    AssetRef<class EnemyAsset> user;
};

class EnemyAsset : public Object {
public:
    // A nested mapping with fields of its own, so that a base can be merged inside body and not
    // just at the top level.
    struct Body {
        static void Describe(Fields<Body>& fields) {
            fields.Add("life", &Body::life);
            fields.Add("speed", &Body::speed);
            fields.Add("colours", &Body::colours);
        }
        float life = 10;
        float speed = 1;
        std::vector<std::string> colours;
    };

    static void Describe(Fields<EnemyAsset>& fields) {
        fields.Add("body", &EnemyAsset::body);
        fields.Add("attack", &EnemyAsset::attack);
        fields.Add("spawnRarity", &EnemyAsset::spawnRarity);
    }
    Body body;
    AssetRef<AttackAsset> attack;
    int spawnRarity = 1;
};

class AssetLibraryTest : public testing::Test {
protected:
    AssetLibraryTest() {
        // The registered name is the one used after type: in the files. Error messages about a
        // wrong asset type use the C++ class name instead.
        types.Register<AttackAsset>("Attack");
        types.Register<EnemyAsset>("Enemy");
        static int made = 0;
        // The process id keeps test processes running side by side apart, and the counter does the
        // same for fixtures within one process. Ids are reused, so a leftover folder is removed
        // first.
        root = std::filesystem::temp_directory_path() / fmt::format("rotfang-assets-{}-{}", getpid(), ++made);
        std::filesystem::remove_all(root);
        Write("Enemies/Zombie", "type: Enemy\nbody: {life: 20, speed: 2, colours: [green, grey]}\nspawnRarity: 5\n");
    }
    ~AssetLibraryTest() override { std::filesystem::remove_all(root); }

    void Write(const std::string& path, const std::string& text) {
        const std::filesystem::path file = root / (path + ".yaml");
        std::filesystem::create_directories(file.parent_path());
        // The stream is a temporary and closes at the end of the statement, so the text is on disk
        // before Write returns.
        std::ofstream(file) << text;
    }

    std::string FileOf(const std::string& path) const { return (root / (path + ".yaml")).string(); }

    TypeRegistry types;
    std::filesystem::path root;
};

TEST_F(AssetLibraryTest, ABaseIsMergedKeyByKeyAndTheRestReplaced) {
    Write("Enemies/Spitter", "base: Enemies/Zombie\nbody: {life: 24, colours: [yellow]}\nattack: Attacks/AcidLob\n");
    Write("Attacks/AcidLob", "type: Attack\ndamage: 4\nuser: Enemies/Spitter\n");
    AssetLibrary assets(root, types);

    // The file has no type of its own and takes Enemy from its base. In body, life is overridden
    // and speed kept, but the list of colours is replaced, not appended to.
    EnemyAsset& spitter = assets.Load<EnemyAsset>("Enemies/Spitter");
    EXPECT_FLOAT_EQ(spitter.body.life, 24);
    EXPECT_FLOAT_EQ(spitter.body.speed, 2);  // from the base
    EXPECT_EQ(spitter.body.colours, std::vector<std::string>{"yellow"});
    EXPECT_EQ(spitter.spawnRarity, 5);
    EXPECT_EQ(spitter.Name(), "Enemies/Spitter");

    // The two assets name each other, and each is built once.
    ASSERT_TRUE(spitter.attack);
    EXPECT_FLOAT_EQ(spitter.attack->damage, 4);
    // Spitter leads to AcidLob and back, so loading has to hand out the asset under construction
    // instead of starting a second one.
    EXPECT_EQ(spitter.attack->user.Get(), &spitter);
    EXPECT_EQ(&assets.Load<AttackAsset>("Attacks/AcidLob"), spitter.attack.Get());

    EXPECT_EQ(assets.LoadFolder<EnemyAsset>("Enemies").size(), 2u);
    // Assets of another type in the folder are left out without an error.
    EXPECT_EQ(assets.LoadFolder<AttackAsset>("Enemies").size(), 0u);
}

TEST_F(AssetLibraryTest, FaultyAssetsGiveOneErrorWithFileAndLine) {
    struct Case {
        const char* name;
        const char* path;
        const char* text;
        const char* errorIn;  ///< The file the error names; empty for the case's own.
        int line;
        const char* says;
    };
    for (const Case& c : {
             Case{"bad syntax", "Enemies/Broken", "type: Enemy\nbody: {life: 2\n", "", 3, "bad YAML"},
             Case{"unknown key", "Enemies/Typo", "base: Enemies/Zombie\nspawnRarty: 2\n", "", 2,
                  "did you mean 'spawnRarity'?"},
             Case{"unknown type", "Enemies/Odd", "type: Enemmy\n", "", 1,
                  "unknown type 'Enemmy' for Object; did you "
                  "mean 'Enemy'?"},
             Case{"wrong kind", "Enemies/Flat", "base: Enemies/Zombie\nbody: 3\n", "", 2, "expects a mapping"},
             Case{"missing asset", "Enemies/Lost", "base: Enemies/Zombie\nattack: Attacks/Bit\n", "", 2,
                  "no asset 'Attacks/Bit'; did you mean 'Attacks/Bite'?"},
             Case{"wrong asset type", "Enemies/Confused", "base: Enemies/Zombie\nattack: Enemies/Zombie\n", "", 2,
                  "'Enemies/Zombie' is a EnemyAsset, not a AttackAsset"},
             Case{"missing base", "Enemies/Orphan", "base: Enemies/Zomby\n", "", 1,
                  "no asset 'Enemies/Zomby'; did you mean 'Enemies/Zombie'?"},
             Case{"base of itself", "Enemies/Ouroboros", "type: Enemy\nbase: Enemies/Ouroboros\n", "", 2,
                  "leads back to itself"},
             Case{"base loop", "Enemies/Ping", "base: Enemies/Pong\n", "Enemies/Pong", 1,
                  "'base: Enemies/Ping' leads back to itself (Enemies/Ping -> Enemies/Pong -> Enemies/Ping)"},
             Case{"path out of the root", "Enemies/Sneaky", "base: ../Secrets\n", "", 1, "not an asset path"},
             Case{"no type", "Enemies/Shapeless", "spawnRarity: 2\n", "", 1, "names no type"},
         }) {
        SCOPED_TRACE(c.name);
        Write("Attacks/Bite", "type: Attack\n");
        // Loads go by path, so this file matters only to the loop case, where Ping leads to it and
        // it leads back. There the error is placed in Pong, whose base line closes the loop.
        Write("Enemies/Pong", "base: Enemies/Ping\n");
        Write(c.path, c.text);
        // A new library for each case, so nothing loaded or failed earlier carries over.
        AssetLibrary assets(root, types);
        for (int attempt = 0; attempt < 2; ++attempt) {  // the second load raises the same error again
            try {
                assets.LoadObject(c.path);
                ADD_FAILURE() << "no error";
            } catch (const ContentError& error) {
                EXPECT_EQ(error.File(), FileOf(*c.errorIn != 0 ? c.errorIn : c.path)) << error.what();
                EXPECT_EQ(error.Line(), c.line) << error.what();
                EXPECT_NE(error.Message().find(c.says), std::string::npos) << error.what();
            }
        }
        std::filesystem::remove(FileOf(c.path));
    }
}

TEST_F(AssetLibraryTest, CheckReportsEachFaultOnce) {
    Write("Attacks/Bite", "type: Attack\ndamage: lots\n");
    Write("Enemies/Biter", "base: Enemies/Zombie\nattack: Attacks/Bite\n");  // fails through Attacks/Bite
    Write("Enemies/Runner", "base: Enemies/Zombie\nbody: {sped: 3}\n");
    AssetLibrary assets(root, types);

    // Three files can't be loaded, but Biter fails with the very error of the attack it names,
    // which is reported once, under Attacks/Bite.
    const std::vector<ContentError> errors = CheckAssets(assets);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0].File(), FileOf("Attacks/Bite"));
    EXPECT_EQ(errors[0].Line(), 2);
    EXPECT_EQ(errors[1].File(), FileOf("Enemies/Runner"));
    EXPECT_NE(errors[1].Message().find("did you mean 'speed'?"), std::string::npos) << errors[1].what();
}

}  // namespace

}  // namespace rotfang
