/*
 * Checks the object pools from the bottom up: the typed PoolComponent, the untyped PoolObject, the
 * PoolsManager that finds pools by name or hash, and the PoolsDatabase that reads them from JSON.
 * The central rule is that an instance is free exactly while its object is inactive, so
 * deactivating it is the only step needed to give it back. GetEntity scans the entries in order,
 * drops dead ones, activates the first free one and builds a new one when none is left. The
 * fixtures build on each other, and each clears the shared world and template registry around
 * every test.
 */
#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/abilities/area/AreaTemplates.h"
#include "game/common/pools/PoolComponent.h"
#include "game/common/pools/PoolObject.h"
#include "game/common/pools/PoolsManager.h"
#include "game/save/NameHash.h"
#include "support/GameStatics.h"

#include "engine/core/LoadError.h"
#include "engine/core/Log.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/common/pools/PoolsDatabase.h"
#include "game/gameplay/enemies/WarningCircleTemplate.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include <set>
#include <string>
#include <vector>

using namespace Engine::Core;
using namespace Fernhollow::Pool;

namespace {

// Records what its object went through, and whether it was enabled by the
// time the pool handed it out.
class Pooled : public Component {
public:
    // The pool itself enables and disables instances while it preloads them, so tests compare with
    // an earlier count instead of expecting a fixed number.
    int enables = 0;
    int disables = 0;
    // Tells which template built an instance, for tests where several could have.
    std::string marker;

protected:
    void OnEnable() override { ++enables; }
    void OnDisable() override { ++disables; }
};

// A component that PooledTemplate never adds, used to ask a pool for a type its objects do not
// have.
class Other : public Component {};

// Makes a template whose factory carries its own copies of name and marker, since the pool calls
// it long after this function has returned.
ObjectTemplate PooledTemplate(std::string name = "Pooled", std::string marker = "")
{
    return ObjectTemplate(name, [name, marker](Transform* parent) {
        GameObject* o = GameObject::Create(name);
        // The parent is null for pools that were given none; the object then stays at the top
        // level.
        if (parent) {
            o->GetTransform()->SetParent(parent, false);
        }
        o->AddComponent<Pooled>()->marker = marker;
        return o;
    });
}

class PoolTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestSupport::ResetGameStatics();
        // Registered templates are shared by the whole process, so a name left by another test
        // could make a lookup succeed that ought to fail.
        Templates::Clear();
    }
    void TearDown() override
    {
        TestSupport::ResetGameStatics();
        Templates::Clear();
    }
    static void Frame() { FrameLoop::RunFrame(1.0f / 60.0f); }
};

// Lists the instances in the pool's own scan order, which tests use to predict which one comes
// next. An entry whose object was destroyed gives null until a later GetEntity drops it.
std::vector<Pooled*> Instances(const PoolComponent<Pooled>& pool)
{
    std::vector<Pooled*> out;
    for (const auto& e : pool.Entities()) {
        out.push_back(e.Get());
    }
    return out;
}

TEST_F(PoolTest, PreloadsTheStartingSizeAsFreeInactiveInstances)
{
    for (int size : {-3, 0, 1, 4}) {
        // Each size starts from an empty world; otherwise the object count below would include the
        // instances of the previous round.
        TestSupport::ResetGameStatics();
        PoolComponent<Pooled> pool("Things", PooledTemplate(), size);
        // A negative size counts as zero: -3 gives an empty pool, 4 gives four instances.
        ASSERT_EQ(pool.Count(), static_cast<std::size_t>(std::max(size, 0))) << size;
        for (Pooled* p : Instances(pool)) {
            EXPECT_FALSE(p->GetGameObject()->ActiveSelf());
        }
        // The world holds the instances and nothing else, so the pool creates no helper objects of
        // its own.
        EXPECT_EQ(World::ObjectCount(), static_cast<std::size_t>(std::max(size, 0))) << size;
    }
}

