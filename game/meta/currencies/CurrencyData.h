#pragma once

#include <string>

namespace Fernhollow::Currencies {

// One spendable currency as authored: its id (also the name of its save
// record), the name players read and the sprite drawn beside its amount.
class CurrencyData {
public:
    CurrencyData() = default;
    CurrencyData(std::string id, std::string name, std::string icon)
        : id(std::move(id)), name(std::move(name)), icon(std::move(icon))
    {}

    const std::string& ID() const { return id; }
    const std::string& Name() const { return name; }
    // Sprite name in the render system's library.
    const std::string& Icon() const { return icon; }

private:
    std::string id;
    std::string name;
    std::string icon;
};

} // namespace Fernhollow::Currencies
