#pragma once

#include "engine/content/fields.hpp"
#include "engine/content/loaded_check.hpp"
#include "engine/core/ref.hpp"

#include <map>
#include <string>
#include <vector>

namespace rotfang {

/// The authored collision matrix of a game: names for the layers it uses, and for each of them the layers
/// its colliders pass through. Every pair that is not listed collides. Queries are not touched by it: they
/// name their layers themselves.
class LayerCollisionMatrix : public Object, public LoadedCheck {
public:
    static void Describe(Fields<LayerCollisionMatrix>& fields);

    void CheckLoaded(const Node& document) const override;

    /// Makes the running physics' matrix exactly this one: the listed pairs apart, every other pair
    /// together, so that applying it twice, or after a test changed the matrix, gives the same.
    void Apply() const;

    /// The layer of that name; throws `std::out_of_range` when the file names none such.
    int LayerOf(const std::string& name) const;

private:
    std::map<std::string, int> _layers;
    std::map<std::string, std::vector<std::string>> _ignore;
};

}  // namespace rotfang
