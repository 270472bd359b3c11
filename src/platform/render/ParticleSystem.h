#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec3.h"
#include "platform/render/MeshInstance.h"
#include "platform/render/MeshKind.h"

namespace icetag {

// Bursts and streams of small coloured pieces (hit effect, freeze burst, pickup effect,
// confetti), simulated in world space on the frame's scaled time and drawn instanced.
// Sizes, speeds and the emission radius follow the object's scale. The pieces draw from a
// random source of their own, so effects never shift the game's random sequence.
class ParticleSystem : public Component {
  public:
    struct Particle {
        Vec3 position;
        Vec3 velocity;
        Quat rotation;
        Vec3 spinAxis;
        float spinDegreesPerSecond = 0;
        Color colour;
        float size = 0.1f;
        float age = 0;
        float lifetime = 1;
    };

    MeshKind particleMesh = MeshKind::Cube;
    // Each piece takes one of these at random.
    std::vector<Color> colours{Color::white()};
    float emission = 0.4f;  // small pieces read better a little self-lit
    // x and y of each piece relative to its size (flat confetti: Quad with y below 1).
    Vec2 pieceAspect{1, 1};
    int burstCount = 24;
    float ratePerSecond = 0;  // emitted continuously while playing
    float duration = 0;       // seconds of continuous emission; 0 until Stop()
    bool playOnEnable = true;
    Vec3 direction = Vec3::up();  // local axis the pieces leave along
    float spreadDegrees = 60;     // half-angle of the cone around it; 180 for all directions
    float speedMin = 2, speedMax = 5;
    float gravity = 1;  // multiples of 9.81 down
    float drag = 0;     // fraction of velocity lost per second (flutter)
    float lifetimeMin = 0.6f, lifetimeMax = 1.2f;
    float sizeMin = 0.08f, sizeMax = 0.18f;
    float spinMax = 360;
    float emitRadius = 0;
    int maxParticles = 2000;

    const OperationTable& operations() const override;
    void Play();
    void Stop();
    void Clear() { particles_.clear(); }
    // Emitting, or pieces still in flight.
    bool isPlaying() const { return playing_ || !particles_.empty(); }
    bool isEmitting() const { return playing_; }
    const std::vector<Particle>& particles() const { return particles_; }

    // Advances by `seconds`; Update() calls it with the frame's scaled delta.
    void simulate(float seconds);
    // Appends one instance per live piece; pieces shrink away over the end of their life.
    void appendInstances(std::vector<MeshInstance>& out) const;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    void emit(int count);
    float uniform(float lo, float hi);

    std::vector<Particle> particles_;
    std::minstd_rand random_;
    bool seeded_ = false;
    bool playing_ = false;
    float playTime_ = 0;
    float emitDebt_ = 0;
};

}  // namespace icetag
