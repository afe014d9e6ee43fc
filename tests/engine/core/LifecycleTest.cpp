/*
 * Checks when and in what order the engine calls component hooks. Probe writes each call into one
 * shared journal as "tag:Hook", and the tests compare that with the list they expect. They act
 * through GameObject, Destroy and World, and move time on with Frame(). Since the journal and the
 * world outlive a single test, the LifecycleTest fixture resets both; a clear() in mid-test drops
 * the entries made by the set-up.
 */
#include "engine/core/Component.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Engine::Core;

namespace {

// Shared by all probes, so it also records the order of calls between different objects.
std::vector<std::string> journal;

// The tag is read when a hook runs, not when the probe is built, so a tag changed before Awake
// appears in the journal. The focus hook writes ":Focus" for true and ":Blur" for false.
class Probe : public Component {
public:
    explicit Probe(std::string tag_ = "p") : tag(std::move(tag_)) {}
    std::string tag;

protected:
    void Awake() override { journal.push_back(tag + ":Awake"); }
    void OnEnable() override { journal.push_back(tag + ":OnEnable"); }
    void Start() override { journal.push_back(tag + ":Start"); }
    void Update() override { journal.push_back(tag + ":Update"); }
    void LateUpdate() override { journal.push_back(tag + ":LateUpdate"); }
    void OnDisable() override { journal.push_back(tag + ":OnDisable"); }
    void OnDestroy() override { journal.push_back(tag + ":OnDestroy"); }
    void OnApplicationFocus(bool focus) override { journal.push_back(tag + (focus ? ":Focus" : ":Blur")); }
};

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Reset comes before clear(), so that entries from any hook it sets off are dropped too.
        // Tests leave their objects behind and count on starting with an empty world.
        FrameLoop::Reset();
        journal.clear();
    }
    void TearDown() override { FrameLoop::Reset(); }
    static void Frame() { FrameLoop::RunFrame(1.0f / 60.0f); }
};

TEST_F(LifecycleTest, HooksRunInLifeOrder)
{
    GameObject* go = GameObject::Create("a");
    go->AddComponent<Probe>();
    EXPECT_EQ(journal, (std::vector<std::string>{"p:Awake", "p:OnEnable"}));
    Frame();
    Frame();
    // Only marks the object. The next Frame() runs OnDisable and OnDestroy and removes it, so `go`
    // must not be used after that.
    Destroy(go);
    EXPECT_EQ(journal.back(), "p:LateUpdate") << "destroy is deferred";
    Frame();
    // A destroy asked for between frames skips the next frame's updates.
    const std::vector<std::string> expected{"p:Awake",  "p:OnEnable",   "p:Start",     "p:Update",   "p:LateUpdate",
                                            "p:Update", "p:LateUpdate", "p:OnDisable", "p:OnDestroy"};
    EXPECT_EQ(journal, expected);
}

TEST_F(LifecycleTest, StartRunsOnceOnlyWhenActiveAndBeforeFirstUpdate)
{
    GameObject* go = GameObject::Create("a");
    go->SetActive(false);
    go->AddComponent<Probe>();
    Frame();
    EXPECT_TRUE(journal.empty()) << "nothing runs on an inactive object, not even Awake";
    go->SetActive(true);
    Frame();
    // Off and on again between two frames gives an OnDisable and OnEnable pair, but no second
    // Awake or Start.
    go->SetActive(false);
    go->SetActive(true);
    Frame();
    const std::vector<std::string> expected{"p:Awake",     "p:OnEnable", "p:Start",  "p:Update",    "p:LateUpdate",
                                            "p:OnDisable", "p:OnEnable", "p:Update", "p:LateUpdate"};
    EXPECT_EQ(journal, expected);
}

