#pragma once

#include "engine/content/fields.hpp"
#include "engine/scene/component.hpp"

#include <any>
#include <vector>

namespace rotfang {

struct TypeEntry;

/// Calls wired up in a file, as a button's `onClick`:
///
///     onClick:
///       - {target: ../Panel, call: Close}
///       - {target: /Audio, call: SetVolume, argument: 0.5}
///
/// Each call names an object by its path from the object being read, and a method that one of that
/// object's components describes with `fields.Method`. Both are found when the file is loaded, so a
/// wrong name is a fault of the file. `Invoke` makes every call in order; one that throws is logged and
/// the rest still run. A call whose component has been destroyed is passed over.
class CallList {
public:
    void Invoke() const;

    size_t Size() const { return _calls.size(); }
    bool Empty() const { return _calls.empty(); }

private:
    friend struct ValueKind<CallList>;

    struct Call {
        Ref<Component> target;
        /// The target's type as filed under `Component`.
        const TypeEntry* entry = nullptr;
        const MethodBase* method = nullptr;
        std::any argument;
    };

    std::vector<Call> _calls;
};

template <>
struct ValueKind<CallList> {
    static void Read(const Node& node, CallList& value, ReadContext& context);
    static Node Write(const CallList& value, WriteContext& context);
    /// A call to a component of the copied objects goes to its copy.
    static void Copy(const CallList& from, CallList& to, CopyContext& context);
};

}  // namespace rotfang
