/*
 * Fires pooled shots and keeps a list of those still flying, with one event subscription per shot.
 * A shot leaves the list either by finishing, which runs OnFinished and tells the handler, or
 * through DisableAll, which stays silent. The list and the tokens live in a shared state, so a
 * late event can find out that the tracker is gone.
 */
#include "game/gameplay/enemies/projectiles/EnemyShotTracker.h"

#include "game/common/helpers/VectorExtensions.h"

#include <algorithm>

namespace Fernhollow::Enemy {

using Engine::Core::Vector2;

EnemyShotTracker::EnemyShotTracker(FinishedHandler finished) : state(std::make_shared<State>())
{
    state->finished = std::move(finished);
}

void EnemyShotTracker::Track(SimpleEnemyProjectileBehavior* shot)
{
    // A second subscription would overwrite the stored token, and the first could then no longer
    // be removed.
    if (state->tokens.contains(shot)) {
        return;
    }
    state->tokens[shot] =
        shot->onFinished.Subscribe([weak = std::weak_ptr<State>(state)](SimpleEnemyProjectileBehavior* finished) {
            if (const std::shared_ptr<State> alive = weak.lock()) {
                OnFinished(*alive, finished);
            }
        });
    state->shots.push_back(shot);
}

void EnemyShotTracker::OnFinished(State& state, SimpleEnemyProjectileBehavior* shot)
{
    // Shots are pooled, so the subscription must go now, or the shot's next flight would still
    // report here.
    if (auto it = state.tokens.find(shot); it != state.tokens.end()) {
        shot->onFinished.Unsubscribe(it->second);
        state.tokens.erase(it);
    }
    state.shots.erase(std::remove(state.shots.begin(), state.shots.end(), shot), state.shots.end());
    // Told last, when the shot is out of both containers, so the handler may track it again at
    // once.
    if (state.finished) {
        state.finished(shot);
    }
}

SimpleEnemyProjectileBehavior* EnemyShotTracker::Fire(ShotPool& pool, Vector2 from, Vector2 direction, float damage)
{
    SimpleEnemyProjectileBehavior* shot = pool.GetEntity();
    if (shot == nullptr) {
        return nullptr;
    }
    shot->SetDamage(damage);
    shot->Init(from, direction);
    Track(shot);
    return shot;
}

void EnemyShotTracker::FireRing(ShotPool& pool, Vector2 from, Vector2 first, int count, float stepDegrees, float damage)
{
    // Each angle is taken from `first`, not from the previous shot: count 4 and step 90 give 0,
    // 90, 180 and 270 degrees.
    for (int i = 0; i < count; ++i) {
        Fire(pool, from, Extensions::VectorExtensions::Rotate(first, stepDegrees * static_cast<float>(i)), damage);
    }
}

void EnemyShotTracker::DisableAll()
{
    // The list is moved out and each shot unsubscribed before Disable, because Disable raises
    // onFinished. That would otherwise erase from the list being walked and call `finished`.
    const auto live = std::move(state->shots);
    state->shots.clear();
    for (SimpleEnemyProjectileBehavior* shot : live) {
        if (auto it = state->tokens.find(shot); it != state->tokens.end()) {
            shot->onFinished.Unsubscribe(it->second);
        }
        shot->Disable();
    }
    state->tokens.clear();
}

} // namespace Fernhollow::Enemy
