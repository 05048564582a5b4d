#pragma once

#include "engine/content/fields.hpp"
#include "engine/core/ref.hpp"
#include "toolkit/core/mono_singleton.hpp"

#include <string>
#include <vector>

namespace rotfang {

/// The earlier framework's language of the run, a scene singleton.
class LocalizationManager final : public MonoSingleton<LocalizationManager> {
public:
    static void Describe(Fields<LocalizationManager>& fields);

    const std::string& CurrentLanguage() const { return _currentLanguage; }

protected:
    void InternalInit() override {}
    void InternalOnDestroy() override {}

private:
    std::string _currentLanguage = "EN";
};

/// Shows its targets only while the run's language is its own; without a language manager it changes
/// nothing.
class LocalizedObject final : public Component {
public:
    static void Describe(Fields<LocalizedObject>& fields);

    void Start() override;

    std::string Language = "EN";
    std::vector<Ref<SceneObject>> targets;
};

/// The earlier framework's service singleton; it does nothing.
class LumenServices final : public MonoSingleton<LumenServices> {
public:
    static void Describe(Fields<LumenServices>& fields) { fields.Inherit<MonoSingleton<LumenServices>>(); }

protected:
    void InternalInit() override {}
    void InternalOnDestroy() override {}
};

void RegisterLumenTypes(TypeRegistry& types);

}  // namespace rotfang
