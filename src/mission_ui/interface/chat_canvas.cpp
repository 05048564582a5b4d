/*
 * Binds an optional label to its field, while Display ignores its argument and leaves that label
 * untouched.
 */
#include "mission_ui/interface/chat_canvas.hpp"

#include "engine/ui/label.hpp"

namespace rotfang {

void ChatCanvas::Describe(Fields<ChatCanvas>& fields) {
    fields.Inherit<MonoSingleton<ChatCanvas>>();
    fields.Add("chatText", &ChatCanvas::_chatText);
}

void ChatCanvas::Display(const std::string& /*text*/) {}

}  // namespace rotfang
