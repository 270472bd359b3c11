/*
 * Shared scene pieces for the physics tests: helpers that add a floor or a box to an Engine and
 * run it for a time, and a component that turns contact callbacks into text. Tests build the
 * scene, attach an EventLog where they want to listen, run frames and then compare the entries.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "support/FrameRun.h"

namespace icetag::test {

using testing::kFrame;

inline void runSeconds(Engine& engine, double seconds) {
    // Adding 0.5 rounds to the nearest whole frame. Without it the cast would cut a quotient such
    // as 29.999 down to 29.
    testing::RunFrames(engine, static_cast<int>(seconds / kFrame + 0.5));
}

// A 40 x 40 arena floor made of triangles, its top at y = 0.
inline GameObject& makeMeshFloor(Engine& engine) {
    auto mesh = std::make_shared<TriangleMesh>();
    // The corners are ordered so that the cross product of the first two edges points to +y, the
    // side bodies land on.
    mesh->addQuad({-20, 0, -20}, {-20, 0, 20}, {20, 0, 20}, {20, 0, -20});
    GameObject& floor = engine.CreateObject("floor");
    floor.addComponent<MeshCollider>().setMesh(mesh);
    return floor;
}

// The size is the full edge length, so a box of size 1 rests with its centre at 0.5.
inline GameObject& makeBox(Engine& engine, const std::string& name, const Vec3& position,
                           const Vec3& size = Vec3::one(), bool withBody = false) {
    GameObject& o = engine.CreateObject(name);
    o.transform().setPosition(position);
    o.addComponent<BoxCollider>().setSize(size);
    if (withBody) o.addComponent<Rigidbody>();
    return o;
}

// Writes down every contact and trigger call it receives, as "kind:other".
class EventLog : public Component {
  public:
    void OnCollisionEnter(const Collision& c) override {
        add("enter", c.gameObject().name());
        lastEnter = c;
    }
    void OnCollisionStay(const Collision& c) override { add("stay", c.gameObject().name()); }
    void OnCollisionExit(const Collision& c) override { add("exit", c.gameObject().name()); }
    void OnTriggerEnter(Collider& c) override { add("tenter", c.gameObject().name()); }
    void OnTriggerStay(Collider& c) override { add("tstay", c.gameObject().name()); }
    void OnTriggerExit(Collider& c) override { add("texit", c.gameObject().name()); }

    // Matches whole entries, kind and name, so objects sharing a name are counted together.
    int count(const std::string& entry) const {
        int n = 0;
        for (const auto& e : events) n += e == entry;
        return n;
    }
    // The log with runs of equal entries folded: "stay:floor" x 40 becomes one entry.
    std::vector<std::string> folded() const {
        std::vector<std::string> out;
        for (const auto& e : events)
            if (out.empty() || out.back() != e) out.push_back(e);
        return out;
    }

    // Entries stay in order of arrival and are not cleared here. To look at a later phase,
    // remember the size and read from there.
    std::vector<std::string> events;
    Collision lastEnter;

  private:
    void add(const char* kind, const std::string& other) {
        events.push_back(std::string(kind) + ":" + other);
    }
};

}  // namespace icetag::test
