/*
 * Reads YAML text into C++ values through their described fields, then writes or copies them and
 * compares the results. A type's Describe ties keys to members; ReadValue fills the members, and
 * ResolvePending then looks up the objects that refs name. The types cover plain fields, multiple
 * inheritance and polymorphic lists. The fixture supplies the registry that turns step names into
 * types and a resolver over three props, while faulty texts are read in a context of their own.
 */
#include "engine/content/fields.hpp"
#include "engine/content/type_registry.hpp"
#include "engine/content/yaml_reader.hpp"
#include "engine/content/yaml_writer.hpp"

#include <gtest/gtest.h>

namespace rotfang {

namespace {

// Written by name in the YAML, both as a value and as a map key.
enum class Rarity { Common, Rare, Epic };

/// A stand-in for a scene object that refs may name.
class Prop : public Object {};

/// A trap as a game would write it: private fields, described once.
class Trap {
public:
    static void Describe(Fields<Trap>& fields) {
        // A required field must be present and not null. The others keep their initialisers when
        // the file leaves them out.
        fields.Required("steamFx", &Trap::_steamFx);
        fields.Add("activeTime", &Trap::_activeTime);
        fields.Add("inactiveTime", &Trap::_inactiveTime);
        fields.Add("rarity", &Trap::_rarity);
        fields.Add("offset", &Trap::_offset);
        fields.Add("tint", &Trap::_tint);
        fields.Add("turn", &Trap::_turn);
        fields.Add("charges", &Trap::_charges);
        fields.Add("damageByRarity", &Trap::_damageByRarity);
        fields.Add("limit", &Trap::_limit);
        fields.Add("fade", &Trap::_fade);
        fields.Add("watchers", &Trap::_watchers);
    }

    Ref<Prop> _steamFx;
    float _activeTime = 3;
    float _inactiveTime = 2;
    Rarity _rarity = Rarity::Common;
    Vec3 _offset{0};
    Color _tint = Color::White;
    Quat _turn = Identity;
    std::vector<int> _charges;
    std::map<Rarity, float> _damageByRarity;
    // Eight bits wide, so a number above 255 has to be refused and not cut down to fit.
    std::optional<std::uint8_t> _limit;
    Curve _fade;
    std::vector<Ref<Prop>> _watchers;
};

/// Two bases with fields, so that the second does not start where the derived object does.
struct Named {
    static void Describe(Fields<Named>& fields) { fields.Add("title", &Named::title); }
    virtual ~Named() = default;
    std::string title;
};

// As the second base it begins at an offset inside a Crate. Reaching its members without adjusting
// the address would land in the Named part.
struct Priced {
    static void Describe(Fields<Priced>& fields) {
        fields.Add("price", &Priced::price);
        fields.Required("currency", &Priced::currency);
    }
    std::int64_t price = 0;
    std::string currency;
};

struct Crate : Named, Priced {
    static void Describe(Fields<Crate>& fields) {
        // Inheriting brings in the base's fields with their rules, so currency is required of a
        // Crate too.
        fields.Inherit<Named>();
        fields.Inherit<Priced>();
        fields.Add("slots", &Crate::slots);
    }
    int slots = 1;
};

/// Steps of an enemy's attack, stored as a polymorphic list.
struct Step {
    static void Describe(Fields<Step>& fields) {
        fields.Add("startDelay", &Step::startDelay);
        fields.Add("endDelay", &Step::endDelay);
    }
    // Steps are held and deleted through pointers to Step, and the tests tell them apart with
    // dynamic_cast; both need a virtual member here.
    virtual ~Step() = default;
    float startDelay = 0;
    float endDelay = 0.3f;
};

struct Fire : Step {
    static void Describe(Fields<Fire>& fields) {
        fields.Inherit<Step>();
        fields.Add("count", &Fire::count);
        fields.Add("maxRange", &Fire::maxRange);
    }
    int count = 1;
    float maxRange = 10;
};

struct Teleport : Step {};  // describes nothing of its own: the fields of Step

struct Hop : Step {
    // Hides the Describe of Step and inherits nothing from it, so even startDelay is refused for a
    // Hop, unlike for a Teleport.
    static void Describe(Fields<Hop>&) {}  // a step with no fields at all
};

struct Attack {
    static void Describe(Fields<Attack>& fields) {
        fields.Add("performParallel", &Attack::performParallel);
        // A value that is a list and not a mapping of fields goes to logic as a whole; in a
        // mapping, logic works as an ordinary key.
        fields.Shorthand("logic", &Attack::logic);
    }
    bool performParallel = true;
    std::vector<std::unique_ptr<Step>> logic;
};

/// Resolves paths against a table of named props, as the scene layer will against its objects.
class TableResolver : public ReferenceResolver {
public:
    Object* Resolve(const ReferenceRequest& request) override {
        for (Prop& prop : props) {
            // Both the name and the type have to fit. A null result is what turns into the
            // dangling reference error.
            if (prop.Name() == request.path && request.Accepts(prop)) {
                return &prop;
            }
        }
        return nullptr;
    }
    // An array held in place keeps the addresses of the props fixed, so the tests can compare refs
    // with them directly.
    std::array<Prop, 3> props;
};

class FieldsTest : public testing::Test {
protected:
    FieldsTest() {
        // The second type is the base under which the name is looked up, so these names are found
        // where a Step is expected.
        types.Register<Fire, Step>("Fire");
        types.Register<Teleport, Step>("Teleport");
        types.Register<Hop, Step>("Hop");
        for (size_t i = 0; i < resolver.props.size(); ++i) {
            resolver.props[i].SetName(fmt::format("Vent{}", i));
        }
        // The context gets the address of the resolver, not a copy, so the resolver has to live as
        // long as it is used.
        context.SetResolver(&resolver);
    }

