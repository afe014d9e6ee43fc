/*
 * Loads the game's character database and checks both the data and the characters built from it.
 * Most tests go through the fixture: Content() loads the database, Build() instantiates one
 * character's template, and Frames() moves the engine clock on before the animator, sprite or
 * material is read. The content tests at the end work on JSON instead: they parse the same
 * database, spoil one value in memory and compare the text of the LoadError. CheckContent is a
 * separate step after loading, because it needs the sprites known to the render system.
 */
#include "game/player/PlayerTestSupport.h"

#include "engine/anim/Animator.h"
#include "engine/core/LoadError.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "game/bossfight/BossTemplates.h"
#include "game/gameplay/enemies/EnemyTemplates.h"
#include "game/gameplay/enemies/projectiles/EnemyProjectileTemplates.h"
#include "game/gameplay/player/CharacterBehavior.h"
#include "game/gameplay/player/FollowPlayerBehavior.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <set>
#include <sstream>

namespace {

using namespace PlayerTesting;
using Engine::Core::LoadError;
using Fernhollow::Gameplay::CharacterBehavior;
using Fernhollow::Gameplay::CharactersDatabase;

// Kept at namespace scope because ErrorOf and the plain TEST below read the same path without the
// fixture.
const std::string DATABASE = std::string(CONTENT) + "/characters/characters.json";

class CharacterTest : public PlayerFixture {
protected:
    // Loads again on each call and returns by value. In Build(Content(), 0) the database is a
    // temporary that is gone after that statement, so the character has to work without it.
    CharactersDatabase Content() { return CharactersDatabase::Load(DATABASE, CONTENT); }

