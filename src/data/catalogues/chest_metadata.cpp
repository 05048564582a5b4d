/*
 * Describes a chest's fields to the content loader and adds a field kind for lists of chances that
 * checks each number as it is read. Writing and copying go through the ordinary value functions
 * without a check.
 */
#include "data/catalogues/chest_metadata.hpp"

namespace rotfang {

namespace {

/// A chance of a card slot.
class ChanceList final : public FieldBase {
public:
    ChanceList(std::string name, std::vector<float> ChestMetadata::* member)
        : FieldBase(std::move(name), false), _member(member) {}

    void Read(void* object, const Node& value, ReadContext& context) const override {
        std::vector<float> chances;
        ReadValue(value, chances, context);
        for (size_t i = 0; i < chances.size(); ++i) {
            // Written as a negated range test so that NaN, which fails every comparison, is
            // refused too. The item at the same index supplies the error position: in 0.5, 1.2 the
            // error points at the second entry.
            if (!(chances[i] >= 0 && chances[i] <= 1)) {
                throw ContentError(value.Items()[i].GetMark(),
                                   fmt::format("a chance must be from 0 to 1, found {}", chances[i]));
            }
        }
        // Stored only after every entry has passed, so a refused list leaves the member as it was.
        static_cast<ChestMetadata*>(object)->*_member = std::move(chances);
    }
    Node Write(const void* object, WriteContext& context) const override {
        return WriteValue<std::vector<float>>(static_cast<const ChestMetadata*>(object)->*_member, context);
    }
    void Copy(const void* from, void* to, CopyContext& context) const override {
        CopyValue(static_cast<const ChestMetadata*>(from)->*_member, static_cast<ChestMetadata*>(to)->*_member,
                  context);
    }

private:
    std::vector<float> ChestMetadata::* _member;
};

}  // namespace

void ChestMetadata::Describe(Fields<ChestMetadata>& fields) {
    fields.Required("raritySelector", &ChestMetadata::_raritySelector);
    fields.Add("coins", &ChestMetadata::_coins);
    fields.Add("gems", &ChestMetadata::_gems);
    // The pointers to private members are formed inside the class, which lets one helper serve
    // both lists without being a friend.
    fields.Custom(std::make_unique<ChanceList>("weaponTypes", &ChestMetadata::_weaponTypes));
    fields.Custom(std::make_unique<ChanceList>("survivorTypes", &ChestMetadata::_survivorTypes));
    fields.Add("weaponAmountByRarity", &ChestMetadata::_weaponAmountByRarity);
    fields.Add("survivorAmountPerCard", &ChestMetadata::_survivorAmountPerCard);
}

}  // namespace rotfang
