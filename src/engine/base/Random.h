#pragma once

#include <cstdint>
#include <random>

namespace engine {

/// The world's shared random generator: one per engine, so runs of the virtual clock can be repeated
/// (a fixed seed) while a windowed run varies.
class Random {
public:
    static constexpr std::uint32_t FIXED_SEED = 20240601u;

    explicit Random(std::uint32_t seed = FIXED_SEED) : _generator(seed) {}

    void Seed(std::uint32_t seed) { _generator.seed(seed); }
    /// An integer in [minInclusive, maxExclusive), uniformly; minInclusive when the range is empty.
    [[nodiscard]] int Range(int minInclusive, int maxExclusive) {
        if (maxExclusive <= minInclusive) return minInclusive;
        return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(_generator);
    }
    /// 32 random bits: a seed for a generator of its own that must follow the world's (--seed).
    [[nodiscard]] std::uint32_t Bits() { return static_cast<std::uint32_t>(_generator()); }
    /// A float in [0, 1).
    [[nodiscard]] float Value() { return std::uniform_real_distribution<float>(0, 1)(_generator); }

private:
    std::mt19937 _generator;
};

} // namespace engine
