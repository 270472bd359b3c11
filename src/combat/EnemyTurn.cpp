#include "combat/EnemyTurn.h"

#include <cmath>

#include "combat/EnemyManager.h"
#include "combat/VFXManager.h"
#include "meta/SoundManager.h"
#include "platform/anim/Animator.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/CameraTargetGroup.h"
#include "player/PlayerManager.h"
#include "player/PlayerMovement.h"
#include "rules/MatchDirector.h"

namespace icetag {
namespace {

// A character the seeker may chase this frame: an unfrozen hider, or else the unfrozen player.
bool chaseable(const GameObject& object) {
    if (const auto* hider = object.getComponent<EnemyManager>()) return !hider->is_freezed;
    if (const auto* player = object.getComponent<PlayerManager>()) return !player->is_freezed;
    return false;
}

bool frozen(const GameObject& object) {
    if (const auto* hider = object.getComponent<EnemyManager>()) return hider->is_freezed;
    if (const auto* player = object.getComponent<PlayerManager>()) return player->is_freezed;
    return false;
}

}  // namespace

const OperationTable& EnemyTurn::operations() const {
    static const OperationTable table = [] {
        OperationTable t;
        t.add("SetSpeed", &EnemyTurn::SetSpeed);
        return t;
    }();
    return table;
}

void EnemyTurn::Awake() {
    Singleton<EnemyTurn>::TryRegister(*this);
    Singleton<SlowMotionThrower>::TryRegister(*this);
    ice_bowl_time = 1;
    if (const MatchDirector* director = MatchDirector::instance())
        spawn_points = director->state().spawn_points;
    nma = GetComponent<NavMeshAgent>();
    animator = GetComponent<Animator>();
}

void EnemyTurn::ThrowDodged() {
    ice_bowl_time = 1;
    thrown = false;
}

void EnemyTurn::OnEnable() {
    if (crown) crown->SetActive(true);
}

void EnemyTurn::Start() {
    // The seeker wakes with its arena, before the director has copied that arena's spawn
    // points; by the first frame they are the ones it stands among.
    if (const MatchDirector* director = MatchDirector::instance())
        if (!director->state().spawn_points.empty()) spawn_points = director->state().spawn_points;
    if (nma) nma->setSpeed(0);
    Invoke("SetSpeed", kStandSeconds);
}

void EnemyTurn::SetSpeed() {
    if (nma) nma->setSpeed(kChaseSpeed);
    if (sphere) sphere->setRadius(kRadarRadius);
    if (auto* self = GetComponent<EnemyManager>()) self->initial_speed = nma ? nma->speed() : 0;

    enemies_in_radar.clear();
    if (const PlayerManager* player = PlayerManager::instance())
        enemies_in_radar.emplace_back(&player->gameObject());
    for (GameObject* ai : engine().FindGameObjectsWithTag("AI"))
        if (ai != &gameObject()) enemies_in_radar.emplace_back(ai);
}

void EnemyTurn::Update() {
    const MatchDirector* director = MatchDirector::instance();
    if (director && director->state().level_completed) gameObject().SetActive(false);

    const PlayerManager* player = PlayerManager::instance();
    if (std::fmod(ice_bowl_time, kThrowEvery) == 0 && player && !player->is_freezed && !thrown) {
        Throw();
        return;
    }

    if (nma) {
        nma->setEnabled(true);
        nma->setIsStopped(false);
    }
    ice_bowl_time += 1;

    if (enemies_in_radar.empty()) {
        setLocomotion(static_cast<float>(engine().random().Range(0, 2)),
                      static_cast<float>(engine().random().Range(0, 2)));
        return;
    }
    collectCandidates();
    if (freeze_players.empty()) return;
    chooseNearest();
    catchStep();
    freeze_players.clear();
}

void EnemyTurn::collectCandidates() {
    for (const Ref<GameObject>& entry : enemies_in_radar)
        if (entry && chaseable(*entry)) freeze_players.push_back(entry);
}

void EnemyTurn::chooseNearest() {
    const Vec3 here = transform().position();
    nearest_player = freeze_players.front();
    float best = distance(here, nearest_player->transform().position());
    for (const Ref<GameObject>& candidate : freeze_players) {
        const float d = distance(here, candidate->transform().position());
        if (d < best) {
            best = d;
            nearest_player = candidate;
        }
    }
    if (frozen(*nearest_player)) nearest_player = Ref<GameObject>{};
    if (!nearest_player) return;
    setLocomotion(-1, -1);
    if (nma) {
        nma->setIsStopped(false);
        nma->SetDestination(nearest_player->transform().position());
    }
}

void EnemyTurn::catchStep() {
    if (!nearest_player) return;
    const float range = nearest_player->CompareTag("Player") ? kPlayerCatchRange : kOtherCatchRange;
    if (distance(transform().position(), nearest_player->transform().position()) >= range) return;
    auto* caught = nearest_player->root().getComponent<PlayerManager>();
    if (!caught || !caught->FreezeByCatch()) return;

    if (MatchDirector* director = MatchDirector::instance()) director->PlayerCaught();
    Ref<GameObject> retreat;
    if (!spawn_points.empty())
        retreat = spawn_points[static_cast<size_t>(
            engine().random().Range(0, static_cast<int>(spawn_points.size())))];
    if (SoundManager* sound = SoundManager::instance()) sound->PlayAudio(kCatchClip);
    if (VFXManager* vfx = VFXManager::instance()) vfx->PlayParticle(transform().position());
    if (!retreat) return;
    if (nma) nma->SetDestination(retreat->transform().position());
    nearest_player = retreat;
}

void EnemyTurn::Throw() {
    thrown = true;
    if (nma) {
        nma->setIsStopped(true);
        nma->setEnabled(false);
    }
    PlayerMovement* movement = PlayerMovement::instance();
    if (const PlayerManager* player = PlayerManager::instance()) {
        Vec3 toPlayer = player->transform().position() - transform().position();
        toPlayer.y = 0;
        if (toPlayer.sqrLength() > 0) transform().setRotation(Quat::lookRotation(toPlayer));
    }
    GameObject* bowl = nullptr;
    if (ice_bowl) {
        bowl = &engine().Instantiate(ice_bowl, transform().position(), Quat::identity());
        if (movement && movement->ctg) movement->ctg->AddMember(*bowl, kBowlFrameWeight, 0);
        bowl->SetActive(false);
        bowl->transform().setRotation(Quat::lookRotation(transform().forward()));
    }
    engine().time().setTimeScale(time_scale_for_attack);
    if (bowl) {
        bowl->SetActive(true);
        engine().Destroy(*bowl, kBowlSeconds);
    }
    ice_bowl_time = 1;
    if (movement) movement->ThrowComing();
}

void EnemyTurn::setLocomotion(float taunt, float run) {
    if (!animator) return;
    animator->SetFloat("Taunt", taunt);
    animator->SetFloat("Run", run);
}

}  // namespace icetag
