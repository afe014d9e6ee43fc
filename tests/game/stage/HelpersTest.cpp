/*
 * Checks the small extension helpers for collections, vectors, colours, rectangles, border styles
 * and transforms against results worked out by hand. The random helpers are tested in two ways: by
 * tallying many draws and passing the counts to ExpectUniform, and by replaying the global
 * generator from the same seed to predict the exact picks. The fixture resets the game's static
 * state and seeds that generator before a test body runs, so the statistical checks see the same
 * draws on every run. The setter tests also pin which object a helper returns, since callers can
 * chain on it.
 */
#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/common/helpers/ColorExtensions.h"
#include "game/common/helpers/EnumerableExtensions.h"
#include "game/common/helpers/RectTransformExtensions.h"
#include "game/common/helpers/SpriteRendererExtensions.h"
#include "game/common/helpers/StyleExtensions.h"
#include "game/common/helpers/TransformExtensions.h"
#include "game/common/helpers/VectorExtensions.h"
#include "support/GameStatics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Engine::Core;
using Fernhollow::Extensions::ColorExtensions;
using Fernhollow::Extensions::EnumerableExtensions;
using Fernhollow::Extensions::RectTransformExtensions;
using Fernhollow::Extensions::SpriteRendererExtensions;
using Fernhollow::Extensions::StyleExtensions;
using Fernhollow::Extensions::TransformExtensions;
using Fernhollow::Extensions::VectorExtensions;

namespace {

constexpr int DRAWS = 40000;

// Each of `buckets` outcomes must land within 5 % of its fair share; with 40000
// draws a fair pick is ~6 standard deviations inside that, a biased one
// (off by one, last element never drawn, ...) far outside.
void ExpectUniform(const std::map<int, int>& counts, int buckets)
{
    // The tally gains a key only when a value is drawn, so an element that never comes up is
    // simply absent and the loop below would pass over it. Comparing the size first catches that.
    ASSERT_EQ(static_cast<int>(counts.size()), buckets) << "every element must be drawn";
    // With 5 buckets the fair share is 8000 and the tolerance 400; with 4 buckets they are 10000
    // and 500. The share is taken from DRAWS, so a caller must tally exactly that many draws.
    const double fair = static_cast<double>(DRAWS) / buckets;
    for (const auto& [value, count] : counts) {
        EXPECT_NEAR(count, fair, fair * 0.05) << "element " << value;
    }
}

class HelpersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestSupport::ResetGameStatics();
        // Tests that need a particular sequence seed again in their own body; the others run on
        // from this value.
        Random::InitState(12345);
    }
    void TearDown() override { FrameLoop::Reset(); }
};

TEST_F(HelpersTest, RandomOverAListIsUniformAndLeavesTheListAlone)
{
    const std::vector<int> list{10, 20, 30, 40, 50};
    std::map<int, int> counts;
    for (int i = 0; i < DRAWS; ++i) {
        ++counts[EnumerableExtensions::Random(list)];
    }
    ExpectUniform(counts, 5);
    EXPECT_EQ(list, (std::vector<int>{10, 20, 30, 40, 50}));
}

TEST_F(HelpersTest, PicksFollowTheGlobalGenerator)
{
    // The same seed must give the same picks: runs are reproducible.
    const std::vector<int> list{0, 1, 2, 3, 4, 5, 6};
    Random::InitState(99);
    std::vector<int> picks;
    for (int i = 0; i < 50; ++i) {
        picks.push_back(EnumerableExtensions::Random(list));
    }
    Random::InitState(99);
    std::vector<int> expected;
    // A pick must consume one Range draw over 0 to size - 1 and use the result as the index. As
    // the list holds 0 to 6 in order, an element equals its index, so raw draws can be compared
    // with picks. An extra draw inside Random would shift the two sequences apart.
    for (int i = 0; i < 50; ++i) {
        expected.push_back(Random::Range(0, 7));
    }
    EXPECT_EQ(picks, expected);
}