TEST_F(LifecycleTest, DisabledComponentSkipsStartUntilEnabled)
{
    GameObject* go = GameObject::Create("a");
    auto* probe = go->AddComponent<Probe>();
    // Awake has already run by now, so only Start is held back. It comes in the first frame after
    // the component is enabled again.
    probe->SetEnabled(false);
    Frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"p:Awake", "p:OnEnable", "p:OnDisable"}));
    journal.clear();
    probe->SetEnabled(true);
    Frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"p:OnEnable", "p:Start", "p:Update", "p:LateUpdate"}));
}

TEST_F(LifecycleTest, ParentActivationCascadesToChildren)
{
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child");
    child->GetTransform()->SetParent(parent->GetTransform());
    child->AddComponent<Probe>("c");
    journal.clear();

    parent->SetActive(false);
    // ActiveSelf is the object's own switch, while ActiveInHierarchy also needs its parents to be
    // on. Hooks follow the second: switching the child off under an inactive parent changes
    // nothing effective, so it journals nothing.
    EXPECT_TRUE(child->ActiveSelf());
    EXPECT_FALSE(child->ActiveInHierarchy());
    child->SetActive(false);
    parent->SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"c:OnDisable"})) << "inactive child stays quiet";
    child->SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"c:OnDisable", "c:OnEnable"}));
}

TEST_F(LifecycleTest, ReparentingUnderInactiveParentDisables)
{
    GameObject* inactive = GameObject::Create("inactive");
    inactive->SetActive(false);
    GameObject* go = GameObject::Create("go");
    go->AddComponent<Probe>();
    journal.clear();
    // OnDisable comes from within this call; no frame is needed.
    go->GetTransform()->SetParent(inactive->GetTransform());
    EXPECT_FALSE(go->ActiveInHierarchy());
    EXPECT_EQ(journal, (std::vector<std::string>{"p:OnDisable"}));
}

TEST_F(LifecycleTest, RefsReadEmptyAfterTheDeferredDestroy)
{
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child");
    child->GetTransform()->SetParent(parent->GetTransform());
    auto* probe = child->AddComponent<Probe>();
    Ref<GameObject> parentRef = parent->SelfRef();
    Ref<Probe> probeRef = probe->SelfRef<Probe>();

    // The whole subtree is marked at once, which is why the child's probe already reads as
    // destroyed, but memory stays until the frame runs. After that the raw pointers dangle and
    // only the Refs may be read.
    Destroy(parent);
    EXPECT_TRUE(parentRef) << "still there until the end of the frame";
    EXPECT_TRUE(probeRef->IsDestroyed());
    Frame();
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(probeRef) << "children go with their parent";
    EXPECT_EQ(World::ObjectCount(), 0u);
}

TEST_F(LifecycleTest, DestroyingAComponentKeepsItsObject)
{
    GameObject* go = GameObject::Create("a");
    auto* probe = go->AddComponent<Probe>();
    Frame();
    Destroy(probe);
    Frame();
    // Looked up through the object, because `probe` itself is no longer valid.
    EXPECT_EQ(go->GetComponent<Probe>(), nullptr);
    EXPECT_NE(go->GetTransform(), nullptr);
    EXPECT_EQ(journal.back(), "p:OnDestroy");
}

TEST_F(LifecycleTest, AwakeHoldDelaysHooksUntilFieldsAreSet)
{
    Probe* probe = nullptr;
    {
        // While this lives, Awake and OnEnable are held back; leaving the block runs them. The
        // inner braces therefore set the timing, and the tag assigned inside reaches Awake.
        World::AwakeHold hold;
        GameObject* go = GameObject::Create("a");
        probe = go->AddComponent<Probe>();
        probe->tag = "authored";
        EXPECT_TRUE(journal.empty());
    }
    EXPECT_EQ(journal, (std::vector<std::string>{"authored:Awake", "authored:OnEnable"}));
}

