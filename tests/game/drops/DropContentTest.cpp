/*
 * Checks the game's own drop content by loading it through the real templates, factories and
 * parsers. One test instantiates each kind and inspects its parts, one carries a pickup through
 * the built managers, and one feeds in broken JSON and expects the faulty field to be named. The
 * last sets off a bomb among real enemies, using the fixture's drop manager for the drops of the
 * kills. Sprites are loaded ahead of the content that names them.
 */
#include "DropsFixture.h"
#include "support/RunDoubles.h"

#include "engine/core/JsonReader.h"
#include "engine/core/LoadError.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteLibrary.h"
#include "game/gameplay/drops/DropTemplates.h"
#include "game/gameplay/drops/ExperienceTemplates.h"
#include "game/gameplay/enemies/EnemiesFactory.h"
#include "game/gameplay/enemies/EnemiesSpawner.h"
#include "game/gameplay/enemies/EnemyBehavior.h"
#include "game/save/NameHash.h"

#include <filesystem>
#include <fstream>
#include <set>

namespace DropsTesting {
namespace {

std::filesystem::path ContentDir() { return FERNHOLLOW_CONTENT_DIR; }

// Loads each .svg below the folder under its path from the sprites root without the extension, so
// sprites/drops/coin.svg becomes "drops/coin", the form the drop JSON uses.
void LoadSprites(const std::string& folder)
{
    auto& sprites = Engine::Render::RenderSystem::Sprites();
    const std::filesystem::path root = ContentDir() / "sprites";
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root / folder)) {
        if (entry.path().extension() == ".svg") {
            // Relative to root and not to the folder, which keeps the "drops/" prefix.
            // generic_string gives forward slashes on every platform.
            const std::string name = std::filesystem::relative(entry.path(), root).replace_extension().generic_string();
            // A name that is already loaded is left alone, so loading the same folder again is
            // harmless.
            if (sprites.Find(name) == nullptr) {
                sprites.LoadFile(name, entry.path().string());
            }
        }
    }
}

class DropContentTest : public DropsFixture {
protected:
    // Runs once for the suite, before the SetUp of the first test, so the tests share one load of
    // the drop sprites.
    static void SetUpTestSuite() { LoadSprites("drops"); }
};

TEST_F(DropContentTest, EveryKindIsAuthoredWithItsBehaviourSoundAndEffect)
{
    const std::shared_ptr<const DropDatabase> content = DropTemplates::RegisterAll(ContentDir());
    // The sounds the pickups name are the audio database's.
    std::set<std::string> sounds;
    const auto audioJson = Engine::Core::JsonReader::ParseFile(ContentDir() / "audio" / "database.json");
    for (const auto& entry : audioJson.at("sounds")) {
        sounds.insert(entry.at("name").get<std::string>());
    }
    const DropType kinds[] = {DropType::SmallGem, DropType::MediumGem, DropType::BigGem,
                              DropType::LargeGem, DropType::Coin,      DropType::Food,
                              DropType::Bomb,     DropType::Magnet,    DropType::Chest};
    // Equal counts, together with the lookup of each kind below, mean that the content holds these
    // nine kinds and no others.
    ASSERT_EQ(content->GemsCount(), std::size(kinds));
    // Starting from 0 also demands that the smallest gem is worth something. The comparison relies
    // on the array listing the gems from small to large.
    float lastGemXP = 0.0f;
    for (DropType kind : kinds) {
        const DropData* data = content->GetGemData(kind);
        ASSERT_NE(data, nullptr) << DropTypeName(kind);
        GameObject* object = data->objectTemplate.Instantiate(nullptr);
        ASSERT_NE(object, nullptr);
        auto* drop = object->GetComponent<DropBehavior>();
        ASSERT_NE(drop, nullptr);
        EXPECT_TRUE(sounds.contains(drop->pickUpSoundName)) << drop->pickUpSoundName;
        // Sounds are played by hash, so the drop's hash has to be that of the very name it was
        // authored with.
        EXPECT_EQ(drop->PickUpSoundHash(), Save::NameHash(drop->pickUpSoundName));
        ASSERT_FALSE(drop->pickUpParticle.IsEmpty()) << DropTypeName(kind);
        GameObject* effect = drop->pickUpParticle.Instantiate(nullptr);
        ASSERT_NE(effect, nullptr);
        auto* particles = effect->GetComponent<Engine::Particles::ParticleSystem>();
        ASSERT_NE(particles, nullptr);
        EXPECT_FALSE(particles->Settings().playOnAwake) << "effects play when a pickup arrives";
        EXPECT_GT(drop->particleDisableDelay, 0.0f);
        // Relies on the order of the enum: the gem kinds come first and LargeGem is the last of
        // them.
        const bool isGem = kind <= DropType::LargeGem;
        if (isGem) {
            auto* gem = dynamic_cast<GemBehavior*>(drop);
            ASSERT_NE(gem, nullptr);
            EXPECT_GT(gem->XP(), lastGemXP) << "bigger gems are worth more";
            lastGemXP = gem->XP();
        }
        EXPECT_EQ(data->affectedByMagnet, isGem || kind == DropType::Coin) << DropTypeName(kind);
    }
    // The loop checked the exact behaviour class of gems only. These casts do the same for the
    // coin, the bomb and the food.
    EXPECT_NE(
        dynamic_cast<CoinDropBehavior*>(
            content->GetGemData(DropType::Coin)->objectTemplate.Instantiate(nullptr)->GetComponent<DropBehavior>()),
        nullptr);
    auto* bomb = dynamic_cast<BombDropBehavior*>(
        content->GetGemData(DropType::Bomb)->objectTemplate.Instantiate(nullptr)->GetComponent<DropBehavior>());
    ASSERT_NE(bomb, nullptr);
    // The bomb test further down divides by this 100 to choose its damage.
    EXPECT_EQ(bomb->damageMultiplier, 100.0f);
    auto* food = dynamic_cast<FoodDropBehavior*>(
        content->GetGemData(DropType::Food)->objectTemplate.Instantiate(nullptr)->GetComponent<DropBehavior>());
    ASSERT_NE(food, nullptr);
    EXPECT_GT(food->hp, 0.0f);
}

