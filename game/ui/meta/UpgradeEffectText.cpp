/*
 * Turns an upgrade's level values into one localized line. Line picks the value in force now and
 * the one the next level would bring, has Effect word each by the upgrade's type, and joins them
 * with Label in a translated pattern. Nothing is kept between calls, so a language change needs a
 * fresh call.
 */
#include "game/ui/meta/UpgradeEffectText.h"

#include "game/localization/Strings.h"
#include "game/meta/upgrades/UpgradeData.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace Fernhollow::UI {

namespace {

// Up to one decimal, without a trailing zero: 5 → "5", 2.5 → "2.5".
std::string Number(float value)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.1f", static_cast<double>(value));
    std::string text = buffer;
    if (text.size() > 2 && text.compare(text.size() - 2, 2, ".0") == 0) {
        text.resize(text.size() - 2);
    }
    // A small negative such as -0.04 prints as -0.0 and is trimmed to -0, so the sign is dropped
    // here.
    return text == "-0" ? "0" : text;
}

std::string SignedPercent(float factor)
{
    // Rounded to tenths before the sign is chosen: 0.95 gives -5%, while 1.0004 gives 0% and not
    // +0%.
    const float percent = std::round((factor - 1.0f) * 1000.0f) / 10.0f;
    return (percent > 0.0f ? "+" : "") + Number(percent) + "%";
}

} // namespace

std::string UpgradeEffectText::Label(Upgrades::UpgradeType type)
{
    return Localization::Text(std::string("upgradeEffect.") + Upgrades::UpgradeData::TypeName(type));
}

std::string UpgradeEffectText::Effect(Upgrades::UpgradeType type, float value, bool bought)
{
    using Upgrades::UpgradeType;
    switch (type) {
    case UpgradeType::Armor:
    case UpgradeType::Damage:
        // Factors: on the damage taken, on the damage dealt.
        return SignedPercent(bought ? value : 1.0f);
    case UpgradeType::Health:
    case UpgradeType::Healing:
        return "+" + Number(bought ? value : 0.0f);
    case UpgradeType::Revive:
        return Localization::Text(bought ? "upgradeEffect.once" : "upgradeEffect.none");
    }
    return Number(value);
}

std::string UpgradeEffectText::Line(const Upgrades::UpgradeData& data, int nextLevelId)
{
    const int count = data.LevelsCount();
    const bool bought = nextLevelId > 0 && count > 0;
    // Clamped so that ids past the end read the last level: with five levels, id 2 reads index 1,
    // and ids 5 and 6 both read index 4.
    const float value = bought ? data.GetLevel(std::min(nextLevelId, count) - 1).Value() : 0.0f;
    const std::string label = Label(data.UpgradeType());
    const std::string now = Effect(data.UpgradeType(), value, bought);
    if (nextLevelId < count) {
        return Localization::Format("upgradeEffect.change",
                                    {label, now, Effect(data.UpgradeType(), data.GetLevel(nextLevelId).Value(), true)});
    }
    return Localization::Format("upgradeEffect.now", {label, now});
}

} // namespace Fernhollow::UI
