/*
 * Fades a prop out by animating a dissolve value on a material of its own, then switches the
 * object off. Awake chooses the shared and the private material, Dissolve puts the private one on
 * the renderer and starts the tween, and both the tween's end and OnDisable go through Restore, so
 * a reused prop starts with its shared material again.
 */
#include "game/gameplay/field/PropBehavior.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/easing/EasingExtensions.h"
#include "game/easing/IEasingCoroutine.h"
#include "game/gameplay/enemies/DissolveSettings.h"

namespace Fernhollow::Field {

using Engine::Render::Material;

namespace {
// A little past the authored duration so the last step lands on fully gone.
constexpr float DISSOLVE_TAIL = 0.02f;
} // namespace

// The name is resolved on the first call and the id kept for later ones, as in DissolveId.
int PropBehavior::OverlayId()
{
    static const int id = Material::PropertyToId(Material::OVERLAY_PROPERTY);
    return id;
}

int PropBehavior::DissolveId()
{
    static const int id = Material::PropertyToId(Material::DISSOLVE_PROPERTY);
    return id;
}

void PropBehavior::Awake()
{
    if (spriteRenderer == nullptr) {
        spriteRenderer = GetComponent<Engine::Render::SpriteRenderer>();
    }
    if (spriteRenderer == nullptr) {
        Engine::Core::Log::Error("Prop " + GetGameObject()->Name() + " has no sprite renderer");
        return;
    }
    sharedMaterial = spriteRenderer->SharedMaterial();
    if (!sharedMaterial) {
        sharedMaterial = Engine::Render::RenderSystem::DefaultMaterial();
    }
    // With neither an authored nor a default material the prop still gets an effects material;
    // Restore then leaves the renderer as it is, having no shared one to put back.
    effectsMaterial = sharedMaterial ? sharedMaterial->Clone() : Material::Create("Prop Effects");
}

bool PropBehavior::IsDissolving() const { return Easing::EasingExtensions::ExistsAndActive(dissolveTween); }

void PropBehavior::Dissolve()
{
    // Without a renderer or effects material there is nothing to animate, so the prop vanishes at
    // once.
    if (spriteRenderer == nullptr || !effectsMaterial) {
        GetGameObject()->SetActive(false);
        return;
    }
    Easing::EasingExtensions::StopIfExists(dissolveTween);
    spriteRenderer->SetSharedMaterial(effectsMaterial);
    effectsMaterial->SetFloat(DissolveId(), 0.0f);

    // Without settings this is 0.5 + 0.02 = 0.52 seconds.
    const float duration = (dissolveSettings ? dissolveSettings->Duration() : 0.5f) + DISSOLVE_TAIL;
    auto self = SelfRef<PropBehavior>();
    dissolveTween = Easing::EasingExtensions::DoFloat(effectsMaterial, DissolveId(), 1.0f, duration);
    if (!dissolveTween) {
        GetGameObject()->SetActive(false);
        return;
    }
    if (dissolveSettings) {
        dissolveTween->SetEasingCurve(dissolveSettings->DissolveCurve());
    }
    // The prop is looked up again when the tween ends, as it may be gone by then. The tween handle
    // is dropped before the object is switched off, so OnDisable finds no running dissolve and
    // does not restore a second time.
    dissolveTween->SetOnFinish([self] {
        if (PropBehavior* prop = self.Get()) {
            prop->dissolveTween.reset();
            prop->Restore();
            prop->GetGameObject()->SetActive(false);
        }
    });
}

void PropBehavior::OnDisable()
{
    // Put away mid-dissolve (its chunk was recycled): come back whole next time.
    if (IsDissolving()) {
        dissolveTween->Stop();
        dissolveTween.reset();
        Restore();
    }
}

void PropBehavior::Restore()
{
    if (effectsMaterial) {
        effectsMaterial->SetColor(OverlayId(), Engine::Core::Color::Clear());
        effectsMaterial->SetFloat(DissolveId(), 0.0f);
    }
    if (spriteRenderer != nullptr && sharedMaterial) {
        spriteRenderer->SetSharedMaterial(sharedMaterial);
    }
}

} // namespace Fernhollow::Field
