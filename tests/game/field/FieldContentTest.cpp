/*
 * Checks the real field content against the code that reads it. Sprites are loaded once for the
 * suite; then one test builds the ground, border, corner and prop templates of four stages and
 * compares sizes and drawing order, another lets the factory lay the forest, and the last feeds in
 * broken catalogues and stage data. Where a case lists an expected field, the refusal must be a
 * LoadError whose Entry names it. The stage test depends on order: sprites, template registration,
 * stage data, then instantiation.
 */
#include "ContentSprites.h"
#include "FieldFixture.h"

#include "engine/core/LoadError.h"
#include "game/gameplay/enemies/DissolveSettings.h"
#include "game/gameplay/field/FieldTemplates.h"
#include "game/gameplay/field/StageFieldDatabase.h"

#include <fstream>

namespace FieldTesting {
namespace {

class FieldContentTest : public FieldFixture {
protected:
    // Runs once, before the first test, while FieldFixture resets the game's statics around each
    // one; the sprites have to outlast those resets.
    static void SetUpTestSuite() { LoadSprites("field"); }
};

TEST_F(FieldContentTest, EveryStagesFieldLoadsAndBuilds)
{
    FieldTemplates::RegisterAll(ContentDir());
    // Which border and corner pieces each field kind's stage authors.
    const struct {
        const char* stage;
        bool topBottom;
        bool leftRight;
        bool corners;
    } stages[] = {
        {"forest", false, false, false},
        {"desert", true, false, false},
        {"canyon", false, true, false},
        {"crypt", true, true, true},
    };
    for (const auto& [stage, topBottom, leftRight, corners] : stages) {
        SCOPED_TRACE(stage);
        std::shared_ptr<const StageFieldData> data = StageFieldDatabase::Find(stage);
        ASSERT_NE(data, nullptr) << stage;
        ASSERT_FALSE(data->EffectiveBackgrounds().empty());
        // Chunks of one stage share a size: a new one is placed one size away from its neighbour.
        Vector2 size{};
        for (const Pool::ObjectTemplate& background : data->EffectiveBackgrounds()) {
            GameObject* chunk = background.Instantiate(nullptr);
            ASSERT_NE(chunk, nullptr) << background.Name();
            auto* behavior = chunk->GetComponent<StageChunkBehavior>();
            ASSERT_NE(behavior, nullptr);
            size = size == Vector2{} ? behavior->Size() : size;
            EXPECT_EQ(behavior->Size(), size) << background.Name();
            EXPECT_GE(behavior->Size().x, CHUNK) << "no smaller than the view's short side can use";
            ASSERT_NE(behavior->sprite->GetSprite(), nullptr);
            EXPECT_LT(behavior->sprite->SortingOrder(), -50) << "ground lies under the spotlight's patch";
        }
        // Pieces sit one ground size away from the ground, so they are that size too.
        const std::pair<const Pool::ObjectTemplate*, bool> pieces[] = {
            {&data->topBorder, topBottom},      {&data->bottomBorder, topBottom},    {&data->leftBorder, leftRight},
            {&data->rightBorder, leftRight},    {&data->topLeftCorner, corners},     {&data->topRightCorner, corners},
            {&data->bottomLeftCorner, corners}, {&data->bottomRightCorner, corners},
        };
        for (const auto& [piece, authored] : pieces) {
            // Compares presence both ways, so a missing piece and a piece the stage should not
            // have both fail. Unauthored ones are skipped next because an empty template has
            // nothing to build.
            ASSERT_EQ(!piece->IsEmpty(), authored) << piece->Name();
            if (!authored) {
                continue;
            }
            GameObject* object = piece->Instantiate(nullptr);
            ASSERT_NE(object, nullptr) << piece->Name();
            auto* sprite = object->GetComponent<Engine::Render::SpriteRenderer>();
            ASSERT_NE(sprite, nullptr);
            ASSERT_NE(sprite->GetSprite(), nullptr) << piece->Name();
            EXPECT_EQ(sprite->Size(), size) << piece->Name();
            // Together the two checks leave a band for walls and corners: strictly above the
            // ground's order and strictly below -100.
            EXPECT_GT(sprite->SortingOrder(), FieldTemplates::GROUND_SORTING_ORDER) << "walls over the ground";
            EXPECT_LT(sprite->SortingOrder(), -100) << "and under every prop";
        }
        EXPECT_GE(data->propChances.size(), 4u) << stage;
        for (const StagePropData& entry : data->propChances) {
            GameObject* object = entry.objectTemplate.Instantiate(nullptr);
            ASSERT_NE(object, nullptr) << entry.objectTemplate.Name();
            auto* prop = object->GetComponent<PropBehavior>();
            ASSERT_NE(prop, nullptr);
            ASSERT_NE(prop->dissolveSettings, nullptr);
            EXPECT_GT(prop->dissolveSettings->Duration(), 0.0f);
            ASSERT_NE(prop->spriteRenderer->GetSprite(), nullptr);
            EXPECT_GT(prop->spriteRenderer->SortingOrder(), FieldTemplates::GROUND_SORTING_ORDER);
            EXPECT_LT(prop->spriteRenderer->SortingOrder(), -1) << "props stay under the actors and their shadows";
        }
    }
}

TEST_F(FieldContentTest, TheFactoryBuildsAManagerThatLaysTheForest)
{
    StageFieldManager* field = FieldTemplates::CreateFieldManager(nullptr, ContentDir());
    ASSERT_NE(field, nullptr);
    // The registry pointed at the fixture's own manager; it has to name this one before Init and
    // the frames, so that code going through the registry meets the same field.
    registry->fieldManager = field;
    // Picks the stage by name, where the fixture's tests hand over StageFieldData. Nothing in this
    // test registers templates itself, so the factory and Init have to see to that when it runs
    // alone.
    field->Init(StageType::Endless, std::string_view("forest"), true, nullptr);
    Frames(6);
    // Endless() would look at the fixture's manager, so the cast is made on the new one.
    auto* endless = dynamic_cast<EndlessFieldBehavior*>(field->Field());
    ASSERT_NE(endless, nullptr);
    EXPECT_EQ(endless->ChunkCount(), 9u);
    std::size_t props = 0;
    for (const auto& row : endless->Chunks()) {
        for (const StageChunkBehavior* c : row) {
            props += c->PropCount();
        }
    }
    // About eight props a chunk on the eight chunks after the first.
    EXPECT_GT(props, 25u);
    EXPECT_LT(props, 150u);
}

TEST_F(FieldContentTest, BrokenTemplatesAreRefusedWithTheFileAndField)
{
    // The process id keeps test processes running side by side out of each other's directory.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("fh-field-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "field");
    // A valid dissolve file next to the catalogue lets the first three cases get past propDissolve
    // and fail at the entry they name. Overwriting allows a leftover directory to be used again.
    std::filesystem::copy_file(ContentDir() / "field" / "prop_dissolve.json", dir / "field" / "prop_dissolve.json",
                               std::filesystem::copy_options::overwrite_existing);
    const std::pair<const char*, const char*> cases[] = {
        {R"({"propDissolve": "field/prop_dissolve.json", "chunks": [{"name": "G", "sprite": "field/nothing", "size": [8, 8]}], "pieces": [], "props": []})",
         "chunks[0].sprite"},
        {R"({"propDissolve": "field/prop_dissolve.json", "chunks": [{"name": "G", "sprite": "field/forest/ground_a", "size": [0, 8]}], "pieces": [], "props": []})",
         "chunks[0].size"},
        {R"({"propDissolve": "field/prop_dissolve.json", "chunks": [], "pieces": [], "props": [{"name": "P", "sprite": "field/forest/tree", "size": [1, 1]}]})",
         "props[0].sortingOrder"},
        {R"({"propDissolve": "field/missing.json", "chunks": [], "pieces": [], "props": []})", "propDissolve"},
    };
    for (const auto& [text, field] : cases) {
        const std::filesystem::path file = dir / "field" / "templates.json";
        // The temporary stream closes at the end of this statement, so the text is written out
        // before LoadCatalog opens the file; opening it again for the next case truncates the old
        // text.
        std::ofstream(file) << text;
        try {
            const auto catalog = FieldTemplates::LoadCatalog(file, dir);
            FieldTemplates::CheckSprites(catalog, Engine::Render::RenderSystem::Sprites(), file.string());
            ADD_FAILURE() << "accepted " << text;
        } catch (const Engine::Core::LoadError& e) {
            EXPECT_EQ(e.Entry(), field) << e.what();
        }
    }
    std::filesystem::remove_all(dir);

    // Only the first case lacks a ground altogether; the others name legacyBackground, so they
    // pass that check and reach the fault they carry. List entries are written with dots here, as
    // in propChances.0.chance, and with brackets in the catalogue errors above.
    const std::pair<const char*, const char*> fieldCases[] = {
        {R"({"legacyBackground": null, "backgrounds": [], "topBorder": null, "bottomBorder": null, "leftBorder": null,
             "rightBorder": null, "topRightCorner": null, "topLeftCorner": null, "bottomRightCorner": null,
             "bottomLeftCorner": null, "propChances": []})",
         "backgrounds"},
        {R"({"legacyBackground": "A", "backgrounds": [], "topBorder": 3, "bottomBorder": null, "leftBorder": null,
             "rightBorder": null, "topRightCorner": null, "topLeftCorner": null, "bottomRightCorner": null,
             "bottomLeftCorner": null, "propChances": []})",
         "topBorder"},
        {R"({"legacyBackground": "A", "backgrounds": [], "topBorder": null, "bottomBorder": null, "leftBorder": null,
             "rightBorder": null, "topRightCorner": null, "topLeftCorner": null, "bottomRightCorner": null,
             "bottomLeftCorner": null, "propChances": [{"prop": "P", "maxAmount": 0, "chance": 10}]})",
         "propChances.0.maxAmount"},
        {R"({"legacyBackground": "A", "backgrounds": [], "topBorder": null, "bottomBorder": null, "leftBorder": null,
             "rightBorder": null, "topRightCorner": null, "topLeftCorner": null, "bottomRightCorner": null,
             "bottomLeftCorner": null, "propChances": [{"prop": "P", "maxAmount": 1, "chance": 101}]})",
         "propChances.0.chance"},
    };
    for (const auto& [text, field] : fieldCases) {
        try {
            // The text is passed in directly, so no meadow.json has to exist. The maxAmount limit
            // shows from both sides: 0 is refused, while 1 gets through in the case that fails on
            // a chance of 101.
            StageFieldData::Parse(text, "meadow.json");
            ADD_FAILURE() << "accepted " << text;
        } catch (const Engine::Core::LoadError& e) {
            EXPECT_EQ(e.Entry(), field) << e.what();
        }
    }
    // A template name nobody registered is caught before play.
    const StageFieldData unknown = StageFieldData::Parse(
        R"({"legacyBackground": "Nowhere Ground", "backgrounds": [], "topBorder": null, "bottomBorder": null,
            "leftBorder": null, "rightBorder": null, "topRightCorner": null, "topLeftCorner": null,
            "bottomRightCorner": null, "bottomLeftCorner": null, "propChances": []})",
        "meadow.json");
    // Parse accepted the unknown name; it takes CheckTemplates to refuse it.
    EXPECT_THROW(unknown.CheckTemplates("meadow.json"), Engine::Core::LoadError);
}

} // namespace
} // namespace FieldTesting
