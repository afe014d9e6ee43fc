#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/meta/currencies/CurrenciesDatabase.h"

#include <memory>
#include <string>
#include <string_view>

namespace Engine::Render {
struct Sprite;
}

namespace Fernhollow::Currencies {

// The process-wide registry of currency names and icons. It sits on the game
// controller's object; the controller calls Init when it is created.
class CurrenciesManager : public Engine::Core::Component {
public:
    // Authored.
    std::shared_ptr<const CurrenciesDatabase> database;

    // The copy the game controller holds survives scene loads; any other
    // copy removes itself.
    void Init();

    // The icon sprite of the currency; none for an unknown id or a sprite
    // that is not loaded.
    const Engine::Render::Sprite* GetIcon(std::string_view currencyId) const;
    // The display name; none for an unknown id.
    const std::string* GetName(std::string_view currencyId) const;
};

} // namespace Fernhollow::Currencies