    // Reads in two steps: the refs get their objects in ResolvePending, after the text has been
    // read, and are not to be used before that.
    template <typename T>
    void ReadText(const std::string& text, T& value) {
        ReadValue(ParseYaml(text, "trap.yaml"), value, context);
        context.ResolvePending();
    }

    /// The one error that reading the text into a fresh T gives.
    template <typename T>
    ContentError ErrorOf(const std::string& text) {
        // A context of its own, so refs still pending from a read that failed can't reach the next
        // one.
        ReadContext fresh(types);
        fresh.SetResolver(&resolver);
        try {
            T value;
            ReadValue(ParseYaml(text, "trap.yaml"), value, fresh);
            fresh.ResolvePending();
        } catch (const ContentError& error) {
            return error;
        }
        // Reached only when nothing was thrown. ADD_FAILURE doesn't leave the function, so a
        // placeholder error is returned after it.
        ADD_FAILURE() << "no error for: " << text;
        return {Mark{}, "none"};
    }

    // Declared before the context, which is built on the registry, so the context is destroyed
    // first.
    TypeRegistry types;
    TableResolver resolver;
    ReadContext context{types};
};

TEST_F(FieldsTest, ReadsEveryKindOfValue) {
    Trap trap;
    ReadText(R"(
steamFx: Vent1
activeTime: 4.5
rarity: Epic
offset: [1, 2.5, -3]
tint: "#FFC62980"
turn: [0, 90, 0]
charges: [3, 2, 1]
damageByRarity: {Common: 1, Rare: 2.5}
limit: 200
fade: [[0, 1], [2, 0, -0.5, -0.5]]
watchers: [Vent0, Vent2]
)",
             trap);
    EXPECT_EQ(trap._steamFx.Get(), &resolver.props[1]);
    EXPECT_FLOAT_EQ(trap._activeTime, 4.5f);
    EXPECT_FLOAT_EQ(trap._inactiveTime, 2);  // not in the file: keeps its default
    EXPECT_EQ(trap._rarity, Rarity::Epic);
    EXPECT_EQ(trap._offset, Vec3(1, 2.5f, -3));
    EXPECT_EQ(trap._tint.ToHex(), "#FFC62980");
    // The dot product of two unit quaternions is 1 when they are the same, which allows for
    // rounding where comparing the parts exactly wouldn't.
    EXPECT_NEAR(glm::dot(trap._turn, Euler(0, 90, 0)), 1.0f, 1e-5f);
    EXPECT_EQ(trap._charges, (std::vector<int>{3, 2, 1}));
    EXPECT_EQ(trap._damageByRarity, (std::map<Rarity, float>{{Rarity::Common, 1}, {Rarity::Rare, 2.5f}}));
    EXPECT_EQ(trap._limit, 200);
    ASSERT_EQ(trap._fade.Keys().size(), 2u);
    // The first key gives just time and value; the second adds its two tangents.
    EXPECT_FLOAT_EQ(trap._fade.Keys()[1].inTangent, -0.5f);
    ASSERT_EQ(trap._watchers.size(), 2u);
    EXPECT_EQ(trap._watchers[1].Get(), &resolver.props[2]);
}

TEST_F(FieldsTest, MalformedFieldsGiveOneErrorWithTheirLine) {
    struct Case {
        const char* name;
        const char* text;
        int line;
        const char* says;
    };
    // A bare # makes the rest of the line a YAML comment and leaves tint empty, hence the special
    // hint. A missing required key has no line of its own, so the error takes the start of the
    // mapping. A dangling name is found only in ResolvePending, yet still reports the line it was
    // read from.
    for (const Case& c : {
             Case{"unknown key", "steamFx: Vent0\nactivTime: 2\n", 2,
                  "unknown key 'activTime' in Trap; did you mean 'activeTime'?"},
             Case{"wrong kind", "steamFx: Vent0\nactiveTime: {seconds: 2}\n", 2,
                  "Trap.activeTime: expected a number, found a mapping"},
             Case{"quoted number", "steamFx: Vent0\nactiveTime: '2'\n", 2, "expected a number, found quoted text"},
             Case{"unknown enum name", "steamFx: Vent0\nrarity: Rrae\n", 2,
                  "unknown Rarity 'Rrae'; did you mean 'Rare'?"},
             Case{"short vector", "steamFx: Vent0\noffset: [1, 2]\n", 2, "a sequence of 3 numbers"},
             Case{"out of range", "steamFx: Vent0\nlimit: 300\n", 2, "300 is out of range"},
             Case{"bare colour", "steamFx: Vent0\ntint: #FFC629\n", 2, "a bare # starts a comment"},
             Case{"curve out of order", "steamFx: Vent0\nfade: [[1, 0], [0, 1]]\n", 2, "in order of time"},
             Case{"missing required", "activeTime: 2\n", 1, "Trap needs 'steamFx'"},
             Case{"empty required", "steamFx: ~\n", 1, "'steamFx' in Trap is required"},
             Case{"dangling reference", "steamFx: Vent0\nwatchers: [Vent2, Vent9]\n", 2, "dangling reference 'Vent9'"},
             Case{"enum key", "steamFx: Vent0\ndamageByRarity: {Legendary: 3}\n", 2, "unknown Rarity 'Legendary'"},
             Case{"not a mapping", "[1, 2]\n", 1, "Trap expects a mapping of its fields"},
         }) {
        SCOPED_TRACE(c.name);
        const ContentError error = ErrorOf<Trap>(c.text);
        EXPECT_EQ(error.File(), "trap.yaml");
        EXPECT_EQ(error.Line(), c.line) << error.what();
        EXPECT_NE(error.Message().find(c.says), std::string::npos) << error.what();
    }
}

TEST_F(FieldsTest, InheritedFieldsReachEachBaseOfAMultipleInheritance) {
    Crate crate;
    ReadText("title: Oak crate\nprice: 40\ncurrency: Coins\nslots: 3\n", crate);
    EXPECT_EQ(crate.title, "Oak crate");
    EXPECT_EQ(crate.price, 40);
    EXPECT_EQ(crate.currency, "Coins");
    EXPECT_EQ(crate.slots, 3);

    // The required field of the second base is still required, and its name is found by the hint.
    EXPECT_NE(ErrorOf<Crate>("title: x\n").Message().find("Crate needs 'currency'"), std::string::npos);
    EXPECT_NE(ErrorOf<Crate>("currency: x\nprise: 3\n").Message().find("did you mean 'price'?"), std::string::npos);

    Crate copy;
    CopyContext copying(types);
    // The copy goes through the same described fields as the reading, so title and currency check
    // that both bases are reached here too.
    CopyValue(crate, copy, copying);
    EXPECT_EQ(copy.title, "Oak crate");
    EXPECT_EQ(copy.currency, "Coins");
    EXPECT_EQ(copy.slots, 3);
}

TEST_F(FieldsTest, PolymorphicListsSurviveReadWriteRead) {
    Attack attack;
    ReadText(R"(
performParallel: false
logic:
  - Hop
  - Fire: {count: 3, endDelay: 0.5}
  - Teleport: {startDelay: 1}
)",
             attack);
    ASSERT_EQ(attack.logic.size(), 3u);
    // A step without fields is written as a bare name, the others as a mapping from the name to
    // the fields. Their order in the list is kept.
    ASSERT_NE(dynamic_cast<Hop*>(attack.logic[0].get()), nullptr);
    const auto* fire = dynamic_cast<Fire*>(attack.logic[1].get());
    ASSERT_NE(fire, nullptr);
    EXPECT_EQ(fire->count, 3);
    EXPECT_FLOAT_EQ(fire->endDelay, 0.5f);
    EXPECT_FLOAT_EQ(fire->maxRange, 10);
    // Read through the pointer to Step, as Teleport gets its fields from there.
    EXPECT_FLOAT_EQ(attack.logic[2]->startDelay, 1);

