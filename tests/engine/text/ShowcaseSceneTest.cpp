// A small scene with every kind of world drawing, rendered headless and
// saved as a screenshot: sprites, sorting, a masked health bar, a trail, a
// flashed and a dissolving enemy, world text and screen text in Chinese.
#include "TextFixture.h"

#include "engine/core/FrameHooks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/text/TextRenderer.h"

#include <SDL_image.h>

#include <cmath>
#include <filesystem>

namespace TextTest {

namespace {

constexpr int SHOT_W = 960;
constexpr int SHOT_H = 540;

// The object is named after its sprite, and the renderer is returned so that callers can tint,
// flip or parent what they placed. Scale applies to x and y; z stays 1.
Render::SpriteRenderer* Place(Render::SpriteLibrary& lib, const char* sprite, Core::Vector3 at, int order,
                              float scale = 1.0f)
{
    Core::GameObject* go = Core::GameObject::Create(sprite);
    go->GetTransform()->SetPosition(at);
    go->GetTransform()->SetLocalScale({scale, scale, 1});
    auto* r = go->AddComponent<Render::SpriteRenderer>();
    r->SetSprite(&lib.Get(sprite, "showcase scene"));
    r->SetSortingOrder(order);
    return r;
}

} // namespace

// Text starts after the render system and stops before it, so it runs only while rendering does.
// The frame loop is reset first in both SetUp and TearDown, before either system changes.
class ShowcaseSceneTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Core::FrameLoop::Reset();
        Render::RenderDeviceConfig config;
        config.width = SHOT_W;
        config.height = SHOT_H;
        Render::RenderSystem::Start(config);
        Text::TextSystem::Start();
    }
    void TearDown() override
    {
        Core::FrameLoop::Reset();
        Text::TextSystem::Stop();
        Render::RenderSystem::Stop();
    }
};

