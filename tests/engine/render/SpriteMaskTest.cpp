#include "RenderFixture.h"

#include "engine/render/SpriteMask.h"

namespace RenderTest {

using SpriteMaskTest = RenderFixture;

// A health bar: root → fill (white bar, pivot at its left) and a mask whose
// x scale is the health fraction.
TEST_F(SpriteMaskTest, FillShowsOnlyInsideTheMask)
{
    Core::GameObject* bar = Core::GameObject::Create("bar");
    bar->GetTransform()->SetPosition({-2, 1, 0});

    auto* fill = AddSprite("bar", {0, 0, 0});
    fill->GetTransform()->SetParent(bar->GetTransform(), false);
    fill->GetTransform()->SetLocalScale({4, 4, 1}); // 4 x 0.5 units, from x = -2 to 2
    fill->SetColor({1, 0, 0, 1});
    fill->SetMaskInteraction(Render::SpriteMaskInteraction::VisibleInsideMask);

    Core::GameObject* maskObject = Core::GameObject::Create("mask");
    maskObject->GetTransform()->SetParent(bar->GetTransform(), false);
    auto* mask = maskObject->AddComponent<Render::SpriteMask>();
    mask->SetSize({4, 1}); // centred box
    maskObject->GetTransform()->SetLocalPosition({2, 0, 0});

    Render::Image frame = Frame();
    EXPECT_EQ(fill->ActiveMask(), mask);
    EXPECT_TRUE(Near(At(frame, {-1.8f, 1, 0}), Color::Red()));
    EXPECT_TRUE(Near(At(frame, {1.8f, 1, 0}), Color::Red()));

    // Half health: the mask shrinks to the left half of the bar.
    maskObject->GetTransform()->SetLocalScale({0.5f, 1, 1});
    maskObject->GetTransform()->SetLocalPosition({1, 0, 0});
    frame = Frame();
    EXPECT_TRUE(Near(At(frame, {-1.8f, 1, 0}), Color::Red()));
    EXPECT_TRUE(Near(At(frame, {-0.2f, 1, 0}), Color::Red()));
    EXPECT_TRUE(Near(At(frame, {0.3f, 1, 0}), BACKGROUND)) << Describe(At(frame, {0.3f, 1, 0}));
    EXPECT_TRUE(Near(At(frame, {1.8f, 1, 0}), BACKGROUND));
    // Mask off: an inside-only sprite shows nothing.
    mask->SetEnabled(false);
    frame = Frame();
    EXPECT_TRUE(Near(At(frame, {-1.8f, 1, 0}), BACKGROUND));
}

TEST_F(SpriteMaskTest, UnmaskedSpritesIgnoreMasks)
{
    auto* plain = AddSprite("red_square", {0, 0, 0});
    Core::GameObject* maskObject = Core::GameObject::Create("mask");
    maskObject->AddComponent<Render::SpriteMask>()->SetSize({0.2f, 0.2f});
    (void)plain;
    const Render::Image frame = Frame();
    EXPECT_TRUE(Near(At(frame, {0.4f, 0.4f, 0}), Color::Red()));
}

} // namespace RenderTest
