/*
 * Reads, writes and copies the authored part of a task tree, and links tasks to their parent and
 * tree. The Describe functions build on one another, so a composite or decorator also has the
 * fields of a parent and of a plain task. Children pass through ParentTask::AddChild whether they
 * come from a file, a copy or code, which keeps the child limit and the parent links in one place.
 */
#include "engine/behaviour_tree/task.hpp"

#include "engine/behaviour_tree/behaviour_tree.hpp"

#include <fmt/format.h>

#include <stdexcept>

namespace rotfang {

/// A parent's children: read one by one through `AddChild`, so that a decorator given two is a fault
/// of the file, and copied task by task.
class ChildTasksField final : public FieldBase {
public:
    ChildTasksField() : FieldBase("children", false) {}

    // Replaces the children the parent had. Null means none, a list gives one child per item, and
    // anything else is read as a single child.
    void Read(void* object, const Node& value, ReadContext& context) const override {
        auto& parent = *static_cast<ParentTask*>(object);
        parent._children.clear();
        if (value.IsNull()) {
            return;
        }
        if (!value.IsSequence()) {
            Add(parent, ReadPolymorphic<Task>(value, context), value);
            return;
        }
        for (const Node& item : value.Items()) {
            Add(parent, ReadPolymorphic<Task>(item, context), item);
        }
    }

    // Writes a list even for a single child that was read without one; Read accepts both forms.
    Node Write(const void* object, WriteContext& context) const override {
        Node list = Node::Sequence();
        for (const std::unique_ptr<Task>& child : static_cast<const ParentTask*>(object)->_children) {
            list.Push(WritePolymorphic<Task>(*child, context));
        }
        return list;
    }

    void Copy(const void* from, void* to, CopyContext& context) const override {
        auto& copy = *static_cast<ParentTask*>(to);
        copy._children.clear();
        for (const std::unique_ptr<Task>& child : static_cast<const ParentTask*>(from)->_children) {
            // AddChild points the new child at the copy, not at the parent it was copied from.
            copy.AddChild(CopyPolymorphic<Task>(*child, context));
        }
    }

private:
    static void Add(ParentTask& parent, std::unique_ptr<Task> child, const Node& where) {
        // AddChild has the same limit but throws a logic_error without a place in the file, so it
        // is tested here first. With a limit of 1, the second item finds a count of 1 and is the
        // one marked.
        if (parent.ChildCount() >= parent.MaxChildren()) {
            throw ContentError(where.GetMark(),
                               fmt::format("{} takes at most {} {}", parent.Label(), parent.MaxChildren(),
                                           parent.MaxChildren() == 1 ? "child" : "children"));
        }
        parent.AddChild(std::move(child));
    }
};

void Task::Describe(Fields<Task>& fields) {
    fields.Add("label", &Task::_label);
    fields.Add("disabled", &Task::_disabled);
}

void ParentTask::Describe(Fields<ParentTask>& fields) {
    fields.Inherit<Task>();
    fields.Custom(std::make_unique<ChildTasksField>(), true);
}

void Composite::Describe(Fields<Composite>& fields) {
    fields.Inherit<ParentTask>();
    fields.Add("abortType", &Composite::_abortType);
}

void Decorator::Describe(Fields<Decorator>& fields) {
    fields.Inherit<ParentTask>();
}

const char* ToString(TaskStatus status) {
    switch (status) {
        case TaskStatus::Inactive:
            return "Inactive";
        case TaskStatus::Failure:
            return "Failure";
        case TaskStatus::Success:
            return "Success";
        case TaskStatus::Running:
            return "Running";
    }
    // Reached only by a value outside the enumerators, such as one cast from a number.
    return "?";
}

// The scene object and transform getters go through here, so they throw in the same way for a task
// without a tree.
BehaviourTree& Task::Tree() const {
    if (_tree == nullptr) {
        throw std::logic_error(fmt::format("{} is in no behaviour tree", Label()));
    }
    return *_tree;
}

SceneObject& Task::GetSceneObject() const {
    return Tree().GetSceneObject();
}

Transform& Task::GetTransform() const {
    return GetSceneObject().GetTransform();
}

std::string Task::Label() const {
    // typeid on the dereferenced pointer gives the most derived type, so an unlabelled task is
    // logged under its concrete class.
    return _label.empty() ? ReadableTypeName(typeid(*this)) : _label;
}

// Both checks come before any change, so a throw leaves the parent as it was.
Task& ParentTask::AddChild(std::unique_ptr<Task> child) {
    if (child == nullptr) {
        throw std::invalid_argument(fmt::format("{} was given no child", Label()));
    }
    if (ChildCount() >= MaxChildren()) {
        throw std::logic_error(fmt::format("{} takes at most {} children", Label(), MaxChildren()));
    }
    child->_parent = this;
    // Hands on the parent's tree as it is now, which may be null; tasks already below the child
    // are not touched.
    child->_tree = _tree;
    _children.push_back(std::move(child));
    // The reference stays valid when the vector grows, because the task itself is on the heap.
    return *_children.back();
}

}  // namespace rotfang
