/*
 * Lays ground chunks from pools as a grid of rows and trims or extends it on each side as the view
 * moves. Init puts down one chunk at the origin and starts a timer; until that timer sets the
 * ready flag, Update does nothing. From then on each Update trims first and grows afterwards, and
 * both steps rely on CheckEmptyField to lay a new chunk when the grid has been lost. The grid
 * holds plain pointers to pooled chunks, so it is emptied whenever the pools are. The position
 * queries answer as for a field without walls.
 */
#include "game/gameplay/field/EndlessFieldBehavior.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/common/helpers/EnumerableExtensions.h"
#include "game/easing/EasingExtensions.h"
#include "game/easing/EasingManager.h"
#include "game/gameplay/player/PlayerBehavior.h"

namespace Fernhollow::Field {

using Engine::Core::Vector2;
using Engine::Core::Vector3;

// The timer's callback writes to this object, so it must not fire once the object is gone.
EndlessFieldBehavior::~EndlessFieldBehavior() { Easing::EasingExtensions::StopIfExists(readyTimer); }

void EndlessFieldBehavior::Init(const StageFieldData& value, bool spawn)
{
    AbstractFieldBehavior::Init(value, spawn);
    pools.clear();
    chunks.clear();
    // One pool per ground template. If every template is empty, no pool exists, NewChunk returns
    // null and the grid stays empty.
    for (const Pool::ObjectTemplate& background : data.EffectiveBackgrounds()) {
        if (background.IsEmpty()) {
            Engine::Core::Log::Error("The field has no ground template; no chunks are laid");
            continue;
        }
        pools.push_back(
            std::make_unique<Pool::PoolComponent<StageChunkBehavior>>(background, CHUNK_POOL_SIZE, nullptr));
    }
    // This chunk gets no prop; only the chunks added by CheckForNewChunks do.
    if (StageChunkBehavior* first = NewChunk({0.0f, 0.0f, 0.0f})) {
        chunks.push_back({first});
    }
    ready = false;
    // A second Init may come before the timer of the first has fired, so the old one is stopped
    // before it is replaced.
    Easing::EasingExtensions::StopIfExists(readyTimer);
    // The camera settles on the player during the first frame; grow from then on.
    readyTimer = Easing::EasingManager::DoNextFrame([this] { ready = true; });
}

// Returns null when there is no pool or the pool yields nothing, so callers must check. The pool
// is picked at random, which lets neighbouring chunks come from different templates.
StageChunkBehavior* EndlessFieldBehavior::NewChunk(Vector3 position)
{
    if (pools.empty()) {
        return nullptr;
    }
    StageChunkBehavior* chunk = Extensions::EnumerableExtensions::Random(pools)->GetEntity();
    if (chunk == nullptr) {
        return nullptr;
    }
    Engine::Core::Transform* t = chunk->GetTransform();
    // A pooled chunk may have been used before, so its whole transform is set anew.
    t->SetRotation(0.0f);
    t->SetLocalScale(Vector3::One());
    t->SetPosition(position);
    return chunk;
}

std::size_t EndlessFieldBehavior::ChunkCount() const
{
    std::size_t count = 0;
    for (const auto& row : chunks) {
        count += row.size();
    }
    return count;
}

void EndlessFieldBehavior::Update()
{
    if (!ready) {
        return;
    }
    // Trimming comes first so that growth looks at the edges of the grid that is left.
    RemoveInvisibleChunks();
    CheckForNewChunks();
}

// Leaves the pointers in the row; the caller has to drop the row afterwards.
void EndlessFieldBehavior::ClearRow(std::vector<StageChunkBehavior*>& row)
{
    for (StageChunkBehavior* chunk : row) {
        chunk->Clear();
    }
}

// The grid counts as lost when it has no rows or its first row is empty. It then restarts with one
// chunk under the player, or at the origin without one: a player at (30, -12) gets a chunk at (30,
// -12, 0).
void EndlessFieldBehavior::CheckEmptyField()
{
    if (!chunks.empty() && !chunks.front().empty()) {
        return;
    }
    for (auto& row : chunks) {
        ClearRow(row);
    }
    chunks.clear();
    Vector3 at{};
    if (const Gameplay::PlayerBehavior* player = Gameplay::PlayerBehavior::Player()) {
        const Vector3 p = player->GetTransform()->Position();
        at = {p.x, p.y, 0.0f};
    }
    if (StageChunkBehavior* chunk = NewChunk(at)) {
        chunks.push_back({chunk});
    }
}

void EndlessFieldBehavior::RemoveInvisibleChunks()
{
    if (chunks.empty()) {
        return;
    }
    // After each check the grid has a first row with a chunk again, unless no
    // chunk could be built at all.
    auto gridLost = [this] {
        CheckEmptyField();
        return chunks.empty() || chunks.front().empty();
    };

    if (auto& top = chunks.front(); !top.empty() && !top.front()->IsVisible() && !top.back()->IsVisible()) {
        ClearRow(top);
        chunks.erase(chunks.begin());
    }
    if (gridLost()) {
        return;
    }

    // The left column is judged by its top and bottom chunks. In a grid one column wide this
    // empties every row, which the next check turns into a fresh grid.
    if (!chunks.front().front()->IsVisible() && !chunks.back().front()->IsVisible()) {
        for (auto& row : chunks) {
            row.front()->Clear();
            row.erase(row.begin());
        }
    }
    if (gridLost()) {
        return;
    }

    if (!chunks.back().back()->IsVisible() && !chunks.front().back()->IsVisible()) {
        for (auto& row : chunks) {
            row.back()->Clear();
            row.pop_back();
        }
    }
    if (gridLost()) {
        return;
    }

    if (auto& bottom = chunks.back(); !bottom.back()->IsVisible() && !bottom.front()->IsVisible()) {
        ClearRow(bottom);
        chunks.pop_back();
    }
    // If the bottom row was the only one, no rows are left and the grid has to be started again.
    CheckEmptyField();
}

void EndlessFieldBehavior::CheckForNewChunks()
{
    CheckEmptyField();
    if (chunks.empty() || chunks.front().empty()) {
        return; // no chunk could be built
    }

    // Each side is judged by one corner chunk and grows by at most one row or column per call.
    if (chunks.front().front()->HasEmptyTop()) {
        std::vector<StageChunkBehavior*> row;
        for (StageChunkBehavior* below : chunks.front()) {
            // The size is known only once the chunk is drawn, so it starts on its neighbour and is
            // then moved by its own height: 8 high above one at y 0, it ends at y 8.
            StageChunkBehavior* chunk = NewChunk(below->GetTransform()->Position());
            if (chunk == nullptr) {
                continue;
            }
            const Vector3 p = below->GetTransform()->Position();
            chunk->GetTransform()->SetPosition({p.x, p.y + chunk->Size().y, 0.0f});
            SpawnProp(*chunk);
            row.push_back(chunk);
        }
        chunks.insert(chunks.begin(), std::move(row));
    }

    if (chunks.back().back()->HasEmptyBottom()) {
        std::vector<StageChunkBehavior*> row;
        const std::vector<StageChunkBehavior*>& bottom = chunks.back();
        const std::size_t length = chunks.front().size();
        for (std::size_t i = 0; i < length && i < bottom.size(); ++i) {
            StageChunkBehavior* chunk = NewChunk(bottom[i]->GetTransform()->Position());
            if (chunk == nullptr) {
                continue;
            }
            const Vector3 p = bottom[i]->GetTransform()->Position();
            chunk->GetTransform()->SetPosition({p.x, p.y - chunk->Size().y, 0.0f});
            SpawnProp(*chunk);
            row.push_back(chunk);
        }
        // The new row is added only after the loop, because growing the outer list could
        // invalidate the reference to the bottom row.
        chunks.push_back(std::move(row));
    }

    // Columns follow the rows so that new rows are widened too and the corners fill. A single
    // chunk with all four sides open becomes three rows, then three rows of three.
    if (chunks.front().front()->HasEmptyLeft()) {
        for (auto& row : chunks) {
            const Vector3 p = row.front()->GetTransform()->Position();
            StageChunkBehavior* chunk = NewChunk(p);
            if (chunk == nullptr) {
                continue;
            }
            chunk->GetTransform()->SetPosition({p.x - chunk->Size().x, p.y, 0.0f});
            SpawnProp(*chunk);
            row.insert(row.begin(), chunk);
        }
    }

    if (chunks.back().back()->HasEmptyRight()) {
        for (auto& row : chunks) {
            const Vector3 p = row.back()->GetTransform()->Position();
            StageChunkBehavior* chunk = NewChunk(p);
            if (chunk == nullptr) {
                continue;
            }
            chunk->GetTransform()->SetPosition({p.x + chunk->Size().x, p.y, 0.0f});
            SpawnProp(*chunk);
            row.push_back(chunk);
        }
    }
}

void EndlessFieldBehavior::Clear()
{
    // Stopped first, so that a late callback cannot set the ready flag on a cleared field.
    Easing::EasingExtensions::StopIfExists(readyTimer);
    readyTimer.reset();
    ready = false;
    chunks.clear();
    for (auto& pool : pools) {
        pool->Destroy();
    }
    pools.clear();
    AbstractFieldBehavior::Clear();
}

bool EndlessFieldBehavior::ValidatePosition(Vector2 position) const
{
    (void)position;
    return true;
}

// The fence's shape plays no part. With the player at (10, 4), an offset of (0, 5) gives (10, 9);
// without a player the offset counts from the origin.
Vector2 EndlessFieldBehavior::GetBossSpawnPosition(IBossFenceBehavior* fence, Vector2 offset)
{
    (void)fence;
    const Gameplay::PlayerBehavior* player = Gameplay::PlayerBehavior::Player();
    const Vector2 p = player != nullptr ? player->GetTransform()->Position().XY() : Vector2{};
    return p + offset;
}

// Every point is on the field, so the spawner never needs a border point.
Vector2 EndlessFieldBehavior::GetRandomPositionOnBorder() { return {0.0f, 0.0f}; }

// There is no wall to cut the path short, so it runs to its end.
Vector2 EndlessFieldBehavior::GetIntersectionPoint(Vector2 start, Vector2 end, Vector2 offset)
{
    (void)start;
    (void)offset;
    return end;
}

// The distance is written even though the answer is no, so the caller never reads an unset value.
// The other three sides do the same.
bool EndlessFieldBehavior::IsPointOutsideRight(Vector2 point, float& distance) const
{
    (void)point;
    distance = 0.0f;
    return false;
}

bool EndlessFieldBehavior::IsPointOutsideLeft(Vector2 point, float& distance) const
{
    (void)point;
    distance = 0.0f;
    return false;
}

bool EndlessFieldBehavior::IsPointOutsideTop(Vector2 point, float& distance) const
{
    (void)point;
    distance = 0.0f;
    return false;
}

bool EndlessFieldBehavior::IsPointOutsideBottom(Vector2 point, float& distance) const
{
    (void)point;
    distance = 0.0f;
    return false;
}

void EndlessFieldBehavior::RemovePropFromBossFence(const IBossFenceBehavior& fence)
{
    for (auto& row : chunks) {
        for (StageChunkBehavior* chunk : row) {
            chunk->RemovePropFromBossFence(fence);
        }
    }
}

} // namespace Fernhollow::Field
