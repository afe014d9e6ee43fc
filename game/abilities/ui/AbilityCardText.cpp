#include "game/abilities/ui/AbilityCardText.h"

#include "game/abilities/AbilityData.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace Fernhollow::Abilities {

namespace {

// How a field's value reads.
enum class Kind {
    Damage, // multiplier of the player's damage, shown as dealt
    Count, // a whole number
    Seconds, // "2秒"
    Percent, // authored as a percent: "5%"
    Multiplier, // a factor on a player stat: "+10%" / "-5%"
    Factor, // a size or strength factor: "×1.08"
    Plain, // as authored
};

struct Field {
    const char* name;
    const char* label;
    Kind kind;
    // Lower comes first on the card.
    int rank;
};

constexpr Field FIELDS[] = {
    {"damage", "伤害", Kind::Damage, 0},
    {"ballDamage", "伤害", Kind::Damage, 0},
    {"spikeDamage", "伤害", Kind::Damage, 0},
    {"waveDamage", "冲击伤害", Kind::Damage, 0},
    {"damagePerSecond", "每秒伤害", Kind::Damage, 0},
    {"additionalDamage", "额外伤害", Kind::Damage, 1},
    {"additionalDamagePerSecond", "额外每秒伤害", Kind::Damage, 1},
    {"damageMultiplier", "伤害", Kind::Multiplier, 0},
    {"projectilesCount", "数量", Kind::Count, 2},
    {"projectileCount", "数量", Kind::Count, 2},
    {"slashesCount", "斩击数", Kind::Count, 2},
    {"minesCount", "地雷数", Kind::Count, 2},
    {"lightningsCount", "闪电数", Kind::Count, 2},
    {"spikesCount", "尖刺数", Kind::Count, 2},
    {"ballLightningCount", "球状闪电", Kind::Count, 2},
    {"goldAmount", "金币", Kind::Count, 0},
    {"abilityCooldown", "冷却", Kind::Seconds, 3},
    {"cooldown", "间隔", Kind::Seconds, 3},
    {"damageCooldown", "伤害间隔", Kind::Seconds, 4},
    {"durationBetweenHits", "命中间隔", Kind::Seconds, 4},
    {"cooldownMultiplier", "冷却", Kind::Multiplier, 0},
    {"damageReductionPercent", "减伤", Kind::Percent, 0},
    {"restoredHPPercent", "恢复生命", Kind::Percent, 0},
    {"healPersentage", "恢复生命", Kind::Percent, 0},
    {"maxHPMultiplier", "最大生命", Kind::Multiplier, 0},
    {"speedMultiplier", "移动速度", Kind::Multiplier, 0},
    {"xpMultiplier", "经验获取", Kind::Multiplier, 0},
    {"goldMultiplier", "金币获取", Kind::Multiplier, 0},
    {"durationMultiplier", "持续时间", Kind::Multiplier, 0},
    {"sizeMultiplier", "范围", Kind::Multiplier, 0},
    {"projectileSpeedMultiplier", "弹道速度", Kind::Multiplier, 0},
    {"radiusMultiplier", "拾取范围", Kind::Multiplier, 0},
    {"projectileLifetime", "持续", Kind::Seconds, 6},
    {"fireballLifetime", "持续", Kind::Seconds, 6},
    {"mineLifetime", "持续", Kind::Seconds, 6},
    {"projectileSize", "大小", Kind::Factor, 5},
    {"slashSize", "大小", Kind::Factor, 5},
    {"mineSize", "大小", Kind::Factor, 5},
    {"size", "大小", Kind::Factor, 5},
    {"explosionRadius", "爆炸范围", Kind::Factor, 5},
    {"radius", "范围", Kind::Plain, 5},
    {"fieldRadius", "范围", Kind::Plain, 5},
    {"mineDamageRadius", "爆炸范围", Kind::Plain, 5},
    {"additionalDamageRadius", "额外伤害范围", Kind::Plain, 6},
    {"slowDownMultiplier", "减速", Kind::Factor, 6},
    {"speed", "速度", Kind::Plain, 7},
    {"projectileSpeed", "速度", Kind::Plain, 7},
    {"angularSpeed", "转速", Kind::Plain, 7},
    {"projectileTravelDistance", "射程", Kind::Plain, 7},
};

const Field* Find(std::string_view name)
{
    for (const Field& field : FIELDS) {
        if (name == field.name) {
            return &field;
        }
    }
    return nullptr;
}

// Up to two decimals, without trailing zeros: 2 → "2", 1.86 → "1.86".
std::string Number(float value)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f", static_cast<double>(value));
    std::string text = buffer;
    while (!text.empty() && text.back() == '0') {
        text.pop_back();
    }
    if (!text.empty() && text.back() == '.') {
        text.pop_back();
    }
    return text == "-0" ? "0" : text;
}

