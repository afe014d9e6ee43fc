// The lobby at the window shapes players use, drawn offscreen at that size:
// every control on screen and none over another, in both languages (English
// labels run longer).
#include "game/menu/MenuTestSupport.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/localization/Strings.h"
#include "game/ui/menu/LobbyWindowBehavior.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace MenuTesting;
using Engine::Core::Vector2;

// The name only labels failure messages. Width and height are the render size in pixels, and also
// the right and top limits the controls are held to.
struct Shape {
    const char* name;
    int width;
    int height;
};

class LobbyLayoutTest : public MenuFixture, public ::testing::WithParamInterface<Shape> {
protected:
    void SetUp() override
    {
        // The base set-up comes first because the renderer it leaves running is then stopped and
        // started again at the parameter's size. This has to be done before a test opens the menu,
        // whose boxes are measured against that size.
        MenuFixture::SetUp();
        // The same renderer, at the shape under test.
        Engine::Text::TextSystem::Stop();
        Engine::Render::RenderSystem::Stop();
        StartRenderer(GetParam().width, GetParam().height);
    }

    // Edges in screen pixels, with left <= right and bottom <= top. The origin is the bottom left
    // corner of the screen, so a box can be compared with 0 and the shape's size directly.
    struct Box {
        std::string name;
        float left, bottom, right, top;
    };

    std::vector<Box> LobbyBoxes() const
    {
        // Controls are matched by object name, so a renamed one drops out of the checks without an
        // error of its own.
        static const std::vector<std::string> names = {"Stage Card",        "Play Button",     "Upgrades Button",
                                                       "Characters Button", "Settings Button", "Left Button",
                                                       "Right Button",      "Ad For Gold"};
        std::vector<Box> boxes;
        for (auto* rect : menu.lobby->GetGameObject()->GetComponentsInChildren<Engine::UI::RectTransform>(false)) {
            const std::string& name = rect->GetGameObject()->Name();
            if (std::find(names.begin(), names.end(), name) == names.end()) {
                continue;
            }
            // Corners 0 and 2 lie diagonally opposite, so two points give the whole box. Taking
            // the min and max keeps the edges in order whichever corner comes first.
            const auto corners = rect->GetWorldCorners();
            const Vector2 a = menu.canvas->WorldToScreenPoint(corners[0]);
            const Vector2 b = menu.canvas->WorldToScreenPoint(corners[2]);
            boxes.push_back({name, std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)});
        }
        return boxes;
    }

    void ExpectOnScreenApart(const char* language) const
    {
        const Shape shape = GetParam();
        const std::vector<Box> boxes = LobbyBoxes();
        // Inactive objects are skipped, and at either end of the stage list one arrow is hidden,
        // so seven of the eight names are enough.
        EXPECT_GE(boxes.size(), 7u) << shape.name;
        // Half a pixel of slack for rounding: at 960 wide, a right edge of 960.5 still passes.
        constexpr float EPS = 0.5f;
        for (const Box& b : boxes) {
            EXPECT_GE(b.left, -EPS) << b.name << " at " << shape.name << " in " << language;
            EXPECT_GE(b.bottom, -EPS) << b.name << " at " << shape.name << " in " << language;
            EXPECT_LE(b.right, shape.width + EPS) << b.name << " at " << shape.name << " in " << language;
            EXPECT_LE(b.top, shape.height + EPS) << b.name << " at " << shape.name << " in " << language;
        }
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            for (std::size_t j = i + 1; j < boxes.size(); ++j) {
                const Box& a = boxes[i];
                const Box& b = boxes[j];
                // A gap along one axis is enough. With a.right at 100.4 and b.left at 100 the two
                // count as touching; at 101 they would need a gap on another side.
                const bool apart = a.right <= b.left + EPS || b.right <= a.left + EPS || a.top <= b.bottom + EPS ||
                    b.top <= a.bottom + EPS;
                EXPECT_TRUE(apart) << a.name << " overlaps " << b.name << " at " << shape.name << " in " << language;
            }
        }
    }
};

TEST_P(LobbyLayoutTest, EveryLobbyControlIsOnScreenAndApart)
{
    OpenMainMenu();
    ASSERT_NE(menu.lobby, nullptr);
    ExpectOnScreenApart("Chinese");
    Fernhollow::GameController::Strings()->Show(Fernhollow::Localization::Language::English);
    // The new labels need frames to reach the layout before the boxes are measured again.
    Frames(2);
    ExpectOnScreenApart("English");
    Fernhollow::GameController::Strings()->Show(Fernhollow::Localization::Language::Chinese);
}

// The index names each case because test names may not hold the colons and spaces of the shape
// names.
INSTANTIATE_TEST_SUITE_P(Shapes, LobbyLayoutTest,
                         ::testing::Values(Shape{"16:9", 960, 540}, Shape{"4:3", 720, 540}, Shape{"21:9", 1260, 540},
                                           Shape{"tall phone", 540, 1170}),
                         [](const auto& info) { return std::to_string(info.index); });

} // namespace