TEST_F(PoolTest, GetEntityHandsOutAnActivatedInstanceWhoseOnEnableAlreadyRan)
{
    PoolComponent<Pooled> pool("Things", PooledTemplate(), 1);
    Pooled* first = Instances(pool)[0];
    const int enablesBefore = first->enables;

    Pooled* got = pool.GetEntity();
    ASSERT_EQ(got, first);
    EXPECT_TRUE(got->GetGameObject()->ActiveSelf());
    // Exactly one more: the pool activates the instance before returning it, and does so once.
    EXPECT_EQ(got->enables, enablesBefore + 1);
}

TEST_F(PoolTest, AnInstanceInUseIsNotHandedOutAgainUntilDeactivated)
{
    PoolComponent<Pooled> pool("Things", PooledTemplate(), 2);
    Pooled* a = pool.GetEntity();
    Pooled* b = pool.GetEntity();
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);

    // No call to the pool is needed to give an instance back. The next scan finds it inactive and
    // takes it, as it comes before any growth.
    a->GetGameObject()->SetActive(false);
    EXPECT_EQ(pool.GetEntity(), a);
    EXPECT_EQ(pool.Count(), 2u);
}

TEST_F(PoolTest, GrowsOneInstanceAtATimeOnlyWhenAllAreInUse)
{
    PoolComponent<Pooled> pool("Things", PooledTemplate(), 0);
    EXPECT_EQ(pool.Count(), 0u);

    std::set<Pooled*> seen;
    // On round i the earlier i - 1 instances are all still active, so the scan finds nothing free
    // and adds exactly one.
    for (int i = 1; i <= 5; ++i) {
        seen.insert(pool.GetEntity());
        EXPECT_EQ(pool.Count(), static_cast<std::size_t>(i));
    }
    // A set ignores duplicates, so a size of 5 proves that no instance was handed out twice.
    EXPECT_EQ(seen.size(), 5u);

    // Giving one back and asking again reuses it: no growth.
    Pooled* third = Instances(pool)[2];
    third->GetGameObject()->SetActive(false);
    EXPECT_EQ(pool.GetEntity(), third);
    EXPECT_EQ(pool.Count(), 5u);
}

TEST_F(PoolTest, DestroyedInstancesAreDroppedAndTheScanGoesOnAtTheSamePlace)
{
    PoolComponent<Pooled> pool("Things", PooledTemplate(), 4);
    std::vector<Pooled*> before = Instances(pool);
    before[0]->GetGameObject()->SetActive(true); // in use
    // Destroyed immediately, so the entries read empty at once without a frame in between.
    DestroyImmediate(before[1]->GetGameObject());
    DestroyImmediate(before[2]->GetGameObject());

    // Entries 1 and 2 read empty; the free entry behind them is found.
    EXPECT_EQ(pool.GetEntity(), before[3]);
    // The scan removed both dead entries, kept the order of the others and did not grow: four
    // entries became two.
    EXPECT_EQ(Instances(pool), (std::vector<Pooled*>{before[0], before[3]}));
}

TEST_F(PoolTest, AnObjectWaitingForItsDeferredDestroyIsNotHandedOut)
{
    PoolComponent<Pooled> pool("Things", PooledTemplate(), 2);
    std::vector<Pooled*> before = Instances(pool);
    // Destroy takes effect later and no frame runs here, so the object still exists and is
    // inactive. Going by the active flag alone, the pool would hand out something about to vanish.
    Destroy(before[0]->GetGameObject());
    EXPECT_EQ(pool.GetEntity(), before[1]);
}

TEST_F(PoolTest, DisableAllEntitiesFreesEveryInstanceAndTheFirstIsHandedOutNext)
{
    PoolComponent<Pooled> pool("Things", PooledTemplate(), 0);
    // A braced list is evaluated from left to right, so used[0] is surely the first instance the
    // pool created.
    std::vector<Pooled*> used{pool.GetEntity(), pool.GetEntity(), pool.GetEntity()};
    pool.DisableAllEntities();
    for (Pooled* p : used) {
        EXPECT_FALSE(p->GetGameObject()->ActiveSelf());
        EXPECT_GE(p->disables, 2); // parked at creation, then freed again
    }
    EXPECT_EQ(pool.GetEntity(), used[0]);
}

