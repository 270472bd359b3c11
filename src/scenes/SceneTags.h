#pragma once

namespace icetag {

// The collider tags the game's components test.
struct SceneTags {
    static constexpr const char* Player = "Player";
    static constexpr const char* PlayerHit = "PlayerHit";
    static constexpr const char* AI = "AI";
    static constexpr const char* EnemyBody = "EnemyBody";
    static constexpr const char* PickUp = "PickUp";
    static constexpr const char* AutoWalk = "Auto Walk";
    static constexpr const char* Physics = "Physics";
    static constexpr const char* PhysicsJump = "Physics Jump";
    static constexpr const char* PhysicsBounce = "Physics Bounce";
    static constexpr const char* FootBall = "FootBall";
    static constexpr const char* MainCamera = "MainCamera";
};

// Physics layers of the scenes' objects.
struct SceneLayers {
    static constexpr int Default = 0;
    // Character bodies only: the layer ice-ball bursts look at.
    static constexpr int Characters = 8;
    // Shatter pieces keep a layer of their own (see Explode).
    static constexpr int ShatterPieces = 9;
    static constexpr int Pickups = 10;
    // The knock-out tutorial's blocks of ice, hidden until a thrown ball bursts by them.
    static constexpr int TutorialIce = 11;
    // A hider's rescue sphere: it looks only for fellow hiders, so it meets the character
    // layer and nothing else (not the floors, pickups and other spheres it overlaps).
    static constexpr int RescueZones = 12;
};

}  // namespace icetag
