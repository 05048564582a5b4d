#include "engine/behaviour_tree/task.hpp"

#include "engine/behaviour_tree/behaviour_tree.hpp"

#include <fmt/format.h>

#include <stdexcept>

namespace rotfang {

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
    return "?";
}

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
    return _label.empty() ? ReadableTypeName(typeid(*this)) : _label;
}

Task& ParentTask::AddChild(std::unique_ptr<Task> child) {
    if (child == nullptr) {
        throw std::invalid_argument(fmt::format("{} was given no child", Label()));
    }
    if (ChildCount() >= MaxChildren()) {
        throw std::logic_error(fmt::format("{} takes at most {} children", Label(), MaxChildren()));
    }
    child->_parent = this;
    child->_tree = _tree;
    _children.push_back(std::move(child));
    return *_children.back();
}

}  // namespace rotfang
