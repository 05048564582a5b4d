#pragma once

#include "engine/scene/content_system.hpp"
#include "tests/support/engine_fixture.hpp"
#include "tests/support/temp_folder.hpp"

#include <string>
#include <vector>

namespace rotfang::test {

/// A running engine with content read from a temporary assets folder.
class ContentTest : public EngineTest {
protected:
    /// The content of the folder as written so far; made on first use, as the library reads the folder's
    /// list of files once. Test types are registered by `RegisterTypes`.
    ContentSystem& Content();

    void Write(const std::string& path, const std::string& text);
    /// Every fault that the content check finds, as text.
    std::vector<std::string> CheckMessages();

    virtual void RegisterTypes(TypeRegistry& /*types*/) {}

    void TearDown() override;

    TempFolder folder;

private:
    ContentSystem* _content = nullptr;
};

}  // namespace rotfang::test