// Builds the scene, runs 30 frames of a sixtieth of a second, saves the last one and then reads
// single pixels back from the file. The checks repeat positions from the set-up, so moving an
// object means moving its check too.
TEST_F(ShowcaseSceneTest, RendersAndSavesAScreenshot)
{
    Render::SpriteLibrary lib;
    lib.LoadFolder(FERNHOLLOW_CONTENT_DIR "/test");

    Core::GameObject* camObject = Core::GameObject::Create("Main Camera");
    camObject->SetTag("MainCamera");
    auto* camera = camObject->AddComponent<Render::Camera>();
    camera->SetOrthographicSize(5.0f);
    camera->SetBackgroundColor({0.08f, 0.1f, 0.12f, 1});

    // Ground: 2-unit tiles under everything.
    for (int y = -3; y <= 3; ++y) {
        for (int x = -5; x <= 5; ++x) {
            Place(lib, "ground", {x * 2.0f, y * 2.0f, 0}, -100);
        }
    }
    for (int i = 0; i < 14; ++i) {
        const float a = static_cast<float>(i) * 0.45f;
        // Different factors on the angle scatter the gems within 6.5 units across and 3.6 up;
        // order -10 keeps them above the ground at -100 and below the slimes.
        Place(lib, "gem", {std::cos(a * 3.1f) * 6.5f, std::sin(a * 2.3f) * 3.6f, 0}, -10);
    }
    // A ring of slimes; sorted by height so lower ones stand in front.
    Render::SpriteRenderer* flashed = nullptr;
    Render::SpriteRenderer* dissolving = nullptr;
    for (int i = 0; i < 10; ++i) {
        const float a = static_cast<float>(i) / 10.0f * 6.2831853f;
        const Core::Vector3 p{std::cos(a) * 3.6f, std::sin(a) * 2.6f - 0.3f, 0};
        // The order falls by one for each 0.1 unit of height. The upper slimes at y = 2.17 get 50
        // - 21 = 29 and the lowest at y = -2.77 get 50 + 27 = 77, so the hero's 60 lands between
        // them.
        auto* s = Place(lib, "slime", p, 50 - static_cast<int>(p.y * 10.0f), 1.1f);
        if (std::cos(a) < 0) {
            s->SetFlipX(true); // facing the hero
        }
        // Slime 1 sits at 36 degrees, upper right, and slime 6 at 216 degrees, lower left. The
        // code below uses both pointers unchecked, so the loop has to reach index 6.
        if (i == 1) {
            flashed = s;
        } else if (i == 6) {
            dissolving = s;
        }
    }
    flashed->Material()->SetColor("_Overlay", Core::Color::White());
    dissolving->Material()->SetFloat("_Disolve", 0.55f);
    dissolving->Material()->SetColor("_Overlay", Core::Color{1.0f, 0.45f, 0.1f, 0.6f});

    auto* hero = Place(lib, "hero", {0, -0.6f, 0}, 60, 1.2f);
    // Health bar over the hero: dark back, red fill cut by a mask at 60 %.
    Core::GameObject* bar = Core::GameObject::Create("healthbar");
    bar->GetTransform()->SetPosition({-0.6f, 0.75f, 0});
    auto* back = Place(lib, "bar", {0, 0, 0}, 200);
    // The bar parts are made at the origin and then parented with false, which keeps those
    // coordinates as local ones, so they land on the bar at (-0.6, 0.75) where the pixel checks
    // look.
    back->GetTransform()->SetParent(bar->GetTransform(), false);
    back->GetTransform()->SetLocalScale({1.2f, 1.0f, 1});
    back->SetColor({0.1f, 0.1f, 0.1f, 0.9f});
    auto* fill = Place(lib, "bar", {0, 0, 0}, 201);
    fill->GetTransform()->SetParent(bar->GetTransform(), false);
    fill->GetTransform()->SetLocalScale({1.2f, 0.7f, 1});
    fill->SetColor({0.9f, 0.15f, 0.2f, 1});
    fill->SetMaskInteraction(Render::SpriteMaskInteraction::VisibleInsideMask);
    Core::GameObject* maskObject = Core::GameObject::Create("mask");
    maskObject->GetTransform()->SetParent(bar->GetTransform(), false);
    auto* mask = maskObject->AddComponent<Render::SpriteMask>();
    // The mask is 0.72 wide and shifted right by half of that, 0.36, so it runs from the bar's
    // left end to 60 %: in world x from -0.6 to 0.12.
    mask->SetSize({1.2f * 0.6f, 0.5f});
    maskObject->GetTransform()->SetLocalPosition({1.2f * 0.3f, 0, 0});

    // A projectile with a warm trail, flying an arc during the frames below.
    Core::GameObject* bolt = Core::GameObject::Create("bolt");
    auto* boltSprite = bolt->AddComponent<Render::SpriteRenderer>();
    boltSprite->SetSprite(&lib.Get("gem"));
    boltSprite->SetColor({1.0f, 0.85f, 0.3f, 1});
    boltSprite->SetSortingOrder(300);
    auto* trail = bolt->AddComponent<Render::TrailRenderer>();
    // The flight takes 30 frames of 1/60 s, 0.5 s in all, so at 0.6 s the trail still holds its
    // first points when the screenshot is taken.
    trail->SetTime(0.6f);
    trail->SetStartWidth(0.35f);
    trail->SetEndWidth(0.02f);
    trail->SetStartColor({1.0f, 0.8f, 0.2f, 1.0f});
    trail->SetEndColor({1.0f, 0.2f, 0.0f, 0.0f});
    trail->SetSortingOrder(299);

    // Floating damage numbers with a dark rim.
    auto addWorldText = [](const char* text, Core::Vector3 at, Core::Color colour, float size) {
        Core::GameObject* go = Core::GameObject::Create("text");
        go->GetTransform()->SetPosition(at);
        auto* t = go->AddComponent<Text::TextRenderer>();
        t->SetText(text);
        t->SetFontSize(size);
        t->SetColor(colour);
        t->SetOutlineWidth(0.06f);
        t->SetSortingOrder(500);
        return t;
    };
    auto* damage = addWorldText("128", flashed->GetTransform()->Position() + Core::Vector3{0, 1.1f, 0},
                                {1.0f, 0.95f, 0.4f, 1}, 0.5f);
    addWorldText("暴击 356", dissolving->GetTransform()->Position() + Core::Vector3{0, 1.1f, 0}, {1.0f, 0.4f, 0.3f, 1},
                 0.45f);

    // Screen text over the world, as the HUD would draw it.
    const auto hud = Core::FrameHooks::Add(
        Core::FramePhase::Render,
        [] {
            Render::DrawList& screen = Render::RenderSystem::ScreenList();
            screen.AddRect(0, 0, {0, 0, SHOT_W, 48}, {0, 0, 0, 0.55f});
            Text::TextStyle title;
            title.size = 28;
            title.color = Core::Color::White();
            title.outlineWidth = 2;
            title.vertical = Text::VerticalAlignment::Middle;
            Text::TextSystem::Draw(screen, "第一关：幽暗森林", title, {16, 0, 500, 48});
            Text::TextStyle right = title;
            right.horizontal = Text::HorizontalAlignment::Right;
            right.color = {1.0f, 0.85f, 0.3f, 1};
            // The box runs from x = 444 to 944, which leaves the same 16 px margin on the right as
            // the title has on the left.
            Text::TextSystem::Draw(screen, "击败 1024   金币 88", right, {SHOT_W - 516.0f, 0, 500, 48});
            screen.AddRect(0, 0, {280, 440, 400, 80}, {0.1f, 0.12f, 0.2f, 0.85f});
            Text::TextStyle card;
            card.size = 22;
            card.color = Core::Color::White();
            card.horizontal = Text::HorizontalAlignment::Center;
            card.vertical = Text::VerticalAlignment::Middle;
            Text::TextSystem::Draw(screen, "升级！选择一项能力：火球术会分裂成三颗", card, {290, 444, 380, 72});
        },
        100);

    const std::string path = "render_showcase.png";
    // An old screenshot would let the existence check below pass even if this run saved nothing.
    std::filesystem::remove(path);
    const int frames = 30;
    for (int f = 0; f < frames; ++f) {
        const float t = static_cast<float>(f) / static_cast<float>(frames - 1);
        // x goes from -6.5 to 2.5 while y follows a parabola: -1.07 at the start, its peak of 2.8
        // at t = 0.55, and 0.21 at the end.
        bolt->GetTransform()->SetPosition({-6.5f + t * 9.0f, 2.8f - 3.2f * (t - 0.55f) * (t - 0.55f) * 4.0f, 0});
        bolt->GetTransform()->SetLocalRotation(t * 360.0f);
        if (f == frames - 1) {
            // Requested before the last RunFrame, so that frame is the one saved, with the bolt at
            // t = 1.
            Render::RenderSystem::RequestScreenshot(path);
        }
        Core::FrameLoop::RunFrame(1.0f / 60.0f);
    }
    Core::FrameHooks::Remove(hud);

    ASSERT_TRUE(std::filesystem::exists(path));
    SDL_Surface* loaded = IMG_Load(path.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    const Render::Image shot = Render::Image::FromSurface(loaded);
    SDL_FreeSurface(loaded);
    EXPECT_EQ(shot.Width(), SHOT_W);
    EXPECT_EQ(shot.Height(), SHOT_H);

    // Maps a world point through the camera to the pixel it covers in the saved image; the casts
    // drop the fraction.
    auto at = [&](Core::Vector3 world) {
        const Core::Vector3 s = camera->WorldToScreenPoint(world);
        return shot.ColorAt(static_cast<int>(s.x), static_cast<int>(s.y));
    };
    // The flashed slime is white inside its body.
    const Core::Color body = at(flashed->GetTransform()->Position() + Core::Vector3{0, 0.35f, 0});
    EXPECT_GT(body.r + body.g + body.b, 2.9f) << body.r << " " << body.g << " " << body.b;
    // The health bar: red fill left of the mask's edge, dark back right of it.
    const Core::Color filled = at({-0.6f + 0.3f, 0.75f, 0});
    // x = -0.3 lies inside the mask and x = 0.4 beyond its edge at 0.12, yet still on the bar,
    // which ends at 0.6.
    const Core::Color empty = at({-0.6f + 1.0f, 0.75f, 0});
    EXPECT_GT(filled.r, 0.8f);
    EXPECT_LT(empty.r, 0.3f);
    // The trail runs behind the bolt: warm pixels a little back along its path.
    const float tb = 0.93f;
    // The flight formula again at t = 0.93, giving about (1.87, 0.95), roughly one unit behind the
    // bolt's last position. It has to change together with the formula in the loop.
    const Core::Color streak = at({-6.5f + tb * 9.0f, 2.8f - 3.2f * (tb - 0.55f) * (tb - 0.55f) * 4.0f, 0});
    EXPECT_GT(streak.r, 0.8f);
    EXPECT_GT(streak.r, streak.b + 0.3f);
    // HUD text left ink in the top band, and the world text rendered.
    const Ink hudInk = InkOf(shot, Render::Image::Pack(0, 0, 0, 255), {16, 8, 400, 32});
    EXPECT_GT(hudInk.count, 200);
    EXPECT_TRUE(damage->IsVisible());
    EXPECT_TRUE(hero->IsVisible());
    std::printf("screenshot: %s\n", std::filesystem::absolute(path).c_str());
}

} // namespace TextTest