    WriteContext writing(types);
    const std::string written = WriteYaml(WriteValue(attack, writing));
    Attack again;
    ReadText(written, again);
    ASSERT_EQ(again.logic.size(), 3u);
    EXPECT_NE(dynamic_cast<Hop*>(again.logic[0].get()), nullptr);
    EXPECT_EQ(dynamic_cast<Fire*>(again.logic[1].get())->count, 3);
    EXPECT_NE(dynamic_cast<Teleport*>(again.logic[2].get()), nullptr);
    EXPECT_FALSE(again.performParallel);
    // Writing what was read back must give the same text, which also covers values that aren't
    // compared one by one above.
    EXPECT_EQ(WriteYaml(WriteValue(again, writing)), written);
    EXPECT_NE(written.find("- Hop\n"), std::string::npos) << written;

    // A copy owns new steps of the same types.
    Attack copy;
    CopyContext copying(types);
    CopyValue(attack, copy, copying);
    ASSERT_EQ(copy.logic.size(), 3u);
    // The pointers have to differ, as each list owns its steps; the count shows that the fields
    // came along as well.
    EXPECT_NE(copy.logic[1].get(), attack.logic[1].get());
    EXPECT_EQ(dynamic_cast<Fire*>(copy.logic[1].get())->count, 3);
}