TEST_F(DropContentTest, TheFactoriesBuildWorkingManagers)
{
    DropManager* manager = DropTemplates::CreateDropManager(nullptr, ContentDir());
    ExperienceManager* xp = ExperienceTemplates::CreateExperienceManager(nullptr, ContentDir());
    ASSERT_NE(manager, nullptr);
    ASSERT_NE(xp, nullptr);
    // The game's pickups reach them through the stage controller.
    registry->dropManager = manager;
    // Replaces the fixture's managers, so the gem below adds its XP to xp and not to the fixture's
    // experience.
    registry->experienceManager = xp;
    manager->Init();
    xp->Init(nullptr);
    EXPECT_GT(xp->TargetXP(), 0.0f);
    SetMagnetRadius(1.0f);
    // The fixture's test database has no MediumGem, so this drop can only come from the real
    // content.
    manager->Drop(DropType::MediumGem, {0.4f, 0.0f, 0.0f});
    Seconds(0.5);
    // Level is added because a gem worth exactly the first target could leave 0 XP at level 1. The
    // sum is then 1 and still shows the gain.
    EXPECT_GT(xp->XP() + static_cast<float>(xp->Level()), 0.0f);
    EXPECT_EQ(audio.Count(Save::NameHash("Gem Pick Up")), 1);
}