TEST_F(PoolTest, DestroyRemovesEveryInstanceFromTheScene)
{
    PoolComponent<Pooled> pool("Things", PooledTemplate(), 3);
    // Puts one instance into use, so that Destroy has to deal with both active and free ones.
    pool.GetEntity();
    ASSERT_EQ(World::ObjectCount(), 3u);
    pool.Destroy();
    // The pool forgets its instances straight away, but the objects leave the world only once a
    // frame has run.
    EXPECT_EQ(pool.Count(), 0u);
    Frame();
    EXPECT_EQ(World::ObjectCount(), 0u);
    // The pool still works afterwards.
    EXPECT_NE(pool.GetEntity(), nullptr);
}

TEST_F(PoolTest, NamesHashWithTheNameHashAndDefaultToTheTemplateName)
{
    PoolComponent<Pooled> named("Enemy 3", PooledTemplate("Slime"), 0);
    EXPECT_EQ(named.Hash(), Fernhollow::Save::NameHash("Enemy 3"));
    EXPECT_TRUE(named.CompareHash(Fernhollow::Save::NameHash("Enemy 3")));
    // An explicit pool name replaces the template's name entirely; the pool does not answer to
    // both.
    EXPECT_FALSE(named.CompareHash(Fernhollow::Save::NameHash("Slime")));

    PoolComponent<Pooled> unnamed(PooledTemplate("Slime"), 0);
    EXPECT_EQ(unnamed.Name(), "Slime");
    EXPECT_EQ(unnamed.Hash(), Fernhollow::Save::NameHash("Slime"));

    PoolObject objects(PooledTemplate("Warning Circle"), 0);
    EXPECT_EQ(objects.Hash(), Fernhollow::Save::NameHash("Warning Circle"));
}

TEST_F(PoolTest, InstancesGoUnderTheParentOrSurviveSceneLoadsWhenKeptAlive)
{
    // Two empty scenes, so that loading B takes away what belongs to A and adds nothing.
    SceneManager::AddToBuild("A", [](Scene&) {});
    SceneManager::AddToBuild("B", [](Scene&) {});
    SceneManager::LoadScene("A");
    Frame();

    GameObject* holder = GameObject::Create("Holder");
    // Given both a parent and the keep-alive flag, the parent wins: the instance goes under the
    // holder.
    PoolComponent<Pooled> parented("Parented", PooledTemplate(), 1, holder->GetTransform(), true);
    // With no parent, the flag moves the instance to the persistent scene, which outlives the load
    // below.
    PoolComponent<Pooled> kept("Kept", PooledTemplate(), 1, nullptr, true);
    PoolComponent<Pooled> plain("Plain", PooledTemplate(), 1);

    EXPECT_EQ(Instances(parented)[0]->GetTransform()->Parent(), holder->GetTransform());
    EXPECT_EQ(Instances(kept)[0]->GetGameObject()->GetScene(), SceneManager::PersistentScene());
    EXPECT_NE(Instances(plain)[0]->GetGameObject()->GetScene(), SceneManager::PersistentScene());

    SceneManager::LoadScene("B");
    Frame();
    Frame();
    EXPECT_EQ(kept.GetEntity(), Instances(kept)[0]);
    EXPECT_EQ(kept.Count(), 1u);
    // The scene's own pool lost its instance with the scene and builds a new one.
    ASSERT_EQ(plain.Entities().size(), 1u);
    // Reading the entries does not tidy them: the dead one stays in the list and reads empty.
    // GetEntity then drops it before building a new one, which is why the count ends at 1 and not
    // 2.
    EXPECT_FALSE(plain.Entities()[0]);
    EXPECT_NE(plain.GetEntity(), nullptr);
    EXPECT_EQ(plain.Count(), 1u);
}

