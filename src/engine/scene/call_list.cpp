/*
 * Reads, copies and runs lists of method calls wired up in content files. Reading has two phases:
 * `Read` checks the shape of each entry at once, then defers a step that finds the object, the
 * component and the method once the file's objects exist. That step stores the component together
 * with its type entry and method, which `Invoke` later uses without any lookup by name. Copying
 * keeps the method and argument and only redirects the target.
 */
#include "engine/scene/call_list.hpp"

#include "engine/content/nearest_name.hpp"
#include "engine/core/event.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/scene_object.hpp"

#include <array>
#include <ranges>

namespace rotfang {

namespace {

constexpr std::array<std::string_view, 3> CallKeys{"target", "call", "argument"};

// Gives null when the resolver's result is null or not a `SceneObject`; callers turn that into an
// error or an empty hint.
SceneObject* ResolveObject(ReferenceResolver& resolver, std::string_view path, const Mark& mark) {
    const ReferenceRequest request{path, typeid(SceneObject), &content_detail::IsA<SceneObject>, mark};
    return dynamic_cast<SceneObject*>(resolver.Resolve(request));
}

/// Walks the path by hand from where it starts, to name the nearest child where it goes astray.
std::string NearestPathHint(ReferenceResolver& resolver, std::string_view path, const Mark& mark) {
    SceneObject* at = nullptr;
    std::string_view rest = path;
    // A path from the root is split after its first name: "/Audio/Music" starts at "/Audio" and
    // leaves "Music" to walk. Other paths start at the object being read.
    if (rest.starts_with('/')) {
        const size_t slash = rest.find('/', 1);
        at = ResolveObject(resolver, rest.substr(0, slash), mark);
        rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
    } else {
        at = ResolveObject(resolver, ".", mark);
    }
    for (const auto segment : std::views::split(rest, '/')) {
        const std::string_view name(segment.begin(), segment.end());
        // The start was not found, or ".." led to no parent, so there are no children to suggest.
        if (at == nullptr) {
            return {};
        }
        if (name.empty() || name == ".") {
            continue;
        }
        if (name == "..") {
            at = at->Parent();
            continue;
        }
        SceneObject* next = nullptr;
        std::vector<std::string> names;
        for (const std::unique_ptr<SceneObject>& child : at->Children()) {
            // Every child's name is gathered, as the suggestion needs them all if none matches.
            names.push_back(child->Name());
            if (child->Name() == name) {
                next = child.get();
            }
        }
        if (next == nullptr) {
            return DidYouMean(name, names);
        }
        at = next;
    }
    return {};
}

// Counts a key with a null value as missing. The reference points into `call`, so it is good only
// as long as that node.
const Node& Expect(const Node& call, std::string_view key) {
    const Node* found = call.Find(key);
    if (found == nullptr || found->IsNull()) {
        throw ContentError(call.GetMark(), fmt::format("a call needs '{}'", key));
    }
    return *found;
}

// Refuses unknown keys, so that a misspelt "argument" is reported and not silently dropped.
void CheckKeys(const Node& call) {
    const std::vector<std::string> known(CallKeys.begin(), CallKeys.end());
    for (const Node::Pair& pair : call.Pairs()) {
        if (std::ranges::find(CallKeys, pair.key.Text()) == CallKeys.end()) {
            throw ContentError(pair.key.GetMark(), fmt::format("unknown key '{}' in a call{}", pair.key.Text(),
                                                               DidYouMean(pair.key.Text(), known)));
        }
    }
}

}  // namespace

void CallList::Invoke() const {
    for (const Call& call : _calls) {
        Component* target = call.target.Get();
        if (target == nullptr) {
            continue;
        }
        try {
            // `entry` and `method` were stored together by `Read`, so the converted pointer suits
            // the method it is passed to.
            call.method->Invoke(call.entry->toType(target), call.argument);
        } catch (...) {
            Log::Error("The call of {} on {} failed: {}", call.method->Name(), target->ToString(),
                       detail::ExceptionText(std::current_exception()));
        }
    }
}

void ValueKind<CallList>::Read(const Node& node, CallList& value, ReadContext& context) {
    // Cleared first, so reading into a used list replaces its calls, and a null node leaves it
    // empty.
    value._calls.clear();
    if (node.IsNull()) {
        return;
    }
    if (!node.IsSequence()) {
        content_detail::ThrowWrongKind(node, "a list of calls");
    }
    ReferenceResolver* resolver = context.Resolver();
    // An empty list needs no resolver, so it can be read anywhere.
    if (resolver == nullptr && node.Size() > 0) {
        throw ContentError(node.GetMark(), "calls to objects in the scene can't be made from here");
    }
    // Sized now: the steps below fill the calls in place once every object of the file exists.
    value._calls.resize(node.Size());
    for (size_t i = 0; i < node.Size(); ++i) {
        const Node& item = node.Items()[i];
        if (!item.IsMapping()) {
            content_detail::ThrowWrongKind(item, "a call: {target: path, call: Method}");
        }
        CheckKeys(item);
        const Node& target = Expect(item, "target");
        content_detail::ExpectPath(target);
        const Node& method = Expect(item, "call");
        const Node* argument = item.Find("argument");
        // The step holds a reference into `_calls`, so the list must be neither resized nor moved
        // away until it has run. The nodes are captured by value, because the step runs after this
        // function has moved on.
        context.Defer([&call = value._calls[i], resolver, &types = context.Types(), assets = context.Assets(), target,
                       method, argument = argument != nullptr ? std::optional<Node>(*argument) : std::nullopt] {
            SceneObject* object = ResolveObject(*resolver, target.Text(), target.GetMark());
            if (object == nullptr) {
                throw ContentError(target.GetMark(),
                                   fmt::format("no object '{}'{}", target.Text(),
                                               NearestPathHint(*resolver, target.Text(), target.GetMark())));
            }
            std::vector<std::string> methods;
            for (const std::unique_ptr<Component>& owned : object->Components()) {
                Component* component = owned.get();
                // Looked up by the component's actual type; one that is not filed under
                // `Component` can't be the target of a call.
                const TypeEntry* entry = types.FindType(typeid(Component), typeid(*component));
                if (entry == nullptr) {
                    continue;
                }
                // The first component in the object's order that has the method wins, even if a
                // later one has it too.
                if (const MethodBase* found = entry->fields->FindMethod(method.Text())) {
                    call.target = Ref<Component>(component);
                    call.entry = entry;
                    call.method = found;
                    break;
                }
                // The names of components passed over are kept for the suggestion in the error
                // below.
                std::ranges::copy(entry->fields->MethodNames(), std::back_inserter(methods));
            }
            // Still null when nothing matched, since clearing and resizing made each call afresh.
            if (call.method == nullptr) {
                throw ContentError(method.GetMark(), fmt::format("'{}' has no method '{}'{}", target.Text(),
                                                                 method.Text(), DidYouMean(method.Text(), methods)));
            }
            // Both directions are faults: an argument the method does not take, and a missing one
            // that it needs. The error points at the argument if there is one, otherwise at the
            // method's name.
            if (call.method->TakesArgument() != argument.has_value()) {
                throw ContentError(argument ? argument->GetMark() : method.GetMark(),
                                   fmt::format("{} takes {}", method.Text(),
                                               call.method->TakesArgument() ? "an argument" : "no argument"));
            }
            if (argument) {
                // The argument gets a context of its own, whose deferred steps are finished here,
                // so the call is complete when this step ends.
                ReadContext argumentContext(types, assets);
                call.argument = call.method->ReadArgument(*argument, argumentContext);
                argumentContext.ResolvePending();
            }
        });
    }
}

Node ValueKind<CallList>::Write(const CallList& value, WriteContext& /*context*/) {
    // Comes out as an empty sequence, which `Read` accepts even without a resolver.
    if (value.Empty()) {
        return Node::Sequence();
    }
    // Only stored records are written, and their calls' targets lie in scenes that no written text names.
    throw std::logic_error("the targets of calls lie in a scene, and no written text can name them");
}

void ValueKind<CallList>::Copy(const CallList& from, CallList& to, CopyContext& context) {
    // `from` and `to` must be different lists, as this would empty the source too.
    to._calls.clear();
    to._calls.reserve(from._calls.size());
    for (const CallList::Call& call : from._calls) {
        CallList::Call copy = call;
        // A target that is already gone stays null in the copy, and `Invoke` passes over it. The
        // call keeps its place in the order.
        Object* mapped = call.target ? context.Remap(call.target.Get()) : nullptr;
        copy.target = Ref<Component>(dynamic_cast<Component*>(mapped));
        to._calls.push_back(std::move(copy));
    }
}

}  // namespace rotfang