std::string Signed(float percent)
{
    const float rounded = std::round(percent * 10.0f) / 10.0f;
    return (rounded >= 0.0f ? "+" : "") + Number(rounded) + "%";
}

// The value a stat has while the ability is not held.
float Neutral(Kind kind) { return kind == Kind::Multiplier || kind == Kind::Factor ? 1.0f : 0.0f; }

constexpr const char* SEPARATOR = "  ·  ";

struct Line {
    int rank;
    std::size_t order;
    std::string text;
};

std::string Join(std::vector<Line> lines)
{
    std::stable_sort(lines.begin(), lines.end(), [](const Line& a, const Line& b) { return a.rank < b.rank; });
    std::string text;
    for (std::size_t i = 0; i < lines.size() && i < static_cast<std::size_t>(AbilityCardText::MAX_LINES); ++i) {
        if (!text.empty()) {
            text += SEPARATOR;
        }
        text += lines[i].text;
    }
    return text;
}

} // namespace

std::string AbilityCardText::Label(std::string_view field)
{
    const Field* found = Find(field);
    return found ? found->label : std::string();
}

std::string AbilityCardText::FormatValue(std::string_view field, float value, float playerDamage)
{
    const Field* found = Find(field);
    const Kind kind = found ? found->kind : Kind::Plain;
    switch (kind) {
    case Kind::Damage:
        return Number(std::round(value * playerDamage * 10.0f) / 10.0f);
    case Kind::Count:
        return std::to_string(static_cast<long>(std::lround(value)));
    case Kind::Seconds:
        return Number(value) + "秒";
    case Kind::Percent:
        return Number(value) + "%";
    case Kind::Multiplier:
        return Signed((value - 1.0f) * 100.0f);
    case Kind::Factor:
        return "×" + Number(value);
    case Kind::Plain:
        break;
    }
    return Number(value);
}

std::string AbilityCardText::Changes(const AbilityData& data, int level, float playerDamage)
{
    if (data.LevelsCount() == 0) {
        return {};
    }
    const bool held = level >= 0 && !data.isEndgameAbility;
    std::vector<Line> lines;
    if (held) {
        if (level + 1 >= data.LevelsCount()) {
            return {};
        }
        const AbilityData::LevelValues now = data.GetLevelValues(level);
        const AbilityData::LevelValues next = data.GetLevelValues(level + 1);
        for (std::size_t i = 0; i < now.size() && i < next.size(); ++i) {
            const Field* field = Find(now[i].first);
            if (!field || now[i].second == next[i].second) {
                continue;
            }
            lines.push_back({field->rank, i,
                             std::string(field->label) + " " + FormatValue(field->name, now[i].second, playerDamage) +
                                 " → " + FormatValue(field->name, next[i].second, playerDamage)});
        }
        return Join(std::move(lines));
    }
    // New: a passive shows what its stat goes from and to, an attack what it starts with.
    const AbilityData::LevelValues first = data.GetLevelValues(0);
    for (std::size_t i = 0; i < first.size(); ++i) {
        const Field* field = Find(first[i].first);
        if (!field) {
            continue;
        }
        std::string text = std::string(field->label) + " ";
        const bool stat = field->kind == Kind::Multiplier || field->kind == Kind::Percent;
        if (stat && !data.isActiveAbility && !data.isEndgameAbility) {
            text += FormatValue(field->name, Neutral(field->kind), playerDamage) + " → ";
        }
        text += FormatValue(field->name, first[i].second, playerDamage);
        lines.push_back({field->rank, i, std::move(text)});
    }
    return Join(std::move(lines));
}

std::string AbilityCardText::EvolvesFrom(const AbilityData& data, const Lookup& find)
{
    if (!data.isEvolution || !find) {
        return {};
    }
    std::string names;
    for (const EvolutionRequirement& requirement : data.evolutionRequirements) {
        const AbilityData* base = find(requirement.abilityType);
        if (!base) {
            continue;
        }
        names += (names.empty() ? "" : " + ") + base->title;
    }
    return names.empty() ? std::string() : "由 " + names + " 进化";
}

} // namespace Fernhollow::Abilities
