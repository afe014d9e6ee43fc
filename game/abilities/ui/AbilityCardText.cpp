/*
 * Turns an ability's authored level values into the short texts of a level-up card. The FIELDS
 * table decides which values appear, under what label, in what format and in what order. Changes
 * compares two levels, or reads the first one, and collects a Line for each value it shows; Join
 * then sorts the lines and cuts them to MAX_LINES. EvolvesFrom works apart from the table, through
 * a lookup supplied by the caller. Nothing is kept between calls.
 */
#include "game/abilities/ui/AbilityCardText.h"

#include "game/abilities/AbilityData.h"
#include "game/localization/ContentNames.h"
#include "game/localization/Strings.h"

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
    Seconds, // "2 s" in the chosen language
    Percent, // authored as a percent: "5%"
    Multiplier, // a factor on a player stat: "+10%" / "-5%"
    Factor, // a size or strength factor: "×1.08"
    Plain, // as authored
};

struct Field {
    const char* name;
    // String-table key of the name the card gives it.
    const char* label;
    Kind kind;
    // Lower comes first on the card.
    int rank;
};

// Names must match the authored field names exactly. Changes leaves out a field that has no row
// here, so a new authored value needs a row before it can appear. Several names may share one
// label, as "damage", "ballDamage" and "spikeDamage" do.
constexpr Field FIELDS[] = {
    {"damage", "stat.damage", Kind::Damage, 0},
    {"ballDamage", "stat.damage", Kind::Damage, 0},
    {"spikeDamage", "stat.damage", Kind::Damage, 0},
    {"waveDamage", "stat.waveDamage", Kind::Damage, 0},
    {"damagePerSecond", "stat.damagePerSecond", Kind::Damage, 0},
    {"additionalDamage", "stat.additionalDamage", Kind::Damage, 1},
    {"additionalDamagePerSecond", "stat.additionalDamagePerSecond", Kind::Damage, 1},
    {"damageMultiplier", "stat.damage", Kind::Multiplier, 0},
    {"projectilesCount", "stat.count", Kind::Count, 2},
    {"projectileCount", "stat.count", Kind::Count, 2},
    {"slashesCount", "stat.slashes", Kind::Count, 2},
    {"minesCount", "stat.mines", Kind::Count, 2},
    {"lightningsCount", "stat.lightnings", Kind::Count, 2},
    {"spikesCount", "stat.spikes", Kind::Count, 2},
    {"ballLightningCount", "stat.ballLightning", Kind::Count, 2},
    {"goldAmount", "stat.gold", Kind::Count, 0},
    {"abilityCooldown", "stat.cooldown", Kind::Seconds, 3},
    {"cooldown", "stat.interval", Kind::Seconds, 3},
    {"damageCooldown", "stat.damageInterval", Kind::Seconds, 4},
    {"durationBetweenHits", "stat.hitInterval", Kind::Seconds, 4},
    {"cooldownMultiplier", "stat.cooldown", Kind::Multiplier, 0},
    {"damageReductionPercent", "stat.damageReduction", Kind::Percent, 0},
    {"restoredHPPercent", "stat.heal", Kind::Percent, 0},
    {"healPersentage", "stat.heal", Kind::Percent, 0},
    {"maxHPMultiplier", "stat.maxHP", Kind::Multiplier, 0},
    {"speedMultiplier", "stat.moveSpeed", Kind::Multiplier, 0},
    {"xpMultiplier", "stat.xpGain", Kind::Multiplier, 0},
    {"goldMultiplier", "stat.goldGain", Kind::Multiplier, 0},
    {"durationMultiplier", "stat.duration", Kind::Multiplier, 0},
    {"sizeMultiplier", "stat.area", Kind::Multiplier, 0},
    {"projectileSpeedMultiplier", "stat.projectileSpeed", Kind::Multiplier, 0},
    {"radiusMultiplier", "stat.pickupRange", Kind::Multiplier, 0},
    {"projectileLifetime", "stat.lifetime", Kind::Seconds, 6},
    {"fireballLifetime", "stat.lifetime", Kind::Seconds, 6},
    {"mineLifetime", "stat.lifetime", Kind::Seconds, 6},
    {"projectileSize", "stat.size", Kind::Factor, 5},
    {"slashSize", "stat.size", Kind::Factor, 5},
    {"mineSize", "stat.size", Kind::Factor, 5},
    {"size", "stat.size", Kind::Factor, 5},
    {"explosionRadius", "stat.explosionRadius", Kind::Factor, 5},
    {"radius", "stat.area", Kind::Plain, 5},
    {"fieldRadius", "stat.area", Kind::Plain, 5},
    {"mineDamageRadius", "stat.explosionRadius", Kind::Plain, 5},
    {"additionalDamageRadius", "stat.additionalDamageRadius", Kind::Plain, 6},
    {"slowDownMultiplier", "stat.slowDown", Kind::Factor, 6},
    {"speed", "stat.speed", Kind::Plain, 7},
    {"projectileSpeed", "stat.speed", Kind::Plain, 7},
    {"angularSpeed", "stat.spinSpeed", Kind::Plain, 7},
    {"projectileTravelDistance", "stat.range", Kind::Plain, 7},
};

