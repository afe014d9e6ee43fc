/*
 * Creates the widgets of a run's story and wires them into a RunStoryPanel. Build stretches a root
 * over the given panel, adds the component there and stores the texts and rows that the panel's
 * Fill writes to later; until then the values read "0" or stay empty. Both columns are laid out
 * downward from the same top, each row placed by the middle of its band, so a change of row height
 * moves all rows below it.
 */
#include "game/ui/RunStoryBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/RunStoryPanel.h"
#include "game/ui/UIKit.h"
#include "game/ui/UIStyle.h"

namespace Fernhollow::UI {

using Engine::Core::Color;
using Engine::Text::HorizontalAlignment;
using Engine::UI::RectTransform;

namespace {

// Mid-height points on the left and right edge, as fractions of the parent's size.
constexpr Engine::Core::Vector2 LEFT{0.0f, 0.5f};
constexpr Engine::Core::Vector2 RIGHT{1.0f, 0.5f};
constexpr float STATS_X = -400.0f;
constexpr float ABILITIES_X = 330.0f;
// These heights are the step from one row to the next. The drawn boxes are 12 and 6 units shorter
// (84 and 52), which leaves the gap between rows.
constexpr float STAT_ROW_HEIGHT = 96.0f;
constexpr float ABILITY_ROW_HEIGHT = 58.0f;

// Returns the value text, the only part of the row that changes later. With a null icon the
// caption moves left, from 96 to 30, into the free space.
Engine::UI::Text* StatRow(RectTransform* panel, const std::string& name, const LabelText& caption, const char* icon,
                          float y)
{
    RectTransform* row = UIKit::Rect(panel, name, {STATS_X, y}, {600.0f, STAT_ROW_HEIGHT - 12.0f});
    UIKit::Panel(row, UIStyle::SLOT, UIStyle::SPRITE_ROUNDED)->SetRaycastTarget(false);
    float captionX = 30.0f;
    if (icon) {
        UIKit::Picture(UIKit::Rect(row, "Icon", {50.0f, 0.0f}, {54.0f, 54.0f}, LEFT), icon);
        captionX = 96.0f;
    }
    UIKit::Label(UIKit::Rect(row, "Caption", {captionX, 0.0f}, {260.0f, 70.0f}, LEFT, LEFT), caption,
                 UIStyle::FONT_BODY, UIStyle::TEXT_MUTED, 0.0f, HorizontalAlignment::Left);
    return UIKit::LineLabel(UIKit::Rect(row, "Value", {-30.0f, 2.0f}, {240.0f, 76.0f}, RIGHT, RIGHT), "0",
                            UIStyle::FONT_HUD_NUMBER, UIStyle::TEXT, UIStyle::OUTLINE_SMALL,
                            HorizontalAlignment::Right);
}

RunStoryPanel::AbilityRow AbilityRow(RectTransform* list, int index, float top)
{
    RunStoryPanel::AbilityRow row;
    // The added half puts y in the middle of the row's band: with top at 0, row 0 sits at -29 and
    // row 1 at -87.
    const float y = top - ABILITY_ROW_HEIGHT * (static_cast<float>(index) + 0.5f);
    RectTransform* rect = UIKit::Rect(list, "Ability " + std::to_string(index + 1), {ABILITIES_X, y},
                                      {760.0f, ABILITY_ROW_HEIGHT - 6.0f});
    // Odd rows get a fainter background, so neighbouring rows can be told apart.
    UIKit::Panel(rect, index % 2 == 0 ? UIStyle::SLOT : UIStyle::SLOT.WithAlpha(0.6f), UIStyle::SPRITE_ROUNDED)
        ->SetRaycastTarget(false);
    // Fill switches this object on or off to show or hide the whole row.
    row.root = rect->GetGameObject();
    row.icon = UIKit::Picture(UIKit::Rect(rect, "Icon", {34.0f, 0.0f}, {46.0f, 46.0f}, LEFT), {});
    row.name = UIKit::LineLabel(UIKit::Rect(rect, "Name", {72.0f, 0.0f}, {330.0f, 50.0f}, LEFT, LEFT), "",
                                UIStyle::FONT_SMALL, UIStyle::TEXT, 0.0f, HorizontalAlignment::Left);
    row.level = UIKit::LineLabel(UIKit::Rect(rect, "Level", {420.0f, 0.0f}, {130.0f, 50.0f}, LEFT, LEFT), "",
                                 UIStyle::FONT_SMALL, UIStyle::ACCENT_LIGHT, 0.0f, HorizontalAlignment::Left);
    row.damage =
        UIKit::LineLabel(UIKit::Rect(rect, "Damage", {-24.0f, 0.0f}, {200.0f, 50.0f}, RIGHT, RIGHT), "",
                         UIStyle::FONT_SMALL + 2.0f, UIStyle::TEXT, UIStyle::OUTLINE_SMALL, HorizontalAlignment::Right);
    return row;
}

} // namespace

RunStoryPanel* RunStoryBuilder::Build(RectTransform* panel, float top)
{
    RectTransform* root = UIKit::Stretch(panel, "Run Story");
    auto* story = root->GetGameObject()->AddComponent<RunStoryPanel>();
    // The four stat rows are one row height apart: with top at 0 their middles lie at -48, -144,
    // -240 and -336.
    story->timeText = StatRow(root, "Time", TextKey{"story.time"}, UIStyle::SPRITE_CLOCK, top - STAT_ROW_HEIGHT * 0.5f);
    story->levelText = StatRow(root, "Level", TextKey{"story.level"}, nullptr, top - STAT_ROW_HEIGHT * 1.5f);
    story->killsText =
        StatRow(root, "Kills", TextKey{"story.kills"}, UIStyle::SPRITE_SKULL, top - STAT_ROW_HEIGHT * 2.5f);
    story->goldText = StatRow(root, "Gold", TextKey{"story.gold"}, UIStyle::SPRITE_COIN, top - STAT_ROW_HEIGHT * 3.5f);

    // Column heads over the ability rows.
    RectTransform* head = UIKit::Rect(root, "Abilities Head", {ABILITIES_X, top - 20.0f}, {760.0f, 40.0f});
    UIKit::LineLabel(UIKit::Rect(head, "Name", {72.0f, 0.0f}, {300.0f, 40.0f}, LEFT, LEFT), TextKey{"story.abilities"},
                     UIStyle::FONT_SMALL, UIStyle::TEXT_MUTED, 0.0f, HorizontalAlignment::Left);
    UIKit::LineLabel(UIKit::Rect(head, "Damage", {-24.0f, 0.0f}, {240.0f, 40.0f}, RIGHT, RIGHT),
                     TextKey{"story.damage"}, UIStyle::FONT_SMALL, UIStyle::TEXT_MUTED, 0.0f,
                     HorizontalAlignment::Right);
    // Starts the rows below the 40-unit column head, with a little space between.
    const float rowsTop = top - 46.0f;
    // All rows are built up front, and Fill never adds more. Ten rows of 58 take 580 units, so the
    // panel needs 626 below top.
    for (int i = 0; i < ABILITY_ROWS; ++i) {
        story->rows.push_back(AbilityRow(root, i, rowsTop));
    }
    // Lies over the first rows. The two do not clash, because Fill shows this text only when no
    // ability is held, and then every row is hidden.
    story->emptyText =
        UIKit::LineLabel(UIKit::Rect(root, "No Abilities", {ABILITIES_X, rowsTop - 60.0f}, {760.0f, 60.0f}),
                         TextKey{"story.noAbilities"}, UIStyle::FONT_BODY, UIStyle::TEXT_MUTED);
    return story;
}

} // namespace Fernhollow::UI
