/*
 * Holds a pointer to the run's catalogue without owning it. Use() must come before the first
 * Current(); a second Use() redirects later calls, while references already handed out still point
 * to the earlier catalogue.
 */
#include "data/record/record_catalogue.hpp"

#include "engine/core/run_long.hpp"

#include <stdexcept>

namespace rotfang {

namespace {

struct CatalogueInUse {
    const RecordCatalogue* catalogue = nullptr;
};

}  // namespace

void RecordCatalogue::Use(const RecordCatalogue& catalogue) {
    RunLong<CatalogueInUse>().catalogue = &catalogue;
}

const RecordCatalogue& RecordCatalogue::Current() {
    const RecordCatalogue* catalogue = RunLong<CatalogueInUse>().catalogue;
    if (catalogue == nullptr) {
        throw std::logic_error("No catalogue is in use for the player record: the game sets one at start-up");
    }
    return *catalogue;
}

}  // namespace rotfang
