/*
 * Lists the composites' inherited fields and keeps the shuffled order that maps places to child
 * indices and back.
 */
#include "engine/behaviour_tree/composites.hpp"

#include "engine/scene/application.hpp"

#include <algorithm>
#include <numeric>

namespace rotfang {

void Sequence::Describe(Fields<Sequence>& fields) {
    fields.Inherit<Composite>();
}

void Selector::Describe(Fields<Selector>& fields) {
    fields.Inherit<Composite>();
}

void RandomSequence::Describe(Fields<RandomSequence>& fields) {
    fields.Inherit<Sequence>();
}

void RandomSelector::Describe(Fields<RandomSelector>& fields) {
    fields.Inherit<Selector>();
}

void Parallel::Describe(Fields<Parallel>& fields) {
    fields.Inherit<Composite>();
}

void ParallelSelector::Describe(Fields<ParallelSelector>& fields) {
    fields.Inherit<Composite>();
}

void ShuffledOrder::Shuffle(int count) {
    // A negative count gives an empty order.
    _order.resize(static_cast<std::size_t>(std::max(count, 0)));
    std::iota(_order.begin(), _order.end(), 0);
    SharedRandom().Shuffle(std::span<int>(_order));
}

int ShuffledOrder::ChildAt(int position) const {
    // Expects a position of 0 or more. With the order {2, 0, 1}, place 0 gives child 2 and place 3
    // gives -1, on which RunSequential ends the composite.
    return position < static_cast<int>(_order.size()) ? _order[static_cast<std::size_t>(position)] : -1;
}

int ShuffledOrder::PlaceOf(int childIndex) const {
    const auto found = std::ranges::find(_order, childIndex);
    // In that order child 0 has place 1; an unknown child gives 0.
    return found == _order.end() ? 0 : static_cast<int>(found - _order.begin());
}

}  // namespace rotfang
