#include "game/gameplay/field/CorridorFieldBehavior.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/common/helpers/EnumerableExtensions.h"
#include "game/easing/EasingExtensions.h"
#include "game/easing/EasingManager.h"
#include "game/gameplay/player/PlayerBehavior.h"

#include <algorithm>

namespace Fernhollow::Field {

using Engine::Core::Transform;
using Engine::Core::Vector2;
using Engine::Core::Vector3;

CorridorFieldBehavior::~CorridorFieldBehavior() { Easing::EasingExtensions::StopIfExists(readyTimer); }

void CorridorFieldBehavior::Init(const StageFieldData& value, bool spawn)
{
    AbstractFieldBehavior::Init(value, spawn);
    backgroundPools.clear();
    chunks.clear();
    for (const Pool::ObjectTemplate& background : data.EffectiveBackgrounds()) {
        if (background.IsEmpty()) {
            Engine::Core::Log::Error("The corridor has no ground template; no chunks are laid");
            continue;
        }
        backgroundPools.push_back(
            std::make_unique<Pool::PoolComponent<StageChunkBehavior>>(background, CHUNK_POOL_SIZE, nullptr));
    }
    const Sides sides = BorderSides();
    sideAStep = sides.aStep;
    sideBStep = sides.bStep;
    // A stage without a side's template simply has no pieces on that side.
    sideA = sides.a->IsEmpty()
        ? nullptr
        : std::make_unique<Pool::PoolComponent<Transform>>(sides.aName, *sides.a, BORDER_POOL_SIZE, nullptr);
    sideB = sides.b->IsEmpty()
        ? nullptr
        : std::make_unique<Pool::PoolComponent<Transform>>(sides.bName, *sides.b, BORDER_POOL_SIZE, nullptr);
    if (StageChunkBehavior* first = NewChunk({0.0f, 0.0f}, false)) {
        chunks.push_back(first);
    }
    ready = false;
    Easing::EasingExtensions::StopIfExists(readyTimer);
    // The camera settles on the player during the first frame; grow from then on.
    readyTimer = Easing::EasingManager::DoNextFrame([this] { ready = true; });
}

StageChunkBehavior* CorridorFieldBehavior::NewChunk(Vector2 position, bool withProps)
{
    if (backgroundPools.empty()) {
        return nullptr;
    }
    StageChunkBehavior* chunk = Extensions::EnumerableExtensions::Random(backgroundPools)->GetEntity();
    if (chunk == nullptr) {
        return nullptr;
    }
    Transform* t = chunk->GetTransform();
    t->SetRotation(0.0f);
    t->SetLocalScale(Vector3::One());
    t->SetPosition({position.x, position.y, 0.0f});
    AddBorders(*chunk);
    if (withProps) {
        SpawnProp(*chunk);
    }
    return chunk;
}

void CorridorFieldBehavior::AddBorders(StageChunkBehavior& chunk)
{
    const Vector2 size = chunk.Size();
    const Vector2 at = chunk.GetTransform()->Position().XY();
    auto place = [&chunk](Pool::PoolComponent<Transform>* pool, Vector2 position) {
        if (pool == nullptr) {
            return;
        }
        if (Transform* piece = pool->GetEntity()) {
            piece->SetRotation(0.0f);
            piece->SetPosition({position.x, position.y, 0.0f});
            chunk.AddBorder(piece);
        }
    };
    place(sideA.get(), at + Vector2{sideAStep.x * size.x, sideAStep.y * size.y});
    place(sideB.get(), at + Vector2{sideBStep.x * size.x, sideBStep.y * size.y});
}

Vector2 CorridorFieldBehavior::PlayerPosition()
{
    const Gameplay::PlayerBehavior* player = Gameplay::PlayerBehavior::Player();
    return player != nullptr ? player->GetTransform()->Position().XY() : Vector2{};
}

float CorridorFieldBehavior::ClampAcross(float value, float middle, float half, float margin)
{
    const float room = std::max(half - margin, 0.0f);
    return std::clamp(value, middle - room, middle + room);
}

void CorridorFieldBehavior::Update()
{
    if (!ready) {
        return;
    }
    if (!chunks.empty() && !chunks.front()->IsVisible()) {
        chunks.front()->Clear();
        chunks.erase(chunks.begin());
    }
    if (!chunks.empty() && !chunks.back()->IsVisible()) {
        chunks.back()->Clear();
        chunks.pop_back();
    }
    if (chunks.empty()) {
        // Only a jump of the camera empties the line: lay it again under the player.
        if (StageChunkBehavior* chunk = NewChunk(RestartPosition(), true)) {
            chunks.push_back(chunk);
        }
        return;
    }
    if (FrontNeedsChunk(*chunks.front())) {
        const StageChunkBehavior& front = *chunks.front();
        const Vector2 at = front.GetTransform()->Position().XY() + ForwardStep(front.Size());
        if (StageChunkBehavior* chunk = NewChunk(at, true)) {
            chunks.insert(chunks.begin(), chunk);
        }
    }
    if (BackNeedsChunk(*chunks.back())) {
        const StageChunkBehavior& back = *chunks.back();
        const Vector2 at = back.GetTransform()->Position().XY() - ForwardStep(back.Size());
        if (StageChunkBehavior* chunk = NewChunk(at, true)) {
            chunks.push_back(chunk);
        }
    }
}

Vector2 CorridorFieldBehavior::ChunkSize() const { return chunks.empty() ? Vector2{} : chunks.front()->Size(); }

Vector2 CorridorFieldBehavior::FirstChunkPosition() const
{
    return chunks.empty() ? Vector2{} : chunks.front()->GetTransform()->Position().XY();
}

void CorridorFieldBehavior::Clear()
{
    Easing::EasingExtensions::StopIfExists(readyTimer);
    readyTimer.reset();
    ready = false;
    chunks.clear();
    for (auto& pool : backgroundPools) {
        pool->Destroy();
    }
    backgroundPools.clear();
    for (auto* pool : {&sideA, &sideB}) {
        if (*pool) {
            (*pool)->Destroy();
            pool->reset();
        }
    }
    AbstractFieldBehavior::Clear();
}

Vector2 CorridorFieldBehavior::GetIntersectionPoint(Vector2 start, Vector2 end, Vector2 offset)
{
    (void)start;
    (void)offset;
    return end;
}

void CorridorFieldBehavior::RemovePropFromBossFence(const IBossFenceBehavior& fence)
{
    for (StageChunkBehavior* chunk : chunks) {
        chunk->RemovePropFromBossFence(fence);
    }
}

} // namespace Fernhollow::Field
