#pragma once

#include "engine/content/asset_ref.hpp"
#include "engine/content/fields.hpp"
#include "engine/scene/component.hpp"

namespace rotfang {

class Template;

/// A decorative fountain that throws a spinning coin out every little while.
class CoinSpawner : public Component {
public:
    static void Describe(Fields<CoinSpawner>& fields);

    void Awake() override;
    void Update() override;

private:
    AssetRef<Template> _template;
    float _spawnDelay = 1;  ///< Seconds of game time.
    float _spawnDistance = 2;
    float _angularVelocity = 1;
    double _spawnTime = 0;
};

}  // namespace rotfang
