/*
 * Resolves a currency id to its icon sprite or display name through the authored database. An
 * unset database and an unknown id both give null, so callers must check the result before using
 * it.
 */
#include "game/meta/currencies/CurrenciesManager.h"

#include "game/run/GameController.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteLibrary.h"

namespace Fernhollow::Currencies {

void CurrenciesManager::Init()
{
    const CurrenciesManager* registered = GameController::GetCurrenciesManager();
    // A copy stays when nothing is registered yet or when it is itself the registered one; only a
    // different registered manager makes it remove itself.
    if (registered != nullptr && registered != this) {
        Engine::Core::Destroy(this);
        return;
    }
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

} // namespace Fernhollow::Currencies
