/*
 * Turns the authored template catalogue into object factories registered with the engine by name.
 * LoadCatalog reads and validates the JSON, CheckSprites compares it with the loaded sprites, and
 * Register hands over one factory per entry. RegisterAll runs these in that order and then loads
 * the stage field data and checks its templates. CreateFieldManager does all of this before it
 * builds the manager object, so the sprites must be loaded before it is called.
 */
#include "game/gameplay/field/FieldTemplates.h"

#include "engine/core/GameObject.h"
#include "engine/core/JsonReader.h"
#include "engine/core/LoadError.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "game/gameplay/enemies/DissolveSettings.h"
#include "game/gameplay/field/PropBehavior.h"
#include "game/gameplay/field/StageChunkBehavior.h"
#include "game/gameplay/field/StageFieldDatabase.h"
#include "game/gameplay/field/StageFieldManager.h"

#include <set>

namespace Fernhollow::Field {

using Engine::Core::GameObject;
using Engine::Core::JsonReader;
using Engine::Core::LoadError;
using Engine::Core::Transform;
using Engine::Core::Vector2;

namespace {

// Upper limit for each side of a template's size, taken inclusively by ReadSize.
constexpr double MAX_SIZE = 64.0;
constexpr int MAX_SORTING_ORDER = 1000;

// Reads a pair of numbers as width and height. [2, 2.4] passes, while [0, 8] and [65, 8] are
// refused. Fail must not return, since the lines after it rely on the check having held.
Vector2 ReadSize(const JsonReader& fields, std::string_view key)
{
    const JsonReader::Json& v = fields.Required(key);
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) {
        fields.Fail(key, "must be a size [width, height]");
    }
    const double w = v[0].get<double>();
    const double h = v[1].get<double>();
    // Written as a negated range so that a value which compares false with everything, such as
    // NaN, is refused as well.
    if (!(w > 0.0 && w <= MAX_SIZE && h > 0.0 && h <= MAX_SIZE)) {
        fields.Fail(key, "each side must be above 0 and at most " + std::to_string(static_cast<int>(MAX_SIZE)));
    }
    return {static_cast<float>(w), static_cast<float>(h)};
}

// Creates the object in the parent's scene before attaching it; without a parent it is created
// with a null scene and stays unattached.
GameObject* MakeRoot(const std::string& name, Transform* parent)
{
    GameObject* root = GameObject::Create(name, parent != nullptr ? parent->GetGameObject()->GetScene() : nullptr);
    if (parent != nullptr) {
        root->GetTransform()->SetParent(parent, false);
    }
    return root;
}

} // namespace

FieldTemplates::Catalog FieldTemplates::LoadCatalog(const std::filesystem::path& file,
                                                    const std::filesystem::path& contentRoot)
{
    const std::string origin = file.string();
    const JsonReader::Json json = JsonReader::ParseFile(file);
    JsonReader root(json, origin, "", {"propDissolve", "chunks", "pieces", "props"});
    Catalog catalog;
    std::set<std::string> names;
    // One set of names serves all three lists, because templates are registered by name alone and
    // a later one replaces an earlier one. A chunk and a prop that share a name are therefore
    // refused.
    auto claim = [&names](const JsonReader& fields, const std::string& name) {
        if (!names.insert(name).second) {
            fields.Fail("name", "\"" + name + "\" is used twice");
        }
    };

    const std::string dissolvePath = root.NonEmptyString("propDissolve");
    // A failure inside the dissolve file is reported again under this catalogue's own field, with
    // the inner message kept, so the author sees which entry led there.
    try {
        catalog.propDissolve =
            std::make_shared<const Enemy::DissolveSettings>(Enemy::DissolveSettings::Load(contentRoot / dissolvePath));
    } catch (const Engine::Core::LoadError& e) {
        root.Fail("propDissolve", e.what());
    }

    const JsonReader::Json& chunks = root.Array("chunks", MAX_TEMPLATES);
    for (std::size_t i = 0; i < chunks.size(); ++i) {
        JsonReader entry(chunks[i], origin, "chunks[" + std::to_string(i) + "]", {"name", "sprite", "size"});
        // Braces evaluate their parts from left to right, so the name is read first, then the
        // sprite, then the size, and the first bad one is reported.
        ChunkTemplate chunk{entry.NonEmptyString("name"), entry.NonEmptyString("sprite"), ReadSize(entry, "size")};
        // The name has to be claimed before the move below, which may leave it empty.
        claim(entry, chunk.name);
        catalog.chunks.push_back(std::move(chunk));
    }
    const JsonReader::Json& pieces = root.Array("pieces", MAX_TEMPLATES);
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        JsonReader entry(pieces[i], origin, "pieces[" + std::to_string(i) + "]",
                         {"name", "sprite", "size", "sortingOrder"});
        // The sorting order is limited to -1000 to 1000 on reading, so the cast to int loses
        // nothing.
        PieceTemplate piece{entry.NonEmptyString("name"), entry.NonEmptyString("sprite"), ReadSize(entry, "size"),
                            static_cast<int>(entry.Integer("sortingOrder", -MAX_SORTING_ORDER, MAX_SORTING_ORDER))};
        claim(entry, piece.name);
        catalog.pieces.push_back(std::move(piece));
    }
    const JsonReader::Json& props = root.Array("props", MAX_TEMPLATES);
    for (std::size_t i = 0; i < props.size(); ++i) {
        JsonReader entry(props[i], origin, "props[" + std::to_string(i) + "]",
                         {"name", "sprite", "size", "sortingOrder"});
        PropTemplate prop{entry.NonEmptyString("name"), entry.NonEmptyString("sprite"), ReadSize(entry, "size"),
                          static_cast<int>(entry.Integer("sortingOrder", -MAX_SORTING_ORDER, MAX_SORTING_ORDER))};
        claim(entry, prop.name);
        catalog.props.push_back(std::move(prop));
    }
    return catalog;
}

