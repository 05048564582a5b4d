#include "tests/mission_ui/support/mission_ui_fixture.hpp"

#include "combat/combat_types.hpp"
#include "mission_ui/mission_ui_types.hpp"
#include "toolkit/core/toolkit_core_types.hpp"
#include "toolkit/interface/interface_types.hpp"
#include "toolkit/pools/pool_types.hpp"

#include <fstream>

namespace rotfang::test {

void MissionUiTest::SetUp() {
    EngineTest::SetUp();
    WriteAssets();
    content = &App().AddSystem<ContentSystem>(folder.Path());
    RegisterToolkitCoreTypes(content->Types());
    RegisterPoolTypes(content->Types());
    RegisterInterfaceTypes(content->Types());
    RegisterCombatTypes(content->Types());
    RegisterMissionUiTypes(content->Types());
}

SceneObject& MissionUiTest::MakeTemplate(const std::string& name) {
    SceneObject& object = TestScene().CreateObject(name);
    object.SetActive(false);
    return object;
}

void MissionUiTest::WriteAsset(const std::string& path, const std::string& yaml) {
    const std::filesystem::path file = folder.Path() / (path + ".yaml");
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << yaml;
}

rotfang::Template& MissionUiTest::LoadTemplate(const std::string& path) {
    return content->Load<rotfang::Template>(path);
}

}  // namespace rotfang::test
