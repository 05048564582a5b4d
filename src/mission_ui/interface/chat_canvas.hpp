#pragma once

#include "engine/content/fields.hpp"
#include "toolkit/core/mono_singleton.hpp"

#include <string>

namespace rotfang {

class Label;

/// A label over the mission kept for lines the characters may one day say. It shows nothing yet: a
/// line given to it is let go.
///
///     ChatCanvas: {chatText: Text}
class ChatCanvas final : public MonoSingleton<ChatCanvas> {
public:
    static void Describe(Fields<ChatCanvas>& fields);

    /// Shows nothing, whatever the line.
    void Display(const std::string& text);

protected:
    void InternalInit() override {}
    void InternalOnDestroy() override {}

private:
    Ref<Label> _chatText;
};

}  // namespace rotfang