// Kept apart from loading, so a catalogue can be read without a sprite library. It stops at the
// first missing sprite and names its place: the second chunk is reported as chunks[1].sprite.
void FieldTemplates::CheckSprites(const Catalog& catalog, const Engine::Render::SpriteLibrary& sprites,
                                  const std::string& origin)
{
    for (std::size_t i = 0; i < catalog.chunks.size(); ++i) {
        if (sprites.Find(catalog.chunks[i].sprite) == nullptr) {
            throw Engine::Core::LoadError(origin, "chunks[" + std::to_string(i) + "].sprite",
                                          "no sprite \"" + catalog.chunks[i].sprite + "\" is loaded");
        }
    }
    for (std::size_t i = 0; i < catalog.pieces.size(); ++i) {
        if (sprites.Find(catalog.pieces[i].sprite) == nullptr) {
            throw Engine::Core::LoadError(origin, "pieces[" + std::to_string(i) + "].sprite",
                                          "no sprite \"" + catalog.pieces[i].sprite + "\" is loaded");
        }
    }
    for (std::size_t i = 0; i < catalog.props.size(); ++i) {
        if (sprites.Find(catalog.props[i].sprite) == nullptr) {
            throw Engine::Core::LoadError(origin, "props[" + std::to_string(i) + "].sprite",
                                          "no sprite \"" + catalog.props[i].sprite + "\" is loaded");
        }
    }
}

// Each factory captures its entry by value, because it can run long after the catalogue, a local
// of RegisterAll, is gone.
void FieldTemplates::Register(const Catalog& catalog)
{
    for (const ChunkTemplate& chunk : catalog.chunks) {
        Engine::Core::Templates::Register(chunk.name, [chunk](Transform* parent) {
            GameObject* root = MakeRoot(chunk.name, parent);
            auto* sprite = root->AddComponent<Engine::Render::SpriteRenderer>();
            sprite->SetSprite(chunk.sprite, chunk.name);
            sprite->SetSize(chunk.size);
            // The ground's order is fixed here, not authored as it is for pieces and props, so
            // every chunk lies on the same layer.
            sprite->SetSortingOrder(GROUND_SORTING_ORDER);
            // The behaviour is given the renderer of its own object, so the renderer has to be
            // added first.
            root->AddComponent<StageChunkBehavior>()->sprite = sprite;
            return root;
        });
    }
    for (const PieceTemplate& piece : catalog.pieces) {
        // A piece is only a sprite; it gets no behaviour of its own.
        Engine::Core::Templates::Register(piece.name, [piece](Transform* parent) {
            GameObject* root = MakeRoot(piece.name, parent);
            auto* sprite = root->AddComponent<Engine::Render::SpriteRenderer>();
            sprite->SetSprite(piece.sprite, piece.name);
            sprite->SetSize(piece.size);
            sprite->SetSortingOrder(piece.sortingOrder);
            return root;
        });
    }
    for (const PropTemplate& prop : catalog.props) {
        // The factories share one dissolve settings object, and each keeps it alive through its
        // own shared pointer.
        Engine::Core::Templates::Register(prop.name, [prop, dissolve = catalog.propDissolve](Transform* parent) {
            GameObject* root = MakeRoot(prop.name, parent);
            auto* sprite = root->AddComponent<Engine::Render::SpriteRenderer>();
            sprite->SetSprite(prop.sprite, prop.name);
            sprite->SetSize(prop.size);
            sprite->SetSortingOrder(prop.sortingOrder);
            auto* behavior = root->AddComponent<PropBehavior>();
            behavior->spriteRenderer = sprite;
            behavior->dissolveSettings = dissolve;
            return root;
        });
    }
}

void FieldTemplates::RegisterAll(const std::filesystem::path& contentRoot)
{
    const std::filesystem::path file = contentRoot / TEMPLATES_FILE;
    const Catalog catalog = LoadCatalog(file, contentRoot);
    // Runs before Register, so a missing sprite throws before any template of this catalogue is
    // registered.
    CheckSprites(catalog, Engine::Render::RenderSystem::Sprites(), file.string());
    Register(catalog);

    const std::filesystem::path folder = contentRoot / FIELD_DATA_FOLDER;
    StageFieldDatabase::LoadFolder(folder);
    // The field data is checked only after the templates are registered and the whole folder is
    // loaded. Each asset is looked up by its file name without the extension, forest.json as
    // forest, so LoadFolder must have stored it under that name. Subfolders are not searched, and
    // files with another extension are skipped.
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() == ".json") {
            StageFieldDatabase::Find(entry.path().stem().string())->CheckTemplates(entry.path().string());
        }
    }
}

StageFieldManager* FieldTemplates::CreateFieldManager(Transform* parent, const std::filesystem::path& contentRoot)
{
    RegisterAll(contentRoot);
    StageFieldManager* manager = nullptr;
    // The factory fills in the local pointer through a reference, so it has to run before this
    // call returns and must not be kept for later. If it did not run, the result would be null.
    Engine::Core::Templates::Instantiate(
        [&manager](Transform* p) {
            GameObject* root = MakeRoot("Stage Field Manager", p);
            manager = root->AddComponent<StageFieldManager>();
            return root;
        },
        parent);
    return manager;
}

} // namespace Fernhollow::Field
