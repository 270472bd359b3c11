#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace icetag {

class Engine;

// A scene object: name, tag, layer, active flag, transform and components. Created and
// destroyed through the Engine, which owns it.
class GameObject : public Tracked {
  public:
    GameObject(Engine& engine, std::string name);
    ~GameObject() override;

    Engine& engine() const { return engine_; }
    const std::string& name() const { return name_; }
    void setName(std::string n);
    const std::string& tag() const { return tag_; }
    void setTag(std::string t);
    bool CompareTag(std::string_view t) const { return tag_ == t; }
    int layer() const { return layer_; }
    void setLayer(int l) { layer_ = l; }

    bool activeSelf() const { return activeSelf_; }
    // Active in the scene only when it and all of its parents are.
    bool activeInHierarchy() const;
    void SetActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    GameObject& root() { return transform_.root().gameObject(); }
    GameObject* parent() const;
    GameObject& child(size_t index) const;
    size_t childCount() const { return transform_.childCount(); }
    // Finds a descendant by name, depth first.
    GameObject* findChild(std::string_view childName) const;

    // Kept across scene loads (only meaningful for root objects).
    void setKeepAcrossScenes(bool keep) { keep_ = keep; }
    bool keepAcrossScenes() const { return keep_; }
    // Destruction requested and not yet carried out.
    bool destroyPending() const { return destroyPending_; }

    template <class T, class... Args>
    T& addComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        attach(std::move(owned));
        return ref;
    }

    template <class T>
    T* getComponent() const {
        for (const auto& c : components_) {
            if (c->destroyed_) continue;
            if constexpr (std::is_final_v<T>) {
                // Nothing derives from a final type: comparing types beats a cast.
                if (typeid(*c) == typeid(T)) return static_cast<T*>(c.get());
            } else if (auto* t = dynamic_cast<T*>(c.get())) {
                return t;
            }
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (!c->destroyed_)
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // On this object, else on its root.
    template <class T>
    T* getComponentHereOrOnRoot() {
        if (T* t = getComponent<T>()) return t;
        return root().getComponent<T>();
    }
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (T* t = getComponent<T>()) return t;
        for (Transform* c : transform_.children())
            if (T* t = c->gameObject().template getComponentInChildren<T>(includeInactive))
                return t;
        return nullptr;
    }
    template <class T>
    T* getComponentInParent() {
        for (Transform* t = &transform_; t; t = t->parent())
            if (T* c = t->gameObject().getComponent<T>()) return c;
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  private:
    friend class Engine;
    friend class Component;
    void attach(std::unique_ptr<Component> component);

    Engine& engine_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool keep_ = false;
    bool destroyPending_ = false;
    bool removed_ = false;
    bool pruneComponents_ = false;  // holds destroyed components not yet freed
    uint64_t serial_ = 0;           // creation order
    size_t slot_ = 0;               // index in the engine's object list
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* Component::GetComponent() const {
    return owner_->getComponent<T>();
}

}  // namespace icetag
