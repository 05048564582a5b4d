/*
 * Exercises WeaponPicker::Offer with six plain guns, a fake record and a seeded random source. New
 * players must get the authored choice untouched; others get a draw of three that includes an
 * unlocked weapon and uses up its id. The id is passed by reference, so each test reads it back
 * after the call.
 */
#include "missions/pickers/picker_draws.hpp"

#include "engine/core/random.hpp"
#include "tests/data/support/fake_pick_record.hpp"

#include <gmock/gmock.h>

namespace rotfang {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Not;
// Always common and always valid, so that no gun is turned down by its own rules.
class Gun final : public IPickable {
public:
    explicit Gun(std::string name) : _name(std::move(name)) {}
    const std::string& DisplayName() const override { return _name; }
    RarityType Rarity() const override { return RarityType::Common; }
    bool IsValidForPicking(const PickContext&, std::span<const IPickable* const>) const override { return true; }

private:
    std::string _name;
};

class WeaponPickerTest : public ::testing::Test {
protected:
    WeaponPickerTest() {
        selector.SetRows(RarityType::Common, {RarityDistributionData(RarityType::Common, 1, 0, 10, 0.1f)});
        for (const char* name : {"Pistol", "Shotgun", "Rifle", "Smg", "Bow", "Minigun"}) {
            // The guns are owned here and listed by plain pointer in the same order. Each has its
            // own allocation, so the pointers hold while the vector grows.
            guns.push_back(std::make_unique<Gun>(name));
            all.push_back(guns.back().get());
        }
        // Rifle, Pistol, Shotgun: deliberately not the order of the full list, so a match proves
        // that the authored order is kept.
        first = {all[2], all[0], all[1]};
    }

    std::vector<Gun*> Offer(bool isNewPlayer, std::optional<std::string>& unlockedId, Gun* unlocked) {
        const PickContext context{record, random};
        return WeaponPicker::Offer<Gun>(selector, first, all, isNewPlayer, unlockedId, unlocked, context);
    }

    RaritySelector selector;
    std::vector<std::unique_ptr<Gun>> guns;
    std::vector<Gun*> all;
    std::vector<Gun*> first;
    test::FakePickRecord record;
    // The fixed seed makes every run draw the same offers.
    Random random{11};
};

TEST_F(WeaponPickerTest, ANewPlayerGetsTheAuthoredFirstChoiceAndNoCounterMoves) {
    std::optional<std::string> unlocked = "1f0c8a52-0000-4000-8000-000000000001";
    EXPECT_THAT(Offer(true, unlocked, all[5]), ElementsAre(all[2], all[0], all[1]));
    EXPECT_TRUE(record.counters.empty());
    EXPECT_TRUE(unlocked.has_value()) << "the unlocked weapon waits for a mission with a draw";
}

TEST_F(WeaponPickerTest, TheUnlockedWeaponIsOfferedOnceAndItsIdCleared) {
    // The random source carries on between rounds, while the id is set afresh for each.
    for (int round = 0; round < 10; ++round) {
        std::optional<std::string> unlocked = "minigun";
        const std::vector<Gun*> offers = Offer(false, unlocked, all[5]);
        EXPECT_EQ(offers.size(), 3u);
        EXPECT_THAT(offers, Contains(all[5]));
        EXPECT_FALSE(unlocked.has_value());
        // A set drops repeats, so equal sizes mean three different guns.
        EXPECT_EQ(std::set<Gun*>(offers.begin(), offers.end()).size(), offers.size());
    }
    std::optional<std::string> blank = "  ";
    EXPECT_THAT(Offer(false, blank, all[5]), Not(Contains(nullptr)));
    // An id is present but its gun is null: the null must not reach the offer, yet the id is still
    // used up.
    std::optional<std::string> unknown = "gone";
    const std::vector<Gun*> offers = Offer(false, unknown, nullptr);
    EXPECT_EQ(offers.size(), 3u);
    EXPECT_THAT(offers, Not(Contains(nullptr))) << "an id of no weapon leaves the draw as it is";
    EXPECT_FALSE(unknown.has_value());
}

}  // namespace
}  // namespace rotfang