TEST_F(LifecycleTest, ComponentsAddedDuringUpdateStartNextFrame)
{
    class Spawner : public Component {
    protected:
        void Update() override
        {
            // Adds one probe only, in the first frame. Its Awake and OnEnable run inside
            // AddComponent, but Start, Update and LateUpdate wait for the next frame, even though
            // this frame's LateUpdate pass is still to come.
            if (!spawned) {
                spawned = true;
                GetGameObject()->AddComponent<Probe>("late");
            }
        }
        bool spawned = false;
    };
    GameObject* go = GameObject::Create("a");
    go->AddComponent<Spawner>();
    Frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"late:Awake", "late:OnEnable"}));
    Frame();
    EXPECT_EQ(
        journal,
        (std::vector<std::string>{"late:Awake", "late:OnEnable", "late:Start", "late:Update", "late:LateUpdate"}));
}

TEST_F(LifecycleTest, FocusReachesActiveComponentsOnly)
{
    GameObject* a = GameObject::Create("a");
    a->AddComponent<Probe>("a");
    GameObject* b = GameObject::Create("b");
    b->AddComponent<Probe>("b");
    // Done before clear(), so b's OnDisable does not end up in the compared list.
    b->SetActive(false);
    journal.clear();
    World::BroadcastFocus(false);
    EXPECT_EQ(journal, (std::vector<std::string>{"a:Blur"}));
}

TEST_F(LifecycleTest, UpdatesKeepCreationOrderWhileQuietComponentsDropOut)
{
    // Only LateUpdate: it must not be dropped from that list with the others.
    class LateOnly : public Component {
    protected:
        void LateUpdate() override { journal.push_back("late-only:LateUpdate"); }
    };
    // No frame hooks at all: the world stops visiting it after one frame.
    class Quiet : public Component {};
    // Destroys the first probe from inside its own Update.
    class Destroyer : public Component {
    public:
        GameObject* victim = nullptr;

    protected:
        void Update() override
        {
            journal.push_back("destroyer:Update");
            if (victim) {
                DestroyImmediate(victim);
                victim = nullptr;
            }
        }
    };

    GameObject* a = GameObject::Create("a");
    a->AddComponent<Probe>("a");
    GameObject* q = GameObject::Create("q");
    q->AddComponent<Quiet>();
    GameObject* l = GameObject::Create("l");
    l->AddComponent<LateOnly>();
    GameObject* b = GameObject::Create("b");
    b->AddComponent<Probe>("b");
    Frame();
    // By now a frame has passed and Quiet is no longer visited, so this also covers destroying an
    // object that has dropped out of the update lists.
    Destroy(q);
    Frame();
    journal.clear();
    Frame();
    EXPECT_EQ(
        journal,
        (std::vector<std::string>{"a:Update", "b:Update", "a:LateUpdate", "late-only:LateUpdate", "b:LateUpdate"}));

    // A newcomer goes last; one switched off and on again keeps its place.
    GameObject* c = GameObject::Create("c");
    c->AddComponent<Probe>("c");
    a->SetActive(false);
    a->SetActive(true);
    // Takes up c's Start and the other one-off hooks, so the next frame shows the plain order: all
    // Updates first, then all LateUpdates.
    Frame();
    journal.clear();
    Frame();
    EXPECT_EQ(journal,
              (std::vector<std::string>{"a:Update", "b:Update", "c:Update", "a:LateUpdate", "late-only:LateUpdate",
                                        "b:LateUpdate", "c:LateUpdate"}));

    // Destroyed during the pass: never called again, the rest still run.
    GameObject* d = GameObject::Create("d");
    // b stands before d in the order, so it is removed from a part of the list the pass has
    // already gone through. The victim pointer is cleared afterwards, so the measured frame
    // destroys nothing and shows that a, c and the late-only component kept their places.
    d->AddComponent<Destroyer>()->victim = b;
    Frame();
    journal.clear();
    Frame();
    EXPECT_EQ(journal,
              (std::vector<std::string>{"a:Update", "c:Update", "destroyer:Update", "a:LateUpdate",
                                        "late-only:LateUpdate", "c:LateUpdate"}));
}

} // namespace
