#pragma once
#include <functional>
#include <string>

namespace engine {

class GameObject;
class Scene;

// An object template: a named builder that makes a fresh object tree under `parent`.
// Scene::Instantiate runs it, names the copy after the template and only then runs the new
// components' hooks, so builders set every field before anything sees it.
struct Template {
    std::string name;
    std::function<GameObject*(Scene&, GameObject* parent)> build;
    explicit operator bool() const { return static_cast<bool>(build); }
};

}  // namespace engine