TEST_F(PoolTest, ATemplateWithoutThePooledComponentYieldsNoneAndLeavesNothingBehind)
{
    // Has to exist before the pool, because preloading already instantiates the template and may
    // log the error.
    LogCapture log;
    ObjectTemplate bare("Bare", [](Transform*) {
        GameObject* o = GameObject::Create("Bare");
        o->AddComponent<Other>();
        return o;
    });
    PoolComponent<Pooled> pool("Broken", bare, 2);
    EXPECT_EQ(pool.Count(), 0u);
    EXPECT_EQ(pool.GetEntity(), nullptr);
    // Objects without the component are removed at once, both the preloaded ones and the one
    // GetEntity tried; no frame has run here.
    EXPECT_EQ(World::ObjectCount(), 0u);
    EXPECT_TRUE(log.ContainsText("no component of the pooled type"));
}

TEST_F(PoolTest, RegisteredTemplatesAreFoundByName)
{
    Templates::Register("Gem", [](Transform* parent) {
        GameObject* o = GameObject::Create("Gem");
        if (parent) {
            o->GetTransform()->SetParent(parent, false);
        }
        o->AddComponent<Pooled>()->marker = "registered";
        return o;
    });
    // An ObjectTemplate made from a name alone carries no factory and is looked up among the
    // registered templates.
    PoolComponent<Pooled> pool(ObjectTemplate("Gem"), 1);
    ASSERT_EQ(pool.Count(), 1u);
    EXPECT_EQ(pool.GetEntity()->marker, "registered");
    EXPECT_EQ(pool.Name(), "Gem");

    LogCapture log;
    PoolObject missing(ObjectTemplate("No Such Template"), 1);
    // An unknown template leaves the pool empty but usable: requests return null and the name
    // appears in the log.
    EXPECT_EQ(missing.Count(), 0u);
    EXPECT_EQ(missing.GetEntity(), nullptr);
    EXPECT_TRUE(log.ContainsText("No Such Template"));
}

TEST_F(PoolTest, PoolObjectHandsOutActivatedObjectsAndTypedComponents)
{
    PoolObject pool("Circles", PooledTemplate(), 1);
    GameObject* first = pool.Entities()[0].Get();
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(first->ActiveSelf());

    EXPECT_EQ(pool.GetEntity(), first);
    EXPECT_TRUE(first->ActiveSelf());

    // The only instance is in use, so this request builds a second one and returns its component.
    Pooled* typed = pool.GetEntity<Pooled>();
    ASSERT_NE(typed, nullptr);
    EXPECT_NE(typed->GetGameObject(), first);
    EXPECT_TRUE(typed->GetGameObject()->ActiveSelf());
    EXPECT_EQ(pool.Count(), 2u);

    // A type the template lacks: none, and the free object stays free.
    first->SetActive(false);
    // The type has to be checked before the object is activated. An object activated for a failed
    // request would count as in use, with nobody holding it to give it back.
    EXPECT_EQ(pool.GetEntity<Other>(), nullptr);
    EXPECT_FALSE(first->ActiveSelf());
    EXPECT_EQ(pool.GetEntity(), first);
}

class PoolsManagerTest : public PoolTest {
protected:
    // Creates a manager that already has its pools when it wakes. The hold lasts until this
    // function returns, so the list is filled before the manager builds from it; without it,
    // AddComponent could wake the manager while the list is still empty.
    PoolsManager* MakeManager(std::vector<PoolData> pools)
    {
        World::AwakeHold hold;
        auto* manager = GameObject::Create("Pools")->AddComponent<PoolsManager>();
        manager->preloadedPools = std::move(pools);
        return manager;
    }
};

