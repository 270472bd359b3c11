#pragma once

#include <cstdint>
#include <string>

#include "platform/core/Operation.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace icetag {

class Engine;
class GameObject;
class Transform;
class Collider;
struct Collision;

// A behaviour attached to a scene object. The engine calls the virtual hooks at fixed moments
// of the frame (see docs/architecture.md); everything else is the component's own business.
class Component : public Tracked {
  public:
    Component() = default;
    ~Component() override = default;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    Engine& engine() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    bool isActiveAndEnabled() const;

    // The operations UI controls and delayed calls reach by name. Classes that have any
    // override this and return a table built once.
    virtual const OperationTable& operations() const;

    // Engine calls.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDestroy() {}
    // Contact and trigger calls. The base versions note that the component leaves that call
    // unanswered, and physics stops making it (an override must not call them).
    virtual void OnCollisionEnter(const Collision&) {
        leaveUnanswered(ContactCall::CollisionEnter);
    }
    virtual void OnCollisionStay(const Collision&) { leaveUnanswered(ContactCall::CollisionStay); }
    virtual void OnCollisionExit(const Collision&) { leaveUnanswered(ContactCall::CollisionExit); }
    virtual void OnTriggerEnter(Collider&) { leaveUnanswered(ContactCall::TriggerEnter); }
    virtual void OnTriggerStay(Collider&) { leaveUnanswered(ContactCall::TriggerStay); }
    virtual void OnTriggerExit(Collider&) { leaveUnanswered(ContactCall::TriggerExit); }
    enum class ContactCall : uint8_t {
        CollisionEnter,
        CollisionStay,
        CollisionExit,
        TriggerEnter,
        TriggerStay,
        TriggerExit
    };
    // False once the base version of the call ran.
    bool answers(ContactCall call) const { return (unanswered_ & callBit(call)) == 0; }

    // Timed routines: run at once up to the first wait; end when the object is deactivated.
    uint64_t StartRoutine(Routine routine);
    void StopRoutine(uint64_t id);
    void StopAllRoutines();
    // Delayed calls by operation name in scaled seconds. An unknown name throws.
    void Invoke(const std::string& operation, double delaySeconds);
    void CancelInvoke(const std::string& operation);
    void CancelInvoke();
    bool IsInvoking(const std::string& operation) const;

    template <class T>
    T* GetComponent() const;

    bool awoken() const { return awoken_; }
    bool started() const { return started_; }

  protected:
    // For kinds with no per-frame work (renderers, colliders, bodies), of which a shatter
    // makes thousands: the Update and LateUpdate passes leave them out. Called from the
    // constructor of a class that makes Update and LateUpdate final.
    void skipFrameCalls() { frameCalls_ = false; }

  private:
    friend class GameObject;
    friend class Engine;
    static uint8_t callBit(ContactCall call) { return uint8_t(1u << unsigned(call)); }
    void leaveUnanswered(ContactCall call) { unanswered_ |= callBit(call); }

    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool live_ = false;  // OnEnable called without a matching OnDisable
    bool started_ = false;
    bool destroyed_ = false;
    bool frameCalls_ = true;
    bool startQueued_ = false;  // on the engine's list of components due to start
    uint8_t unanswered_ = 0;    // contact calls seen to reach the base versions
    uint64_t serial_ = 0;       // attach order, across all objects
};

}  // namespace icetag
