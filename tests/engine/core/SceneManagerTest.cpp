/*
 * Registers three small scenes and checks how loading, unloading and template creation change the
 * set of living objects. Asynchronous operations move forward as frames run, so the tests
 * alternate between running frames and asking the operation for its state. Results are mostly read
 * by looking up object names in the shared world. Marker records what its Awake saw, which shows
 * whether Awake waited for the code that fills in the fields.
 */
#include "engine/core/SceneManager.h"
#include "engine/core/Component.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

using namespace Engine::Core;

namespace {

class Marker : public Component {
public:
    int value = 0;
    // The -1 tells an Awake that never ran from one that ran too early and saw the default 0.
    int seenInAwake = -1;

protected:
    void Awake() override { seenInAwake = value; }
};

class SceneManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        FrameLoop::Reset();
        // The order of registration gives the build index: Menu is 0, Game is 1, Loading is 2.
        SceneManager::AddToBuild("Menu", [](Scene&) { GameObject::Create("menu object"); });
        SceneManager::AddToBuild("Game", [](Scene&) {
            auto* m = GameObject::Create("game object")->AddComponent<Marker>();
            // This is set after AddComponent has returned, so Awake sees 7 only if it is held back
            // until the builder is done.
            m->value = 7;
        });
        SceneManager::AddToBuild("Loading", [](Scene&) { GameObject::Create("loading object"); });
    }
    void TearDown() override { FrameLoop::Reset(); }
    static void Frame() { FrameLoop::RunFrame(1.0f / 60.0f); }
    static bool Exists(const std::string& name)
    {
        for (const auto& o : World::Objects()) {
            // Entries in the world's list can be null, so each is tested before its name is read.
            if (o && o->Name() == name) {
                return true;
            }
        }
        return false;
    }
};

TEST_F(SceneManagerTest, BuildListGivesPaths)
{
    EXPECT_EQ(SceneManager::SceneCountInBuildSettings(), 3);
    EXPECT_EQ(SceneManager::GetScenePathByBuildIndex(1), "Scenes/Game.scene");
    // With three scenes the last index is 2; one past the end gives an empty path instead of
    // failing.
    EXPECT_EQ(SceneManager::GetScenePathByBuildIndex(3), "");
}

TEST_F(SceneManagerTest, HeldBackLoadStopsAtNinetyPercent)
{
    SceneManager::LoadScene("Menu");
    auto op = SceneManager::LoadSceneAsync("Game", LoadSceneMode::Single);
    ASSERT_TRUE(op);
    // Activation is held back before any frame runs, so the load cannot finish first. Progress
    // then waits at 0.9 and the old scene stays alive, however many frames pass.
    op->SetAllowSceneActivation(false);
    for (int i = 0; i < 5; ++i) {
        Frame();
    }
    EXPECT_FLOAT_EQ(op->Progress(), 0.9f);
    EXPECT_FALSE(op->IsDone());
    EXPECT_TRUE(Exists("menu object"));
    op->SetAllowSceneActivation(true);
    // One frame after the release is enough to activate the new scene and remove the old one.
    Frame();
    EXPECT_TRUE(op->IsDone());
    EXPECT_FLOAT_EQ(op->Progress(), 1.0f);
    EXPECT_FALSE(Exists("menu object")) << "single mode replaces the other scenes";
    EXPECT_TRUE(Exists("game object"));
}

TEST_F(SceneManagerTest, AwakeSeesTheFieldsTheBuilderSet)
{
    SceneManager::LoadScene("Game");
    Marker* marker = nullptr;
    for (const auto& o : World::Objects()) {
        // The assignment inside the condition is intended: it keeps the component found, and
        // marker stays null if no object has one.
        if (o && (marker = o->GetComponent<Marker>())) {
            break;
        }
    }
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->seenInAwake, 7);
}

TEST_F(SceneManagerTest, AdditiveLoadAndUnloadAndSurvivors)
{
    SceneManager::LoadScene("Menu");
    GameObject* survivor = GameObject::Create("survivor");
    // The survivor is created while Menu is loaded. It has to outlast both the unloading of Menu
    // and the later single load, and the last check covers both.
    SceneManager::DontDestroyOnLoad(survivor);

    auto add = SceneManager::LoadSceneAsync("Loading", LoadSceneMode::Additive);
    while (!add->IsDone()) {
        Frame();
    }
    EXPECT_TRUE(Exists("menu object"));
    EXPECT_TRUE(Exists("loading object"));
    auto unload = SceneManager::UnloadSceneAsync("Menu");
    ASSERT_TRUE(unload);
    while (!unload->IsDone()) {
        Frame();
    }
    EXPECT_FALSE(Exists("menu object"));
    // No mode is given, and the load replaces the additive scene, so the default acts as single
    // mode.
    auto single = SceneManager::LoadSceneAsync("Game");
    while (!single->IsDone()) {
        Frame();
    }
    EXPECT_FALSE(Exists("loading object"));
    EXPECT_TRUE(Exists("survivor"));
}

TEST_F(SceneManagerTest, UnknownSceneIsAnErrorNotACrash)
{
    // The capture has to exist before the call, or the error would be logged without being
    // recorded.
    LogCapture capture;
    EXPECT_EQ(SceneManager::LoadSceneAsync("Nowhere"), nullptr);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Nowhere"));
}

TEST_F(SceneManagerTest, TemplatesAwakeAfterTheFactoryFilledThem)
{
    Templates::Register("marker", [](Transform* parent) {
        GameObject* go = GameObject::Create("from template");
        go->GetTransform()->SetParent(parent);
        // The value is set after the component is added, yet Awake must see 3, so Instantiate lets
        // Awake run only after the factory has filled the object.
        go->AddComponent<Marker>()->value = 3;
        return go;
    });
    GameObject* go = Templates::Instantiate("marker");
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(go->GetComponent<Marker>()->seenInAwake, 3);
    EXPECT_EQ(Templates::Instantiate("missing"), nullptr);
    // Registered templates are static state, so they are removed here to keep them out of other
    // tests.
    Templates::Clear();
}

} // namespace