TEST_F(PoolsManagerTest, FindsPoolsByNameOrHashAndHandsOutActivatedEntities)
{
    // Pool names and template names are separate: the first pool is found as "Warning Circle"
    // although its template is called "Circle".
    PoolsManager* manager = MakeManager(
        {{"Warning Circle", PooledTemplate("Circle", "circle"), 3}, {"Chest", PooledTemplate("Chest", "chest"), 1}});
    ASSERT_EQ(manager->PoolCount(), 2u);

    PoolObject* circles = manager->GetPool("Warning Circle");
    ASSERT_NE(circles, nullptr);
    // Name and hash lead to the same pool object, not to two equal ones.
    EXPECT_EQ(circles, manager->GetPool(Fernhollow::Save::NameHash("Warning Circle")));
    EXPECT_EQ(circles->Count(), 3u);

    GameObject* circle = manager->GetEntity("Warning Circle");
    ASSERT_NE(circle, nullptr);
    EXPECT_TRUE(circle->ActiveSelf());
    EXPECT_EQ(circle->GetComponent<Pooled>()->marker, "circle");

    Pooled* chest = manager->GetEntity<Pooled>(Fernhollow::Save::NameHash("Chest"));
    ASSERT_NE(chest, nullptr);
    EXPECT_EQ(chest->marker, "chest");
    // The pool exists but its objects lack this component, so the result is null just as for an
    // unknown name.
    EXPECT_EQ(manager->GetEntity<Other>("Chest"), nullptr);
}

TEST_F(PoolsManagerTest, UnknownNamesGiveNoneAndSaySoInTheLog)
{
    PoolsManager* manager = MakeManager({{"Warning Circle", PooledTemplate(), 1}});
    Engine::Core::LogCapture log;
    // One letter too many is enough to miss: names match exactly, and the error repeats the name
    // that was asked for.
    EXPECT_EQ(manager->GetPool("Warning Circles"), nullptr);
    EXPECT_TRUE(log.Contains(Engine::Core::LogLevel::Error, "No pool named \"Warning Circles\""));
    EXPECT_EQ(manager->GetEntity("Field Top Border"), nullptr);
    EXPECT_TRUE(log.Contains(Engine::Core::LogLevel::Error, "No pool named \"Field Top Border\""));
    EXPECT_EQ(manager->GetEntity<Pooled>(12345), nullptr);
    // A lookup by hash has no name to report, so the message carries the number instead.
    EXPECT_TRUE(log.Contains(Engine::Core::LogLevel::Error, "No pool with name hash 12345"));
    EXPECT_FALSE(manager->HasPool("Warning Circles"));
    EXPECT_TRUE(manager->HasPool("Warning Circle"));
    // Cleared so that the last check covers only the successful lookup, which must log nothing.
    log.Clear();
    EXPECT_NE(manager->GetPool("Warning Circle"), nullptr);
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(PoolsManagerTest, ALaterEntryWithTheSameNameReplacesTheEarlierOne)
{
    // Three entries but two names, so two pools remain. The later "Drop" takes over completely,
    // with its own size of 1 and its own template; the sizes are not added up.
    PoolsManager* manager = MakeManager({{"Drop", PooledTemplate("Gem", "first"), 2},
                                         {"Other", PooledTemplate(), 0},
                                         {"Drop", PooledTemplate("Coin", "second"), 1}});
    EXPECT_EQ(manager->PoolCount(), 2u);
    ASSERT_NE(manager->GetPool("Drop"), nullptr);
    EXPECT_EQ(manager->GetPool("Drop")->Count(), 1u);
    EXPECT_EQ(manager->GetEntity<Pooled>("Drop")->marker, "second");
    // The replaced pool's instances do not linger in the scene.
    Frame();
    EXPECT_EQ(World::ObjectCount(), 2u); // the manager and the "second" instance
}

// The authored pools of the game scene, read with the checked reader.
class PoolsDatabaseTest : public PoolsManagerTest {
protected:
    void SetUp() override
    {
        // The base clears the template registry, so "Circle" can only be registered after this
        // call.
        PoolsManagerTest::SetUp();
        // The process id keeps test processes running side by side from writing into the same
        // directory.
        dir = std::filesystem::temp_directory_path() / ("fh-pools-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        Templates::Register("Circle", [](Transform* parent) {
            GameObject* o = GameObject::Create("Circle");
            o->GetTransform()->SetParent(parent, false);
            return o;
        });
    }
    void TearDown() override
    {
        std::filesystem::remove_all(dir);
        PoolsManagerTest::TearDown();
    }
    // Writes the text as pools.json and returns its path. The file name is the same for each call,
    // so a later text replaces the earlier one. The stream is a temporary that closes at the end
    // of its statement, so the file is complete before anyone loads it.
    std::filesystem::path Write(const std::string& text) const
    {
        const auto path = dir / "pools.json";
        std::ofstream(path) << text;
        return path;
    }
    std::filesystem::path dir;
};

