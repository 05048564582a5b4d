/*
 * Turns authored layer names and ignored pairs into the collision matrix of the running physics.
 * Describe binds the two maps, CheckLoaded then holds them against the document they came from,
 * and Apply writes the pairs through Physics::IgnoreLayerCollision. Apply needs a running Physics
 * system, since that call throws without one.
 */
#include "engine/physics/layer_collision_matrix.hpp"

#include "engine/content/content_error.hpp"
#include "engine/content/nearest_name.hpp"
#include "engine/physics/physics.hpp"

#include <fmt/format.h>

#include <stdexcept>

namespace rotfang {

namespace {

// Serves both the content errors and the exception of LayerOf, so a misspelt name reads the same
// in each. The suggestion is added only when NearestName finds one.
std::string UnknownLayerMessage(const std::string& name, const std::map<std::string, int>& layers) {
    std::vector<std::string> names;
    names.reserve(layers.size());
    for (const auto& [known, layer] : layers) {
        names.push_back(known);
    }
    std::string message = fmt::format("'{}' is not one of the layers named under 'layers'", name);
    if (const std::optional<std::string> nearest = NearestName(name, names)) {
        message += fmt::format("; did you mean '{}'?", *nearest);
    }
    return message;
}

}  // namespace

void LayerCollisionMatrix::Describe(Fields<LayerCollisionMatrix>& fields) {
    fields.Required("layers", &LayerCollisionMatrix::_layers);
    fields.Add("ignore", &LayerCollisionMatrix::_ignore);
}

void LayerCollisionMatrix::CheckLoaded(const Node& document) const {
    if (const Node* layers = document.Find("layers"); layers != nullptr && layers->IsMapping()) {
        for (const Node::Pair& pair : layers->Pairs()) {
            // The document is walked instead of the map because its nodes carry the marks for the
            // error. The map must be filled by now: at() throws for a missing key.
            const int layer = _layers.at(pair.key.Text());
            if (layer < 0 || layer >= SceneObject::LayerCount) {
                throw ContentError(pair.value.GetMark(),
                                   fmt::format("layer {} of '{}' is not between 0 and {}", layer, pair.key.Text(),
                                               SceneObject::LayerCount - 1),
                                   true);
            }
        }
    }
    const Node* ignore = document.Find("ignore");
    if (ignore == nullptr || !ignore->IsMapping()) {
        return;
    }
    for (const Node::Pair& pair : ignore->Pairs()) {
        if (!_layers.contains(pair.key.Text())) {
            throw ContentError(pair.key.GetMark(), UnknownLayerMessage(pair.key.Text(), _layers), true);
        }
        if (!pair.value.IsSequence()) {
            continue;
        }
        // Partners must be named under 'layers' too, or LayerOf would throw later in Apply.
        for (const Node& other : pair.value.Items()) {
            if (!_layers.contains(other.Text())) {
                throw ContentError(other.GetMark(), UnknownLayerMessage(other.Text(), _layers), true);
            }
        }
    }
}

int LayerCollisionMatrix::LayerOf(const std::string& name) const {
    const auto found = _layers.find(name);
    if (found == _layers.end()) {
        throw std::out_of_range(UnknownLayerMessage(name, _layers));
    }
    return found->second;
}

void LayerCollisionMatrix::Apply() const {
    for (int a = 0; a < SceneObject::LayerCount; ++a) {
        // Starting at a visits each unordered pair once, a layer with itself included, which is
        // enough because SetCollide writes both directions.
        for (int b = a; b < SceneObject::LayerCount; ++b) {
            Physics::IgnoreLayerCollision(a, b, false);
        }
    }
    for (const auto& [name, others] : _ignore) {
        const int layer = LayerOf(name);
        for (const std::string& other : others) {
            Physics::IgnoreLayerCollision(layer, LayerOf(other));
        }
    }
}

}  // namespace rotfang