TEST_F(HelpersTest, RandomOverASequenceIsUniformInEnumerationOrder)
{
    const std::map<std::string, int> map{{"a", 1}, {"b", 2}, {"c", 3}, {"d", 4}};
    std::map<int, int> counts;
    for (int i = 0; i < DRAWS; ++i) {
        const auto pair = EnumerableExtensions::Random(map);
        // The pick is a whole key and value pair; looking the key up again shows that the two
        // halves belong together.
        EXPECT_EQ(map.at(pair.first), pair.second);
        ++counts[pair.second];
    }
    ExpectUniform(counts, 4);

    // Position r in enumeration order, r drawn like a list index.
    const std::set<int> set{7, 3, 5};
    Random::InitState(5);
    std::vector<int> picks;
    for (int i = 0; i < 30; ++i) {
        picks.push_back(EnumerableExtensions::Random(set));
    }
    Random::InitState(5);
    // The set was written as 7, 3, 5, but std::set iterates in ascending order, so a draw of 0
    // stands for 3, 1 for 5 and 2 for 7.
    const std::vector<int> ordered{3, 5, 7};
    for (int i = 0; i < 30; ++i) {
        EXPECT_EQ(picks[static_cast<std::size_t>(i)], ordered[static_cast<std::size_t>(Random::Range(0, 3))]);
    }
}

TEST_F(HelpersTest, EmptyAndSingleCollections)
{
    const std::map<std::string, int> empty;
    // An empty map yields a pair of default values instead of an error, while the empty vector
    // further down throws. Code that swaps one container for the other changes how emptiness shows
    // up.
    const auto pair = EnumerableExtensions::Random(empty);
    EXPECT_EQ(pair.first, "");
    EXPECT_EQ(pair.second, 0);

    std::vector<int> one{42};
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(EnumerableExtensions::Random(one), 42);
    }
    // Random leaves the single element in place, so ten picks in a row still find it; PopRandom
    // takes it out.
    EXPECT_EQ(EnumerableExtensions::PopRandom(one), 42);
    EXPECT_TRUE(one.empty());

    std::vector<int> none;
    EXPECT_THROW(EnumerableExtensions::Random(none), std::out_of_range);
    EXPECT_THROW(EnumerableExtensions::PopRandom(none), std::out_of_range);
}

TEST_F(HelpersTest, PopRandomRemovesThePickedElementAndKeepsTheOrderOfTheRest)
{
    std::vector<int> list{1, 2, 3, 4, 5, 6};
    std::vector<int> popped;
    while (!list.empty()) {
        const std::vector<int> before = list;
        const int picked = EnumerableExtensions::PopRandom(list);
        std::vector<int> expected = before;
        // Erasing by value finds the right position only because the six values are distinct. A
        // pop that filled the gap with the last element would fail here: popping 2 must leave 1,
        // 3, 4, 5, 6 and not 1, 6, 3, 4, 5.
        expected.erase(std::find(expected.begin(), expected.end(), picked));
        EXPECT_EQ(list, expected);
        popped.push_back(picked);
    }
    // The pop order is random, so the values are sorted before the check that each came out
    // exactly once.
    std::sort(popped.begin(), popped.end());
    EXPECT_EQ(popped, (std::vector<int>{1, 2, 3, 4, 5, 6}));
}

TEST_F(HelpersTest, PopRandomIsUniform)
{
    // The first pop of each round must hit every position equally often.
    std::map<int, int> counts;
    for (int i = 0; i < DRAWS; ++i) {
        // The list is rebuilt per round because the pop shortens it; a single list would be empty
        // after four rounds.
        std::vector<int> list{0, 1, 2, 3};
        ++counts[EnumerableExtensions::PopRandom(list)];
        EXPECT_EQ(list.size(), 3u);
    }
    ExpectUniform(counts, 4);
}

