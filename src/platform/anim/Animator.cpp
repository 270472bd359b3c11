#include "platform/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"

namespace icetag {
namespace {

// The smallest damping time the spring accepts; shorter ones would overshoot numerically.
constexpr float kMinimumDampTime = 1e-4f;

}  // namespace

void Animator::SetFloat(std::string_view name, float value) {
    auto it = floats_.find(name);
    if (it == floats_.end()) it = floats_.emplace(std::string(name), FloatParameter{}).first;
    it->second = {value, 0};
}

void Animator::SetFloat(std::string_view name, float value, float dampTime, float deltaTime) {
    if (dampTime <= 0) {
        SetFloat(name, value);
        return;
    }
    auto it = floats_.find(name);
    if (it == floats_.end()) it = floats_.emplace(std::string(name), FloatParameter{}).first;
    FloatParameter& p = it->second;
    if (!(deltaTime > 0)) return;

    const float smooth = std::max(kMinimumDampTime, dampTime);
    const float omega = 2.0f / smooth;
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = p.value - value;
    const float temp = (p.velocity + omega * change) * deltaTime;
    p.velocity = (p.velocity - omega * temp) * decay;
    float next = value + (change + temp) * decay;
    // The spring never carries the value past its target.
    if ((value - p.value > 0) == (next > value)) {
        next = value;
        p.velocity = 0;
    }
    p.value = next;
}

float Animator::GetFloat(std::string_view name) const {
    auto it = floats_.find(name);
    return it == floats_.end() ? 0.0f : it->second.value;
}

void Animator::SetBool(std::string_view name, bool value) {
    auto it = bools_.find(name);
    if (it == bools_.end())
        bools_.emplace(std::string(name), value);
    else
        it->second = value;
}

bool Animator::GetBool(std::string_view name) const {
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

void Animator::FireEvent(std::string_view function) {
    // A handler may add components to this object; the list is taken before any call.
    std::vector<Ref<Component>> receivers;
    for (const auto& c : gameObject().components())
        if (c->operations().has(function)) receivers.emplace_back(c.get());
    for (const Ref<Component>& r : receivers)
        if (Component* c = r.get()) c->operations().call(*c, function);
}

void Animator::OnEnable() {
    // Ground covered while switched off (frozen, carried by a transition) is not walked.
    lastPosition_.reset();
}

void Animator::LateUpdate() {
    const Vec3 here = transform().position();
    const std::optional<Vec3> before = std::exchange(lastPosition_, here);
    if (!before || strideLength <= 0 || locomotionEvents.empty()) return;
    const Vec3 moved = here - *before;
    const float ground = std::sqrt(moved.x * moved.x + moved.z * moved.z);
    // A jump of more than a whole cycle is a teleport (respawn, portal), not steps.
    if (ground <= 0 || ground > strideLength) return;

    const float from = phase_;
    const float to = from + ground / strideLength;
    std::vector<std::pair<float, const std::string*>> due;
    for (const AnimationEvent& e : locomotionEvents) {
        // The first occurrence of the event after `from`.
        const float at = e.phase + std::floor(from - e.phase) + 1.0f;
        if (at <= to) due.emplace_back(at, &e.function);
    }
    phase_ = to - std::floor(to);
    std::stable_sort(due.begin(), due.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::string> names;
    for (const auto& d : due) names.push_back(*d.second);
    for (const std::string& name : names) FireEvent(name);
}

}  // namespace icetag