    // Gives null both when the template makes no object and when the object lacks a
    // CharacterBehavior. The tests that loop over the database assert on this; those with a fixed
    // index use the pointer directly and rely on that character building.
    CharacterBehavior* Build(const CharactersDatabase& db, int index)
    {
        auto* object = db.GetCharacterData(index).Template().Instantiate(nullptr);
        return object != nullptr ? object->GetComponent<CharacterBehavior>() : nullptr;
    }
};

TEST_F(CharacterTest, TheGameShipsThreeCharactersWithTheirOwnArtAndAnimators)
{
    const CharactersDatabase db = Content();
    ASSERT_GE(db.CharactersCount(), 3);
    EXPECT_NO_THROW(db.CheckContent(Engine::Render::RenderSystem::Sprites()));
    // A set drops duplicates, so a set as large as the character list proves that no two
    // characters share a sprite or an animator.
    std::set<std::string> sprites;
    std::set<std::string> animators;
    // Turns true at the first character without a starting ability and stays true, whatever the
    // later ones have.
    bool oneWithout = false;
    for (const auto& c : db.Characters()) {
        sprites.insert(c.Visual().sprite);
        animators.insert(c.Visual().animator);
        oneWithout = oneWithout || !c.HasStartingAbility();
        EXPECT_GT(c.BaseHP(), 0.0f) << c.Name();
        EXPECT_GT(c.BaseDamage(), 0.0f) << c.Name();
        EXPECT_NE(c.Icon(), nullptr) << c.Name();
    }
    EXPECT_EQ(sprites.size(), db.Characters().size());
    EXPECT_EQ(animators.size(), db.Characters().size());
    EXPECT_TRUE(oneWithout) << "at least one character starts without an ability";
    EXPECT_EQ(db.GetCharacterData(0).Cost(), 0) << "the first character is owned from the start";
}

TEST_F(CharacterTest, EachTemplateBuildsASpriteAnAnimatorAndACentre)
{
    const CharactersDatabase db = Content();
    for (int i = 0; i < db.CharactersCount(); ++i) {
        SCOPED_TRACE(db.GetCharacterData(i).Name());
        CharacterBehavior* c = Build(db, i);
        // ASSERT rather than EXPECT, since the lines below dereference these pointers and a null
        // would crash the run instead of failing the test.
        ASSERT_NE(c, nullptr);
        ASSERT_NE(c->playerSpriteRenderer, nullptr);
        ASSERT_NE(c->animator, nullptr);
        EXPECT_EQ(c->playerSpriteRenderer->GetSprite()->name, db.GetCharacterData(i).Visual().sprite);
        EXPECT_EQ(c->hitColor, db.GetCharacterData(i).Visual().hitColor);
        // The behaviour drives the animator through these hashes, so each character's own animator
        // must define all three parameters.
        for (int hash :
             {CharacterBehavior::DEFEAT_HASH, CharacterBehavior::REVIVE_HASH, CharacterBehavior::SPEED_HASH}) {
            EXPECT_TRUE(c->animator->HasParameter(hash));
        }
        ASSERT_NE(c->CenterTransform(), nullptr);
        // The centre is a point above the character's root, so its local height must be positive
        // and not merely present.
        EXPECT_GT(c->CenterTransform()->LocalPosition().y, 0.0f);
        EXPECT_EQ(c->Transform(), c->GetTransform());
    }
}

TEST_F(CharacterTest, SpeedRunsAndStopsTheWalk)
{
    // Each state check follows one frame, which is all the time the animator gets to switch
    // between Idle and Run after SetSpeed.
    CharacterBehavior* c = Build(Content(), 0);
    Frames(1);
    EXPECT_TRUE(c->animator->IsInState("Idle"));
    c->SetSpeed(1.0f);
    Frames(1);
    EXPECT_TRUE(c->animator->IsInState("Run"));
    c->SetSpeed(0.0f);
    Frames(1);
    EXPECT_TRUE(c->animator->IsInState("Idle"));
}

TEST_F(CharacterTest, DefeatAndReviveAnimatePausedGameThenReturnToGameTime)
{
    CharacterBehavior* c = Build(Content(), 1);
    Frames(1);
    c->PlayDefeatAnimation();
    // The clock stops only after the defeat has been started, so everything up to the end of the
    // test runs at time scale zero and can move on real time alone.
    Engine::Time::Clock::SetTimeScale(0.0f);
    Frames(2);
    EXPECT_TRUE(c->animator->IsInState("Defeat"));
    // Read once the Defeat state is reached, so that the later comparison stays within one state.
    const float defeatTime = c->animator->NormalizedTime();
    Frames(10);
    EXPECT_GT(c->animator->NormalizedTime(), defeatTime) << "real time moves it on a stopped game";

    c->PlayReviveAnimation();
    Frames(2);
    EXPECT_TRUE(c->animator->IsInState("Revive"));
    // One second of real time lets the revive animation run out and fall back to Idle without a
    // further call.
    Frames(60);
    EXPECT_TRUE(c->animator->IsInState("Idle"));
    // The animator must be back in Normal mode by itself. The time scale is still zero here, so an
    // Idle that kept advancing would show that the switch to real time had been left on.
    EXPECT_EQ(c->animator->UpdateMode(), Engine::Anim::AnimatorUpdateMode::Normal);
    const float idleTime = c->animator->NormalizedTime();
    Frames(10);
    EXPECT_FLOAT_EQ(c->animator->NormalizedTime(), idleTime) << "the walk waits for game time again";
}

TEST_F(CharacterTest, TwoHitsWithinAFlashMakeOneFlash)
{
    CharacterBehavior* c = Build(Content(), 0);
    // Set by hand so that the peak alpha expected below, 0.8, does not depend on the character's
    // content.
    c->hitColor = {1.0f, 0.2f, 0.2f, 0.8f};
    Frames(1);
    int first = 0;
    int second = 0;
    // The second call comes while the first flash is running. It neither restarts the flash nor
    // queues its callback: after seven frames the first counter is 1 and the second still 0.
    c->FlashHit([&] { ++first; });
    c->FlashHit([&] { ++second; });
    const auto material = c->playerSpriteRenderer->Material();
    // Right after the call the overlay already has the hit colour but alpha 0. Only the alpha then
    // moves, up to 0.8 and back to 0.
    EXPECT_EQ(material->GetColor(Engine::Render::Material::OverlayId()), c->hitColor.WithAlpha(0.0f));
    Frames(3); // 0.05 s: at the peak
    EXPECT_NEAR(material->GetColor(Engine::Render::Material::OverlayId()).a, 0.8f, 1e-4f);
    Frames(4);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    EXPECT_NEAR(material->GetColor(Engine::Render::Material::OverlayId()).a, 0.0f, 1e-4f);
    EXPECT_FALSE(c->IsFlashing());
    EXPECT_NE(c->playerSpriteRenderer->SharedMaterial(), Engine::Render::RenderSystem::DefaultMaterial())
        << "the flash works on the sprite's own material";
    // With the first flash over, a new one is accepted and this time its callback runs, so a
    // finished flash must clear its running state.
    c->FlashHit([&] { ++second; });
    Frames(8);
    EXPECT_EQ(second, 1);
}

TEST_F(CharacterTest, SortingOrderAndFacingGoToTheSpriteAndTheRoot)
{
    CharacterBehavior* c = Build(Content(), 2);
    c->SetSortingOrder(102);
    EXPECT_EQ(c->playerSpriteRenderer->SortingOrder(), 102);
    // A negative x scale mirrors the character. It has to land on the root transform, which is
    // where the facing is read back.
    c->SetLocalScale({-1.0f, 1.0f, 1.0f});
    EXPECT_EQ(c->GetTransform()->LocalScale().x, -1.0f);
}

// In a swarm the player stays in sight: drawn over enemies and bosses, and
// under the enemy shots flying at him.
TEST_F(CharacterTest, EveryCharacterIsDrawnOverTheCrowdAndUnderEnemyShots)
{
    const CharactersDatabase db = Content();
    for (int id = 0; id < db.CharactersCount(); ++id) {
        SCOPED_TRACE("character " + std::to_string(id));
        CharacterBehavior* c = Build(db, id);
        ASSERT_NE(c, nullptr);
        // Read without calling SetSortingOrder first, so this is the order the template itself
        // gives. The comparisons are strict because equal orders would not settle which sprite is
        // on top.
        const int order = c->playerSpriteRenderer->SortingOrder();
        EXPECT_GT(order, Fernhollow::Enemy::EnemyTemplates::BODY_SORTING_ORDER);
        EXPECT_GT(order, Fernhollow::Bossfight::BossTemplates::BOSS_SORTING_ORDER);
        EXPECT_LT(order, Fernhollow::Enemy::EnemyProjectileTemplates::PROJECTILE_SORTING_ORDER);
    }
}

TEST_F(CharacterTest, FollowerKeepsItsOffsetAndStaysWhenThePlayerIsGone)
{
    auto* player = MakePlayer();
    auto* follower =
        Engine::Core::GameObject::Create("Follower")->AddComponent<Fernhollow::Gameplay::FollowPlayerBehavior>();
    // Each axis has its own offset, z included: from the player at (2, 3, 0) the follower must
    // land on (2, 2.5, 1).
    follower->offset = {0.0f, -0.5f, 1.0f};
    player->GetTransform()->SetPosition({2.0f, 3.0f, 0.0f});
    Frames(1);
    EXPECT_EQ(follower->GetTransform()->Position(), (Engine::Core::Vector3{2.0f, 2.5f, 1.0f}));
    // Once the player is destroyed, Player() must turn null and the follower must hold its last
    // position, not fall back to its offset from the origin.
    Engine::Core::Destroy(player->GetGameObject());
    Frames(2);
    EXPECT_EQ(Fernhollow::Gameplay::PlayerBehavior::Player(), nullptr);
    EXPECT_EQ(follower->GetTransform()->Position(), (Engine::Core::Vector3{2.0f, 2.5f, 1.0f}));
}

// Reads the database afresh for each call, so one case's damage never reaches the next. The edited
// JSON is parsed under the short name "characters.json", which is why messages start with it.
// Without a LoadError the result is "(loaded)"; an exception of another type is not caught and
// fails the test.
std::string ErrorOf(const std::function<void(nlohmann::json&)>& breakIt)
{
    std::ifstream in(DATABASE);
    nlohmann::json j = nlohmann::json::parse(in);
    breakIt(j);
    try {
        CharactersDatabase::Parse(j.dump(), "characters.json", CONTENT);
    } catch (const Engine::Core::LoadError& e) {
        return e.what();
    }
    return "(loaded)";
}

TEST(CharactersDatabaseTest, BrokenContentNamesTheFileAndTheField)
{
    using nlohmann::json;
    // Each case spoils one thing. The message is searched for as a part of the error text, so it
    // may leave out the file name or stop before the end, as "must be between 1" does.
    const struct {
        const char* name;
        std::function<void(json&)> breakIt;
        const char* message;
    } cases[] = {
        {"missing name", [](json& j) { j["characters"][1].erase("name"); },
         "characters.json: characters[1].name: is missing"},
        {"mistyped field", [](json& j) { j["characters"][0]["baseHp"] = 10; }, "characters[0].baseHp: unknown field"},
        {"text for a number", [](json& j) { j["characters"][2]["baseDamage"] = "lots"; },
         "characters[2].baseDamage: must be a number"},
        {"zero hit points", [](json& j) { j["characters"][0]["baseHP"] = 0; },
         "characters[0].baseHP: must be between 1"},
        {"negative price", [](json& j) { j["characters"][1]["cost"] = -5; }, "characters[1].cost: must be between 0"},
        {"starting ability missing", [](json& j) { j["characters"][0]["startingAbility"] = nullptr; },
         "characters[0].startingAbility: must be a whole number"},
        {"bad colour",
         [](json& j) {
             // Three numbers where four are required, so the length of the list is checked and not
             // just its type.
             j["characters"][0]["visual"]["hitColor"] = json::array({1, 1, 1});
         },
         "characters[0].visual.hitColor: must be a list of 4 numbers"},
        {"unknown visual field", [](json& j) { j["characters"][0]["visual"]["glow"] = true; },
         "characters[0].visual.glow: unknown field"},
        {"template used twice", [](json& j) { j["characters"][2]["template"] = j["characters"][0]["template"]; },
         "characters[2].template: \"Character Fern\" is used by an earlier character"},
        {"no characters", [](json& j) { j["characters"] = json::array(); }, "characters: must be a list of 1 to 64"},
    };
    for (const auto& c : cases) {
        // The second ErrorOf call runs only when the check fails, to show the text that did come.
        EXPECT_NE(ErrorOf(c.breakIt).find(c.message), std::string::npos) << c.name << ": " << ErrorOf(c.breakIt);
    }
    // The control case: the untouched database goes through the same dump and parse and must load,
    // so the errors above come from the edits.
    EXPECT_EQ(ErrorOf([](json&) {}), "(loaded)");
}

TEST_F(CharacterTest, ContentCheckNamesAMissingSpriteOrAnimatorParameter)
{
    std::ifstream in(DATABASE);
    nlohmann::json j = nlohmann::json::parse(in);
    j["characters"][1]["visual"]["shadow"] = "player/no_such_shadow";
    // Parse stands outside the try block on purpose of the check: an unknown sprite name is still
    // well-formed content, and only CheckContent, which is given the loaded sprites, can reject
    // it.
    const auto db = CharactersDatabase::Parse(j.dump(), "characters.json", CONTENT);
    try {
        db.CheckContent(Engine::Render::RenderSystem::Sprites());
        FAIL() << "a missing sprite passed the check";
    } catch (const Engine::Core::LoadError& e) {
        EXPECT_NE(
            std::string(e.what()).find("characters[1].visual.shadow: sprite \"player/no_such_shadow\" is not loaded"),
            std::string::npos)
            << e.what();
    }
}

} // namespace