TEST_F(FieldsTest, AShorthandTakesTheWholeValue) {
    Attack attack;
    // The text is a list at the top level, with no key for logic. performParallel isn't touched
    // and keeps its default of true.
    ReadText("[Hop, {Fire: {count: 2}}]", attack);
    ASSERT_EQ(attack.logic.size(), 2u);
    EXPECT_TRUE(attack.performParallel);
    EXPECT_EQ(dynamic_cast<Fire*>(attack.logic[1].get())->count, 2);
}

TEST_F(FieldsTest, UnknownTypesAndBadStepsNameTheNearest) {
    const ContentError unknown = ErrorOf<Attack>("logic:\n  - Hop\n  - Fier: {count: 2}\n");
    EXPECT_EQ(unknown.Line(), 3);
    EXPECT_EQ(unknown.Message(), "unknown type 'Fier' for Step; did you mean 'Fire'?");

    // The key names the type, so a step has to have exactly one; with two there is no telling
    // which is meant.
    const ContentError twoNames = ErrorOf<Attack>("logic:\n  - {Fire: {}, Hop: {}}\n");
    EXPECT_EQ(twoNames.Line(), 2);
    EXPECT_NE(twoNames.Message().find("one type name with its fields"), std::string::npos) << twoNames.what();
    EXPECT_NE(twoNames.Message().find("found 2 keys (Fire, Hop)"), std::string::npos) << twoNames.what();

    const ContentError noFields = ErrorOf<Attack>("logic:\n  - Hop: {count: 1}\n");
    EXPECT_NE(noFields.Message().find("Hop has no fields"), std::string::npos) << noFields.what();
}

TEST_F(FieldsTest, CopiedRefsAreRemappedIntoTheCopy) {
    Trap trap;
    ReadText("steamFx: Vent0\nwatchers: [Vent0, Vent1]\n", trap);

    /// Vent0 was copied to Vent2; Vent1 lies outside the copy.
    struct Remapper : CopyContext {
        using CopyContext::CopyContext;
        // A ref to something outside the copy gets the original back and goes on pointing to it.
        // Returning null here would empty such refs.
        Object* Remap(Object* original) override { return original == from ? to : original; }
        Object* from = nullptr;
        Object* to = nullptr;
    } remapper(types);
    remapper.from = &resolver.props[0];
    remapper.to = &resolver.props[2];

    Trap copy;
    CopyValue(trap, copy, remapper);
    EXPECT_EQ(copy._steamFx.Get(), &resolver.props[2]);
    // Refs inside a list are remapped like single ones: the first entry follows Vent0 to its copy,
    // the second stays with Vent1.
    EXPECT_EQ(copy._watchers[0].Get(), &resolver.props[2]);
    EXPECT_EQ(copy._watchers[1].Get(), &resolver.props[1]);
}

TEST_F(FieldsTest, RefsNeedAResolver) {
    ReadContext noScene(types);
    Trap trap;
    try {
        // With no resolver set, the error comes while the text is being read; ResolvePending isn't
        // even called here.
        ReadValue(ParseYaml("steamFx: Vent0\n", "asset.yaml"), trap, noScene);
        ADD_FAILURE() << "no error";
    } catch (const ContentError& error) {
        EXPECT_EQ(error.Line(), 1);
        EXPECT_NE(error.Message().find("can't be named from here"), std::string::npos) << error.what();
    }
}

}  // namespace

}  // namespace rotfang
