/*
 * Spawns, moves and retires short-lived pieces kept in one vector. Play() seeds the random source
 * on first use, fires the burst and sets playing_; while that flag is set, simulate() also turns
 * ratePerSecond into new pieces through emit(). simulate() then ages and moves the whole vector
 * and erases the expired, and appendInstances() reads what is left without changing it. Stopping
 * ends emission only, so pieces in flight live on until they expire or the component is disabled.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/Engine.h"
#include "platform/render/Mat4.h"

namespace icetag {

namespace {

constexpr float kGravity = 9.81f;

// Mixes the name's hash with the frame number. The same name on the same frame gives the same
// seed, so those systems draw the same sequence.
std::uint32_t nameSeed(const std::string& name, std::int64_t frame) {
    std::uint32_t h = 2166136261u;
    for (char c : name) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    return h ^ static_cast<std::uint32_t>(frame * 2654435761u) ^ 0x9e3779b9u;
}

// Any unit vector perpendicular to v.
Vec3 perpendicular(const Vec3& v) {
    // Crossing with a nearly parallel vector would give almost zero length, so steep vectors are
    // crossed with right instead of up.
    const Vec3 other = std::fabs(v.y) < 0.9f ? Vec3::up() : Vec3::right();
    return cross(v, other).normalized();
}

}  // namespace

const OperationTable& ParticleSystem::operations() const {
    static const OperationTable table =
        OperationTable().add("Play", &ParticleSystem::Play).add("Stop", &ParticleSystem::Stop);
    return table;
}

float ParticleSystem::uniform(float lo, float hi) {
    // An empty or reversed range gives lo and draws nothing from the random source; the
    // distribution requires lo <= hi.
    if (hi <= lo) return lo;
    std::uniform_real_distribution<float> d(lo, hi);
    return d(random_);
}

void ParticleSystem::Play() {
    // Seeded once only: a replay continues the sequence, so repeated bursts differ.
    if (!seeded_) {
        random_.seed(nameSeed(gameObject().name(), engine().time().frameCount()));
        seeded_ = true;
    }
    playing_ = true;
    playTime_ = 0;
    emitDebt_ = 0;
    emit(burstCount);
    // Without a rate the burst is everything, so emission ends here while simulate() still moves
    // the pieces.
    if (ratePerSecond <= 0) playing_ = false;
}

void ParticleSystem::Stop() { playing_ = false; }

void ParticleSystem::OnEnable() {
    if (playOnEnable) Play();
}

void ParticleSystem::OnDisable() {
    playing_ = false;
    Clear();
}

void ParticleSystem::Update() { simulate(static_cast<float>(engine().time().scaledDeltaTime())); }

void ParticleSystem::emit(int count) {
    const Transform& t = transform();
    const Vec3 scale = t.lossyScale();
    // One factor for sizes, speeds and radius: a scale of (1, 2, 3) gives 2, and mirrored axes
    // count as positive.
    const float s = (std::fabs(scale.x) + std::fabs(scale.y) + std::fabs(scale.z)) / 3;
    const Vec3 origin = t.position();
    const Vec3 axis = (t.rotation() * direction).normalized();
    const Vec3 side = perpendicular(axis.sqrLength() > 0 ? axis : Vec3::up());
    const Vec3 side2 = cross(axis, side);
    // Drawing the cosine evenly covers the cap evenly: 60 degrees draws from 0.5 to 1, 180 degrees
    // from -1 to 1, the full sphere.
    const float maxCos =
        std::cos(std::clamp(spreadDegrees, 0.0f, 180.0f) * std::numbers::pi_v<float> / 180.0f);
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
        Particle p;
        // Uniform over the spherical cap around the axis.
        const float cosTheta = uniform(maxCos, 1.0f);
        const float sinTheta = std::sqrt(std::max(0.0f, 1 - cosTheta * cosTheta));
        const float phi = uniform(0, 2 * std::numbers::pi_v<float>);
        const Vec3 dir = axis * cosTheta + side * (sinTheta * std::cos(phi)) +
                         side2 * (sinTheta * std::sin(phi));
        p.velocity = dir * (uniform(speedMin, speedMax) * s);
        p.position = origin;
        if (emitRadius > 0) {
            const Vec3 offset{uniform(-1, 1), uniform(-1, 1), uniform(-1, 1)};
            p.position += offset.normalized() * (uniform(0, emitRadius) * s);
        }
        p.rotation = Quat::euler(uniform(0, 360), uniform(0, 360), uniform(0, 360));
        p.spinAxis = Vec3{uniform(-1, 1), uniform(-1, 1), uniform(-1, 1)}.normalized();
        if (p.spinAxis.sqrLength() == 0) p.spinAxis = Vec3::up();
        p.spinDegreesPerSecond = uniform(-spinMax, spinMax);
        // The 0.001 keeps the index below the size: three colours draw from 0 to 2.999, giving 0,
        // 1 or 2.
        p.colour = colours.empty() ? Color::white()
                                   : colours[static_cast<std::size_t>(
                                         uniform(0, static_cast<float>(colours.size()) - 0.001f))];
        p.size = uniform(sizeMin, sizeMax) * s;
        // The floor keeps the division by lifetime in appendInstances() away from zero.
        p.lifetime = std::max(0.01f, uniform(lifetimeMin, lifetimeMax));
        particles_.push_back(p);
    }
}

void ParticleSystem::simulate(float seconds) {
    if (seconds <= 0) return;
    if (playing_) {
        playTime_ += seconds;
        // The fraction is carried over so that slow rates still emit: 30 per second at 0.016 s
        // adds 0.48 a frame, so the third frame reaches 1.44, emits one and keeps 0.44.
        emitDebt_ += ratePerSecond * seconds;
        const int count = static_cast<int>(emitDebt_);
        emitDebt_ -= static_cast<float>(count);
        emit(count);
        if (duration > 0 && playTime_ >= duration) playing_ = false;
    }
    // The exponential makes the slowdown independent of frame length: two steps of 0.01 s multiply
    // to the same factor as one of 0.02 s.
    const float keep = drag > 0 ? std::exp(-drag * seconds) : 1.0f;
    for (Particle& p : particles_) {
        p.age += seconds;
        p.velocity.y -= gravity * kGravity * seconds;
        p.velocity *= keep;
        p.position += p.velocity * seconds;
        if (p.spinDegreesPerSecond != 0) {
            p.rotation = Quat::angleAxis(p.spinDegreesPerSecond * seconds, p.spinAxis) * p.rotation;
        }
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
}

void ParticleSystem::appendInstances(std::vector<MeshInstance>& out) const {
    for (const Particle& p : particles_) {
        const float remaining = 1 - p.age / p.lifetime;
        // Full size until 30% of life remains, then linear: with 15% left a piece is half its
        // size.
        const float shrink = std::clamp(remaining / 0.3f, 0.0f, 1.0f);
        const float size = p.size * shrink;
        if (size <= 0) continue;
        const Vec3 scale{size * pieceAspect.x, size * pieceAspect.y, size};
        out.push_back(MeshInstance::make(Mat4::trs(p.position, p.rotation, scale),
                                         {p.colour, emission, 0.3f, 0.1f}));
    }
}

}  // namespace icetag
