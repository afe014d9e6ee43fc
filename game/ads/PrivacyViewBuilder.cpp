/*
 * Assembles the privacy prompt in code: a canvas root with a scaler, a dim layer, a panel holding
 * title, body text and three buttons, and finally the PrivacyView that reacts to them. The texts
 * are given as keys, not as literal words. Build only creates and wires; asking, focus and closing
 * are the view's work once its Awake and Start run.
 */
#include "game/ads/PrivacyViewBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ads/PrivacyView.h"
#include "game/ui/UIKit.h"
#include "game/ui/UIStyle.h"
#include "game/ui/menu/ScalerHelper.h"

namespace Fernhollow::Ads {

using Engine::Core::Color;
using Engine::UI::RectTransform;
using UI::UIKit;
using Style = UI::UIStyle;

PrivacyView* PrivacyViewBuilder::Build()
{
    // PrivacyView::Awake subscribes to the three buttons, but they are assigned only after
    // AddComponent returns. The hold lives to the end of Build, so Awake finds them set; run
    // earlier, it would see null and Subscribe would skip them all.
    Engine::Core::World::AwakeHold hold;
    RectTransform* root = RectTransform::Create("Privacy Prompt");
    auto* canvas = root->GetGameObject()->AddComponent<Engine::UI::Canvas>();
    canvas->SetSortingOrder(SORTING_ORDER);
    auto* scaler = root->GetGameObject()->AddComponent<Engine::UI::CanvasScaler>();
    scaler->SetUiScaleMode(Engine::UI::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution(Style::REFERENCE_RESOLUTION);
    scaler->SetMatchWidthOrHeight(1.0f);
    root->GetGameObject()->AddComponent<Menu::ScalerHelper>();

    // Keeps every tap away from the menu behind until the player has answered.
    UIKit::Image(UIKit::Stretch(root, "Dim"), Color(0.02f, 0.02f, 0.06f, 0.82f));

    RectTransform* panel = UIKit::Rect(root, "Panel", {0.0f, 0.0f}, {1180.0f, 760.0f});
    UIKit::WindowPanel(panel, Style::PANEL);
    UIKit::LineLabel(UIKit::Rect(panel, "Title", {0.0f, 290.0f}, {1000.0f, 100.0f}), UI::TextKey{"privacy.title"},
                     Style::FONT_TITLE, Style::ACCENT_LIGHT, Style::OUTLINE_LARGE);
    auto* body = UIKit::Label(UIKit::Rect(panel, "Body", {0.0f, 90.0f}, {1000.0f, 260.0f}), UI::TextKey{"privacy.body"},
                              Style::FONT_BODY + 2.0f, Style::TEXT, 0.0f);
    body->SetLineSpacing(1.3f);

    Engine::UI::Button* link = UIKit::Button(panel, "Policy Button", UI::TextKey{"privacy.policy"}, {0.0f, -105.0f},
                                             {460.0f, 96.0f}, UIKit::ButtonLook::Secondary, Style::FONT_BODY);
    Engine::UI::Button* no = UIKit::Button(panel, "Decline Button", UI::TextKey{"privacy.decline"}, {-250.0f, -262.0f},
                                           {420.0f, 124.0f}, UIKit::ButtonLook::Secondary, Style::FONT_HEADING);
    // At x -250 and 250 with a width of 420 each, the two answers leave a gap of 500 - 420 = 80
    // between them.
    Engine::UI::Button* ok = UIKit::Button(panel, "Accept Button", UI::TextKey{"privacy.accept"}, {250.0f, -262.0f},
                                           {420.0f, 124.0f}, UIKit::ButtonLook::Primary, Style::FONT_HEADING);
    // The keys stay on the prompt's own three buttons.
    link->SetExplicitNavigation(nullptr, ok, nullptr, nullptr);
    // The targets are given as up, down, left, right: the policy button sits above both answers,
    // and decline to the left of accept. Null gives that direction no target.
    ok->SetExplicitNavigation(link, nullptr, no, nullptr);
    no->SetExplicitNavigation(link, nullptr, nullptr, ok);

    auto* view = root->GetGameObject()->AddComponent<PrivacyView>();
    view->okButton = ok;
    view->noButton = no;
    view->urlButton = link;
    return view;
}

} // namespace Fernhollow::Ads