TEST_F(HelpersTest, VectorSwizzlesAndSetters)
{
    const Vector3 v{1, 2, 3};
    EXPECT_EQ(VectorExtensions::XZ(v), Vector2(1, 3));
    EXPECT_EQ(VectorExtensions::XY(v), Vector2(1, 2));
    EXPECT_EQ(VectorExtensions::YZ(v), Vector2(2, 3));
    // The setters return a changed copy: v is const and keeps 1, 2, 3 through the three calls, so
    // each expected result differs from it in one component.
    EXPECT_EQ(VectorExtensions::SetX(v, 9), Vector3(9, 2, 3));
    EXPECT_EQ(VectorExtensions::SetY(v, 9), Vector3(1, 9, 3));
    EXPECT_EQ(VectorExtensions::SetZ(v, 9), Vector3(1, 2, 9));
    EXPECT_EQ(VectorExtensions::SetX(Vector2(1, 2), 9), Vector2(9, 2));
    EXPECT_EQ(VectorExtensions::SetY(Vector2(1, 2), 9), Vector2(1, 9));

    const Engine::Render::Vector4 w{1, 2, 3, 4};
    EXPECT_EQ(VectorExtensions::XYZ(w), Vector3(1, 2, 3));
    EXPECT_EQ(VectorExtensions::XY(w), Vector2(1, 2));
    const auto z = VectorExtensions::SetZ(w, 9);
    EXPECT_EQ(z.x, 1);
    EXPECT_EQ(z.y, 2);
    EXPECT_EQ(z.z, 9);
    EXPECT_EQ(z.w, 4);
}

TEST_F(HelpersTest, AlphaSettersKeepTheColour)
{
    const Color c{0.1f, 0.2f, 0.3f, 0.4f};
    // The colour form returns a new value, whereas the image and renderer forms below modify the
    // object itself and return a reference to it. Comparing addresses proves that it is the same
    // object.
    EXPECT_EQ(ColorExtensions::SetAlpha(c, 0.9f), Color(0.1f, 0.2f, 0.3f, 0.9f));

    auto* rect = Engine::UI::RectTransform::Create("Image");
    auto* image = rect->GetGameObject()->AddComponent<Engine::UI::Image>();
    image->SetColor(c);
    EXPECT_EQ(&ColorExtensions::SetAlpha(*image, 0.5f), image);
    EXPECT_EQ(image->GetColor(), Color(0.1f, 0.2f, 0.3f, 0.5f));

    auto* renderer = GameObject::Create("Sprite")->AddComponent<Engine::Render::SpriteRenderer>();
    renderer->SetColor(c);
    EXPECT_EQ(&SpriteRendererExtensions::SetAlpha(*renderer, 0.0f), renderer);
    EXPECT_EQ(renderer->GetColor(), Color(0.1f, 0.2f, 0.3f, 0.0f));
}