TEST_F(PoolsDatabaseTest, TheShippedPoolsHoldEveryPoolTheGameAsksFor)
{
    auto& sprites = Engine::Render::RenderSystem::Sprites();
    if (sprites.Find(Fernhollow::Enemy::WarningCircleTemplate::SPRITE) == nullptr) {
        sprites.LoadFolder(std::string(FERNHOLLOW_CONTENT_DIR) + "/sprites");
    }
    // The templates have to be registered before the load, because the reader refuses an entry
    // whose template it does not know.
    Fernhollow::Enemy::WarningCircleTemplate::Register();
    Fernhollow::Abilities::AreaTemplates::Register(FERNHOLLOW_CONTENT_DIR);
    const auto pools = PoolsDatabase::Load(std::filesystem::path(FERNHOLLOW_CONTENT_DIR) / PoolsDatabase::FILE);
    for (std::string_view required : PoolsDatabase::REQUIRED_POOLS) {
        const auto it = std::find_if(pools.begin(), pools.end(), [&](const PoolData& p) { return p.name == required; });
        ASSERT_NE(it, pools.end()) << required;
        // A required pool also has to preload something; a size of 0 would delay the first
        // creation until the game is running.
        EXPECT_GT(it->size, 0) << required;
    }
    // Goes one step past the file: a manager built from the shipped list must hand out a circle
    // that can actually be drawn.
    PoolsManager* manager = MakeManager(pools);
    GameObject* circle = manager->GetEntity(PoolsDatabase::WARNING_CIRCLE);
    ASSERT_NE(circle, nullptr);
    EXPECT_NE(circle->GetComponent<Engine::Render::SpriteRenderer>(), nullptr);
}

TEST_F(PoolsDatabaseTest, BrokenPoolFilesAreLoadErrorsNamingTheEntry)
{
    // Each case pairs a broken file with a piece of text the error must contain. Entries count
    // from 0, so "pools[1].name" is the second one. Covered are an unknown template, a repeated
    // name, a negative size, a misspelt key, an absent required pool, an object where a list
    // belongs, and a file that breaks off. A repeated name is an error here, while a PoolsManager
    // given such a list lets the later entry win.
    const struct {
        const char* text;
        const char* where;
    } cases[] = {
        {R"({"pools": [{"name": "Warning Circle", "template": "Circle", "size": 2}, {"name": "Other", "template": "Nowhere"}]})",
         "pools[1].template"},
        {R"({"pools": [{"name": "Warning Circle", "template": "Circle"}, {"name": "Warning Circle", "template": "Circle"}]})",
         "pools[1].name"},
        {R"({"pools": [{"name": "Warning Circle", "template": "Circle", "size": -1}]})", "pools[0].size"},
        {R"({"pools": [{"name": "Warning Circle", "template": "Circle", "sise": 3}]})", "pools[0]"},
        {R"({"pools": [{"name": "Something Else", "template": "Circle"}]})", "\"Warning Circle\" is asked for"},
        {R"({"pools": {}})", "pools"},
        {R"({"pools": [)", "pools.json"},
    };
    for (const auto& c : cases) {
        try {
            PoolsDatabase::Load(Write(c.text));
            // Records the failure without stopping, so the remaining cases still run. An exception
            // of an unrelated type is not caught below and fails the test by itself.
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const Engine::Core::LoadError& error) {
            EXPECT_NE(std::string(error.what()).find(c.where), std::string::npos) << error.what();
        }
    }
}

} // namespace
