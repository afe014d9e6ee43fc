/*
 * Checks the arithmetic and the tree rules of transforms: how local and world placement convert
 * into each other, and which parent links are accepted. Each test builds a small tree from new
 * game objects, changes one node and reads the result through another node or the other space. The
 * expected points are worked out by hand from scale, then rotation, then translation. The loop is
 * reset around each test because objects live in a shared world.
 */
#include "engine/core/Transform.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

using namespace Engine::Core;

namespace {

class TransformTest : public ::testing::Test {
protected:
    void SetUp() override { FrameLoop::Reset(); }
    void TearDown() override { FrameLoop::Reset(); }
};

// Rotations pass through sine and cosine, so 90 degrees does not give exact zeros and ones; the
// components are compared within 0.0001.
void ExpectNear(Vector3 a, Vector3 b)
{
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST_F(TransformTest, ChildFollowsParentTranslationRotationAndScale)
{
    Transform* parent = GameObject::Create("p")->GetTransform();
    Transform* child = GameObject::Create("c")->GetTransform();
    child->SetParent(parent, false);
    child->SetLocalPosition({1, 0, 0});

    parent->SetPosition({10, 5, 0});
    ExpectNear(child->Position(), {11, 5, 0});
    parent->SetLocalRotation(90);
    ExpectNear(child->Position(), {10, 6, 0});
    // The child's local (1, 0) is scaled to (2, 0), turned by 90 degrees to (0, 2), then moved by
    // (10, 5) to (10, 7). The inverse below undoes these steps in reverse order and gets (1, 0)
    // back.
    parent->SetLocalScale({2, 2, 1});
    ExpectNear(child->Position(), {10, 7, 0});
    EXPECT_NEAR(child->Rotation(), 90.0f, 1e-4f);
    ExpectNear(parent->InverseTransformPoint(child->Position()), {1, 0, 0});
}

TEST_F(TransformTest, ReparentKeepsWorldPlacementWhenAsked)
{
    Transform* parent = GameObject::Create("p")->GetTransform();
    parent->SetPosition({3, 4, 0});
    parent->SetLocalRotation(45);
    Transform* child = GameObject::Create("c")->GetTransform();
    child->SetPosition({1, 1, 0});

    child->SetParent(parent, true);
    ExpectNear(child->Position(), {1, 1, 0});
    // Without a parent, local and world space are the same, so the local position must come out as
    // (1, 1, 0) too.
    child->SetParent(nullptr, true);
    ExpectNear(child->Position(), {1, 1, 0});
    ExpectNear(child->LocalPosition(), {1, 1, 0});
}

TEST_F(TransformTest, SettingWorldPositionUnderAParent)
{
    Transform* parent = GameObject::Create("p")->GetTransform();
    parent->SetPosition({5, 0, 0});
    parent->SetLocalRotation(180);
    Transform* child = GameObject::Create("c")->GetTransform();
    child->SetParent(parent, false);
    child->SetPosition({2, 3, 0});
    ExpectNear(child->Position(), {2, 3, 0});
    // The offset from the parent is (2, 3) - (5, 0) = (-3, 3); turning it back by 180 degrees
    // gives (3, -3).
    ExpectNear(child->LocalPosition(), {3, -3, 0});
}

TEST_F(TransformTest, CannotParentToOwnDescendant)
{
    Transform* a = GameObject::Create("a")->GetTransform();
    Transform* b = GameObject::Create("b")->GetTransform();
    b->SetParent(a);
    // Accepting this would close a loop between a and b. The call is refused and leaves both
    // existing links as they were.
    a->SetParent(b);
    EXPECT_EQ(a->Parent(), nullptr);
    EXPECT_EQ(b->Parent(), a);
}

TEST_F(TransformTest, FindsChildrenByPath)
{
    Transform* root = GameObject::Create("root")->GetTransform();
    Transform* panel = GameObject::Create("Panel")->GetTransform();
    Transform* label = GameObject::Create("Label")->GetTransform();
    panel->SetParent(root);
    label->SetParent(panel);
    // The path starts below the node that is asked, so "root" is not part of it. Each slash goes
    // down one level, and a missing name gives null.
    EXPECT_EQ(root->Find("Panel/Label"), label);
    EXPECT_EQ(root->Find("Panel/Missing"), nullptr);
}

} // namespace

namespace {

class PanelTransform : public Engine::Core::Transform {};

TEST_F(TransformTest, CustomTransformTypeReplacesThePlainOne)
{
    GameObject* go = GameObject::CreateWith<PanelTransform>("panel");
    EXPECT_NE(dynamic_cast<PanelTransform*>(go->GetTransform()), nullptr);
    // A count of one shows that the custom transform took the place of the plain one and was not
    // added beside it.
    EXPECT_EQ(go->GetComponents<Transform>().size(), 1u);
    // The world must not keep the plain transform around (it would be freed memory).
    FrameLoop::RunFrame(1.0f / 60.0f);
    Destroy(go);
    FrameLoop::RunFrame(1.0f / 60.0f);
    EXPECT_EQ(World::ObjectCount(), 0u);
}

} // namespace
