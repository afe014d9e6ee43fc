/*
 * Keeps one manager alive across scenes and turns currency ids into icons or names through its
 * database. Without a database, both lookups return null.
 */
#include "game/meta/currencies/CurrenciesManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteLibrary.h"

namespace Fernhollow::Currencies {

void CurrenciesManager::Init()
{
    // Calling Init again on the current instance passes this test and is not treated as a
    // duplicate.
    if (instance && instance.Get() != this) {
        Engine::Core::Destroy(this);
        return;
    }
    instance = SelfRef<CurrenciesManager>();
    Engine::Core::SceneManager::DontDestroyOnLoad(GetGameObject());
}

const Engine::Render::Sprite* CurrenciesManager::GetIcon(std::string_view currencyId) const
{
    const CurrencyData* currency = database ? database->GetCurrency(currencyId) : nullptr;
    return currency ? Engine::Render::RenderSystem::Sprites().Find(currency->Icon()) : nullptr;
}

const std::string* CurrenciesManager::GetName(std::string_view currencyId) const
{
    const CurrencyData* currency = database ? database->GetCurrency(currencyId) : nullptr;
    return currency ? &currency->Name() : nullptr;
}

void CurrenciesManager::OnDestroy()
{
    // A duplicate destroyed by Init also arrives here, and must not clear the surviving instance.
    if (instance.Get() == this) {
        instance.Reset();
    }
}

} // namespace Fernhollow::Currencies
