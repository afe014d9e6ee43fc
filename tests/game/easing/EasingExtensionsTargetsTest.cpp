/*
 * Checks the easing helpers that animate a property of an existing object: sprite, image and group
 * alpha, rectangle position and size, audio volume, and material or property block values. Most
 * tests start the tweens, run 6 frames to look at the halfway value, then 7 more to reach the end.
 * Halfway values are compared with a tolerance, while finished ones must equal the target. The
 * last two tests cover a target released during its tween and a tween shaped by a keyframed curve.
 */
#include "EasingFixture.h"

#include "engine/anim/AnimationCurve.h"
#include "engine/audio/AudioSourceComponent.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/easing/EasingExtensions.h"

#include <memory>

namespace {

using namespace EasingTesting;
using Engine::Core::Color;
using Engine::Core::GameObject;
using Engine::Core::Vector2;
using Engine::Core::Vector3;
using Engine::Render::Material;
using Engine::Render::MaterialPropertyBlock;
using Fernhollow::Easing::EasingExtensions;
using Fernhollow::Easing::EasingManager;

using EasingTargetsTest = EasingFixture;

// 0.2 s tweens: halfway after 6 frames, done after 13.
constexpr float DURATION = 0.2f;

// Compares channel by channel, so a failure shows which one is off.
void ExpectColorNear(Color actual, Color expected)
{
    EXPECT_NEAR(actual.r, expected.r, 1e-4f);
    EXPECT_NEAR(actual.g, expected.g, 1e-4f);
    EXPECT_NEAR(actual.b, expected.b, 1e-4f);
    EXPECT_NEAR(actual.a, expected.a, 1e-4f);
}

TEST_F(EasingTargetsTest, AlphaTweensKeepTheOtherChannels)
{
    auto* sprite = GameObject::Create("Sprite")->AddComponent<Engine::Render::SpriteRenderer>();
    sprite->SetColor({0.2f, 0.4f, 0.6f, 1.0f});
    auto* image = GameObject::Create("Image")->AddComponent<Engine::UI::Image>();
    image->SetColor({0.9f, 0.1f, 0.3f, 0.0f});
    auto* group = GameObject::Create("Group")->AddComponent<Engine::UI::CanvasGroup>();
    group->SetAlpha(1.0f);

    // The three tweens run side by side on different component types, so one pass of frames covers
    // each overload.
    EasingExtensions::DoAlpha(sprite, 0.0f, DURATION);
    EasingExtensions::DoAlpha(image, 1.0f, DURATION);
    EasingExtensions::DoAlpha(group, 0.25f, DURATION);
    Frames(6);
    ExpectColorNear(sprite->GetColor(), {0.2f, 0.4f, 0.6f, 0.5f});
    // Something else changing the colour meanwhile is kept too.
    image->SetColor({0.5f, 0.5f, 0.5f, image->GetColor().a});
    ExpectColorNear(image->GetColor(), {0.5f, 0.5f, 0.5f, 0.5f});
    // Half of the way from 1 to 0.25: 1 - 0.75 / 2 = 0.625.
    EXPECT_NEAR(group->Alpha(), 0.625f, 1e-4f);
    Frames(7);
    EXPECT_EQ(sprite->GetColor(), (Color{0.2f, 0.4f, 0.6f, 0.0f}));
    // Red, green and blue keep the values set midway. A tween that stored the whole colour at its
    // start would have brought back 0.9, 0.1 and 0.3.
    EXPECT_EQ(image->GetColor(), (Color{0.5f, 0.5f, 0.5f, 1.0f}));
    EXPECT_EQ(group->Alpha(), 0.25f);
}

TEST_F(EasingTargetsTest, RectTweensMoveAnchoredPositionAndSize)
{
    // A free-standing rectangle component: objects made with CreateWith
    // currently leave their replaced transform in the world's registry (a
    // use-after-free under the sanitizer), and the tween needs no canvas.
    auto* rect = GameObject::Create("Panel")->AddComponent<Engine::UI::RectTransform>();
    // The depth of 5 differs from the target's 99, so the final check shows which of the two
    // survived.
    rect->SetAnchoredPosition3D({10.0f, 20.0f, 5.0f});
    rect->SetSizeDelta({100.0f, 50.0f});
    // The target's z is ignored: the rectangle keeps its own.
    EasingExtensions::DoAnchorPosition(rect, Vector3{-30.0f, 40.0f, 99.0f}, DURATION);
    EasingExtensions::DoSizeDelta(rect, Vector2{200.0f, 0.0f}, DURATION);
    Frames(6);
    // Halfway from 10 to -30 is -10, and from 20 to 40 is 30; the width goes from 100 to 200 and
    // passes 150.
    EXPECT_NEAR(rect->AnchoredPosition().x, -10.0f, 1e-3f);
    EXPECT_NEAR(rect->AnchoredPosition().y, 30.0f, 1e-3f);
    EXPECT_NEAR(rect->SizeDelta().x, 150.0f, 1e-3f);
    Frames(7);
    EXPECT_EQ(rect->AnchoredPosition3D(), (Vector3{-30.0f, 40.0f, 5.0f}));
    EXPECT_EQ(rect->SizeDelta(), (Vector2{200.0f, 0.0f}));
}

TEST_F(EasingTargetsTest, VolumeTweenFadesTheSource)
{
    auto* source = GameObject::Create("Music")->AddComponent<Engine::Audio::AudioSourceComponent>();
    source->SetVolume(0.8f);
    EasingExtensions::DoVolume(source, 0.0f, DURATION);
    Frames(6);
    // Halfway from the starting 0.8, so the tween begins at the source's current volume and not at
    // 1.
    EXPECT_NEAR(source->Volume(), 0.4f, 1e-4f);
    Frames(7);
    EXPECT_EQ(source->Volume(), 0.0f);
}

TEST_F(EasingTargetsTest, MaterialAndBlockTweensWriteTheirProperty)
{
    auto material = Material::Create("Flash");
    material->SetColor("_Overlay", {1.0f, 0.0f, 0.0f, 0.0f});
    material->SetFloat("_Disolve", 0.0f);
    auto block = std::make_shared<MaterialPropertyBlock>();
    block->SetColor("_Color", Color::White());

    // Three tweens share one material, two of them colours, so each must write its own property
    // and leave the others alone. Properties are addressed both by name and by id.
    EasingExtensions::DoColor(material, "_Overlay", Color{1.0f, 0.0f, 0.0f, 1.0f}, DURATION);
    EasingExtensions::DoColor(material, Material::ColorId(), Color{0.0f, 0.0f, 0.0f, 1.0f}, DURATION);
    EasingExtensions::DoFloat(material, "_Disolve", 1.0f, DURATION);
    EasingExtensions::DoColor(block, "_Color", Color{0.0f, 1.0f, 0.0f, 0.0f}, DURATION);
    Frames(6);
    ExpectColorNear(material->GetColor("_Overlay"), {1.0f, 0.0f, 0.0f, 0.5f});
    // This colour was never set above, so halfway to black at 0.5 relies on the material starting
    // out white.
    ExpectColorNear(material->GetColor(Material::ColorId()), {0.5f, 0.5f, 0.5f, 1.0f});
    // Written by name and read by id, so both must lead to the same property; the spelling of the
    // string matters.
    EXPECT_NEAR(material->GetFloat(Material::DissolveId()), 0.5f, 1e-4f);
    ExpectColorNear(block->GetColor("_Color"), {0.5f, 1.0f, 0.5f, 0.5f});
    Frames(7);
    EXPECT_EQ(material->GetColor("_Overlay"), (Color{1.0f, 0.0f, 0.0f, 1.0f}));
    EXPECT_EQ(material->GetFloat("_Disolve"), 1.0f);
    EXPECT_EQ(block->GetColor("_Color"), (Color{0.0f, 1.0f, 0.0f, 0.0f}));
}

TEST_F(EasingTargetsTest, TweenOfAReleasedMaterialStopsSilently)
{
    auto material = Material::Create("Temp");
    bool finished = false;
    auto handle =
        EasingExtensions::DoFloat(material, "_Disolve", 1.0f, DURATION)->SetOnFinish([&] { finished = true; });
    Frames(2);
    // Drops the test's own reference in mid-tween. The tween must not keep the material alive, and
    // the next frame has to notice that it is gone.
    material.reset();
    Frames(1);
    EXPECT_FALSE(handle->IsActive());
    // Well past the 13 frames a full tween takes, so a finish callback that was merely late would
    // show up here.
    Frames(20);
    EXPECT_FALSE(finished);
}

TEST_F(EasingTargetsTest, KeyframedCurveDrivesATween)
{
    // Up to 2 halfway, back to 0 at the end: nothing a named curve does.
    Engine::Anim::AnimationCurve curve;
    // The tween below runs from 0 to 1 over one second, so the values it reports are the curve's
    // own output, including those above 1.
    curve.AddKey(0.0f, 0.0f);
    curve.AddKey(0.5f, 2.0f);
    curve.AddKey(1.0f, 0.0f);
    std::vector<float> values;
    EasingManager::DoFloat(0.0f, 1.0f, 1.0f, [&](float v) { values.push_back(v); })->SetEasingCurve(curve);
    Frames(30);
    // One callback per frame is expected; the check also guards the index 29 used below.
    ASSERT_EQ(values.size(), 30u);
    // The first callback already lies one frame into the tween, not at time 0.
    EXPECT_FLOAT_EQ(values[0], curve.Evaluate(FRAME));
    // The 30th frame is at 30 / 60 = 0.5 s, the key where the curve peaks at 2.
    EXPECT_NEAR(values[29], 2.0f, 1e-3f);
}

} // namespace