TEST_F(HelpersTest, RectangleSettersChangeOneCoordinate)
{
    auto* rect = Engine::UI::RectTransform::Create("Rect");
    rect->SetAnchoredPosition({3, 4});
    rect->SetSizeDelta({50, 60});
    // The steps build on each other: the position goes from (3, 4) to (7, 4) and (7, 8), the size
    // from (50, 60) to (10, 60) and (10, 20). A setter that rebuilt the pair from scratch would
    // lose the other coordinate.
    EXPECT_EQ(&RectTransformExtensions::SetAnchoredPositionX(*rect, 7), rect);
    EXPECT_EQ(rect->AnchoredPosition(), Vector2(7, 4));
    RectTransformExtensions::SetAnchoredPositionY(*rect, 8);
    EXPECT_EQ(rect->AnchoredPosition(), Vector2(7, 8));
    EXPECT_EQ(&RectTransformExtensions::SetSizeDeltaX(*rect, 10), rect);
    EXPECT_EQ(rect->SizeDelta(), Vector2(10, 60));
    RectTransformExtensions::SetSizeDeltaY(*rect, 20);
    EXPECT_EQ(rect->SizeDelta(), Vector2(10, 20));

    // The graphic forms act on the graphic's own rectangle.
    auto* imageRect = Engine::UI::RectTransform::Create("Image", rect);
    auto* image = imageRect->GetGameObject()->AddComponent<Engine::UI::Image>();
    imageRect->SetAnchoredPosition({1, 2});
    imageRect->SetSizeDelta({30, 40});
    EXPECT_EQ(&RectTransformExtensions::SetAnchoredPositionX(*image, 5), imageRect);
    EXPECT_EQ(&RectTransformExtensions::SetAnchoredPositionY(*image, 6), imageRect);
    EXPECT_EQ(imageRect->AnchoredPosition(), Vector2(5, 6));
    // On a graphic the return values differ: the position setters hand back its RectTransform, the
    // size setters the graphic itself. Chained calls depend on that difference.
    EXPECT_EQ(&RectTransformExtensions::SetSizeDeltaX(*image, 70), image);
    EXPECT_EQ(&RectTransformExtensions::SetSizeDeltaY(*image, 80), image);
    EXPECT_EQ(imageRect->SizeDelta(), Vector2(70, 80));
    EXPECT_EQ(rect->SizeDelta(), Vector2(10, 20)) << "the parent is untouched";
}

TEST_F(HelpersTest, BorderColourSetsAllFourEdges)
{
    // A local struct is enough, because the setter is a template that needs only these four
    // members.
    struct Style {
        Color borderBottomColor, borderLeftColor, borderRightColor, borderTopColor;
    } style{Color::Black(), Color::Black(), Color::Black(), Color::Black()};
    StyleExtensions::SetBorderColor(style, Color::Red());
    EXPECT_EQ(style.borderBottomColor, Color::Red());
    EXPECT_EQ(style.borderLeftColor, Color::Red());
    EXPECT_EQ(style.borderRightColor, Color::Red());
    EXPECT_EQ(style.borderTopColor, Color::Red());
}

TEST_F(HelpersTest, ResetLocalAndGlobal)
{
    auto* parent = GameObject::Create("Parent")->GetTransform();
    // The parent is moved, turned and scaled so that local and world values differ; under an
    // identity parent both resets would give the same result.
    parent->SetPosition({10, 20, 0});
    parent->SetRotation(30);
    parent->SetLocalScale({2, 2, 2});
    auto* child = GameObject::Create("Child")->GetTransform();
    child->SetParent(parent, false);

    child->SetLocalPosition({1, 2, 3});
    child->SetLocalRotation(45);
    child->SetLocalScale({3, 3, 3});
    EXPECT_EQ(&TransformExtensions::ResetLocal(*child), child);
    EXPECT_EQ(child->LocalPosition(), Vector3::Zero());
    EXPECT_FLOAT_EQ(child->LocalRotation(), 0.0f);
    EXPECT_EQ(child->LocalScale(), Vector3::One());
    EXPECT_NEAR(child->Position().x, 10.0f, 1e-4f) << "local zero sits on the parent";

    // ResetLocal has already cleared the local values, so they are set again; otherwise the scale
    // check after ResetGlobal would pass without it doing anything.
    child->SetLocalPosition({1, 2, 3});
    child->SetLocalRotation(45);
    child->SetLocalScale({3, 3, 3});
    EXPECT_EQ(&TransformExtensions::ResetGlobal(*child), child);
    // World values pass through the parent's rotation and scale in floating point, hence the
    // tolerance. To stand unrotated in the world, the child needs a local rotation near -30, while
    // its local scale of one still leaves it at the parent's scale of 2.
    EXPECT_NEAR(child->Position().x, 0.0f, 1e-4f);
    EXPECT_NEAR(child->Position().y, 0.0f, 1e-4f);
    EXPECT_NEAR(child->Rotation(), 0.0f, 1e-3f);
    EXPECT_EQ(child->LocalScale(), Vector3::One()) << "scale resets locally, not to world one";
}

} // namespace
