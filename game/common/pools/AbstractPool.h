#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Fernhollow::Pool {

// What every pool has, whatever it holds: its name and the name hash that
// finds it.
class AbstractPool {
public:
    virtual ~AbstractPool() = default;
    AbstractPool(const AbstractPool&) = delete;
    AbstractPool& operator=(const AbstractPool&) = delete;

    std::int32_t Hash() const { return hash; }
    const std::string& Name() const { return name; }
    bool CompareHash(std::int32_t other) const { return hash == other; }

protected:
    explicit AbstractPool(std::string_view name);

    std::int32_t hash;

private:
    std::string name;
};

} // namespace Fernhollow::Pool