// Returns a pointer into the constant table, so it stays valid; null means that the card has no
// row for the name.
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
    // The two decimals put a point in front of the zeros being stripped, so digits of the whole
    // part survive: 10 goes from "10.00" to "10." and then to "10", and 1.50 ends as "1.5".
    while (!text.empty() && text.back() == '0') {
        text.pop_back();
    }
    if (!text.empty() && text.back() == '.') {
        text.pop_back();
    }
    // A tiny negative such as -0.001 prints as "-0.00" and is stripped to "-0"; the sign is
    // dropped here.
    return text == "-0" ? "0" : text;
}

std::string Signed(float percent)
{
    // Rounded to one decimal before the sign is chosen, so the sign fits the number shown: -0.04
    // rounds to zero and reads "+0%", while -5 keeps the minus that Number prints.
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
    // Stable, so lines of equal rank stay in the order they were added, which is the authored
    // order. Lines of rank 3, 0, 2, 0 become 0, 0, 2, 3, and with three lines allowed the one of
    // rank 3 is dropped. The cut must come after the sort, or it would drop by authored position
    // instead.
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
    return found ? Localization::Text(found->label) : std::string();
}

std::string AbilityCardText::FormatValue(std::string_view field, float value, float playerDamage)
{
    const Field* found = Find(field);
    // A name without a row is still formatted, as a plain number, although Label returns an empty
    // string for it.
    const Kind kind = found ? found->kind : Kind::Plain;
    switch (kind) {
    case Kind::Damage:
        // Rounded to one decimal: a multiplier of 0.33 with 7 player damage gives 2.31 and reads
        // "2.3".
        return Number(std::round(value * playerDamage * 10.0f) / 10.0f);
    case Kind::Count:
        // Counts arrive as floats like the other values, and are rounded to the nearest whole
        // number rather than cut off.
        return std::to_string(static_cast<long>(std::lround(value)));
    case Kind::Seconds:
        return Localization::Format("card.seconds", {Number(value)});
    case Kind::Percent:
        return Number(value) + "%";
    case Kind::Multiplier:
        // Shown as the distance from 1, the factor that changes nothing: 0.9 reads "-10%".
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
    // Level 0 is read below for a new ability, so at least one level must exist.
    if (data.LevelsCount() == 0) {
        return {};
    }
    // An endgame ability is treated as new at any level, just as its badge is.
    const bool held = level >= 0 && !data.isEndgameAbility;
    std::vector<Line> lines;
    if (held) {
        // The last level has nothing to compare with: with 5 levels, index 4 gives 5 >= 5 and an
        // empty text.
        if (level + 1 >= data.LevelsCount()) {
            return {};
        }
        const AbilityData::LevelValues now = data.GetLevelValues(level);
        const AbilityData::LevelValues next = data.GetLevelValues(level + 1);
        // The two levels are paired by position and only the name from the current one is looked
        // up, so both must list their fields in the same order. The shorter list sets the end.
        for (std::size_t i = 0; i < now.size() && i < next.size(); ++i) {
            const Field* field = Find(now[i].first);
            // Compares the authored values, not the formatted texts, so a value that is equal in
            // both levels takes up none of the few lines.
            if (!field || now[i].second == next[i].second) {
                continue;
            }
            lines.push_back({field->rank, i,
                             Localization::Format("card.change",
                                                  {Localization::Text(field->label),
                                                   FormatValue(field->name, now[i].second, playerDamage),
                                                   FormatValue(field->name, next[i].second, playerDamage)})});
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
        const std::string label = Localization::Text(field->label);
        const std::string value = FormatValue(field->name, first[i].second, playerDamage);
        // Only a passive's multipliers and percents start from a neutral value: a multiplier of
        // 1.1 reads as a change from "+0%" to "+10%", a percent of 5 as one from "0%" to "5%".
        // Other kinds, and all values of active and endgame abilities, show just the first level's
        // value.
        const bool stat = field->kind == Kind::Multiplier || field->kind == Kind::Percent;
        std::string text = stat && !data.isActiveAbility && !data.isEndgameAbility
            ? Localization::Format("card.change",
                                   {label, FormatValue(field->name, Neutral(field->kind), playerDamage), value})
            : Localization::Format("card.value", {label, value});
        lines.push_back({field->rank, i, std::move(text)});
    }
    return Join(std::move(lines));
}

std::string AbilityCardText::EvolvesFrom(const AbilityData& data, const Lookup& find)
{
    // Calling an empty std::function would throw, so a missing lookup gives an empty text instead.
    if (!data.isEvolution || !find) {
        return {};
    }
    std::string names;
    for (const EvolutionRequirement& requirement : data.evolutionRequirements) {
        const AbilityData* base = find(requirement.abilityType);
        // A requirement whose ability cannot be found is skipped and the others are still named;
        // if none is found, the result is empty.
        if (!base) {
            continue;
        }
        names += (names.empty() ? "" : " + ") + Localization::ContentNames::AbilityTitle(*base);
    }
    return names.empty() ? std::string() : Localization::Format("card.evolvesFrom", {names});
}

} // namespace Fernhollow::Abilities
