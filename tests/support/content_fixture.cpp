/*
 * Creates the content system on first use over a temporary folder, so a test writes its YAML files
 * before calling Content() or CheckMessages().
 */
#include "tests/support/content_fixture.hpp"

#include <fstream>

namespace rotfang::test {

ContentSystem& ContentTest::Content() {
    if (_content == nullptr) {
        _content = &App().AddSystem<ContentSystem>(folder.Path());
        RegisterTypes(_content->Types());
    }
    return *_content;
}

void ContentTest::Write(const std::string& path, const std::string& text) {
    const auto file = folder.Path() / (path + ".yaml");
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

std::vector<std::string> ContentTest::CheckMessages() {
    std::vector<std::string> messages;
    for (const ContentError& error : Content().Check()) {
        messages.emplace_back(error.what());
    }
    return messages;
}

void ContentTest::TearDown() {
    // The application owns the content system and is destroyed by the base call, so the pointer is
    // dropped first.
    _content = nullptr;
    EngineTest::TearDown();
}

}  // namespace rotfang::test