TEST_F(DropContentTest, BrokenDropContentIsRefusedWithTheFileAndField)
{
    // Each text is paired with the entry the error must name: an unknown kind, an xp on a coin,
    // and a gem whose particle is not in the empty list.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"particles": [], "drops": [{"name": "D", "kind": "Gold", "sprite": "drops/coin", "size": [1, 1]}]})",
         "drops[0].kind"},
        {R"({"particles": [], "drops": [{"name": "D", "kind": "Coin", "sprite": "drops/coin", "size": [1, 1], "xp": 1,
              "pickUpParticle": null, "particleDisableDelay": 0, "pickUpSoundName": ""}]})",
         "drops[0].xp"},
        {R"({"particles": [], "drops": [{"name": "D", "kind": "Gem", "sprite": "drops/coin", "size": [1, 1], "xp": 1,
              "pickUpParticle": "Nothing", "particleDisableDelay": 0, "pickUpSoundName": ""}]})",
         "drops[0].pickUpParticle"},
    };
    // The process id keeps test runs going on at the same time from writing over each other's
    // file.
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("fh-drops-" + std::to_string(::getpid()) + ".json");
    for (const auto& [text, field] : cases) {
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // LoadCatalog opens the file. Opening it also empties it of the previous case.
        std::ofstream(file) << text;
        try {
            DropTemplates::LoadCatalog(file, ContentDir());
            ADD_FAILURE() << "accepted " << text;
        } catch (const Engine::Core::LoadError& e) {
            EXPECT_EQ(e.Entry(), field) << e.what();
        }
    }
    std::filesystem::remove(file);
    try {
        // Both entries are well formed on their own. The second is refused for repeating Coin,
        // hence index 1 in the expected entry.
        DropDatabase::Parse(
            R"({"gems": [{"dropType": "Coin", "template": "A", "affectedByMagnet": true, "dropCooldown": 0},
                                         {"dropType": "Coin", "template": "B", "affectedByMagnet": true, "dropCooldown": 0}]})",
            "drops.json");
        ADD_FAILURE() << "a kind listed twice was accepted";
    } catch (const Engine::Core::LoadError& e) {
        EXPECT_EQ(e.Entry(), "gems[1].dropType");
    }
}

// The real spawner and enemies: what a bomb does to a crowd, and the drops
// its kills roll through the drop manager.
TEST_F(DropContentTest, ABombKillsTheWeakHurtsTheRestAndTheKillsDrop)
{
    // The suite's set-up loads only the drop sprites.
    LoadSprites("enemies");
    const auto enemies = Enemy::EnemiesFactory::LoadContent(ContentDir());
    Enemy::EnemiesSpawner* spawner = Enemy::EnemiesFactory::CreateEnemiesSpawner(nullptr, enemies.database);
    registry->spawner = spawner;
    Fernhollow::StageController::SetStage(TestSupport::StageWithMultipliers(1.0f, 1.0f));
    registry->worldSpaceTextManager = GameObject::Create("Texts")->AddComponent<TestSupport::RecordingTexts>();
    Frames(1);
    std::vector<Enemy::EnemyBehavior*> bats;
    std::vector<Enemy::EnemyBehavior*> pumpkins;
    for (int i = 0; i < 4; ++i) {
        bats.push_back(spawner->Spawn(Enemy::EnemyType::Bat, {8.0f + static_cast<float>(i), 3.0f}, {}));
        pumpkins.push_back(spawner->Spawn(Enemy::EnemyType::Pumpkin, {8.0f + static_cast<float>(i), -3.0f}, {}));
    }
    ASSERT_NE(bats[0], nullptr);
    ASSERT_NE(pumpkins[0], nullptr);
    const float batHP = bats[0]->HP();
    const float pumpkinHP = pumpkins[0]->HP();
    ASSERT_LT(batHP, pumpkinHP) << "the content changed: pick two kinds of different health";
    // A bomb of 100 × damage that lands between the two kinds' health.
    const float bombDamage = 0.5f * (batHP + pumpkinHP);
    // Undoes the bomb's multiplier of 100. With healths of 10 and 30, say, bombDamage is 20 and
    // the player's damage becomes 0.2, so the bomb deals 100 × 0.2 = 20: enough for the bats, too
    // little for the pumpkins.
    player->RecalculateDamage(bombDamage / 100.0f);
    SetMagnetRadius(1.0f);
    // The bomb leaves the list when it is pulled in, so a higher count afterwards has to come from
    // the kills.
    const std::size_t dropsBefore = drops->DropCount();
    drops->Drop(DropType::Bomb, {0.3f, 0.0f, 0.0f});
    Seconds(0.5);

    // The pointers are read after the kill, so a dead enemy's object has to outlive its death for
    // this check.
    for (Enemy::EnemyBehavior* bat : bats) {
        EXPECT_FALSE(bat->IsAlive());
    }
    for (Enemy::EnemyBehavior* pumpkin : pumpkins) {
        EXPECT_TRUE(pumpkin->IsAlive());
        EXPECT_NEAR(pumpkin->HP(), pumpkinHP - bombDamage, 1e-3f);
    }
    EXPECT_EQ(spawner->EnemiesCount(), pumpkins.size());
    // Bats leave gems four times in five: the kills rolled their drops.
    EXPECT_GT(drops->DropCount(), dropsBefore);
}

} // namespace
} // namespace DropsTesting
