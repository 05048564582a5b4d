#pragma once

#include "engine/scene/content_system.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/template.hpp"
#include "tests/support/engine_fixture.hpp"
#include "tests/support/temp_folder.hpp"

#include <string>

namespace rotfang::test {

/// A running engine with the mission interface's types, so that pooled copies of code-made templates
/// can be made.
class MissionUiTest : public EngineTest {
protected:
    void SetUp() override;

    /// An inactive object to make pooled copies from.
    SceneObject& MakeTemplate(const std::string& name);
    /// Writes the fixture's own assets; the folder is read once, right after this.
    virtual void WriteAssets() {}
    void WriteAsset(const std::string& path, const std::string& yaml);
    rotfang::Template& LoadTemplate(const std::string& path);

    TempFolder folder;
    ContentSystem* content = nullptr;
};

}  // namespace rotfang::test
