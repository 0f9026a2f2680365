// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <random>
#include <vector>

#include "civ/frame.hpp"

// Damage on the line: each byte is replaced by another value with the given probability.
class LineNoise {
public:
    LineNoise(double probability, std::uint32_t seed) : chance_(probability), rng_(seed) {}

    bool on() const { return chance_.p() > 0; }
    // The positions it damaged.
    std::vector<std::size_t> damage(Bytes& bytes) {
        std::vector<std::size_t> damaged;
        if (!on()) return damaged;
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            if (!chance_(rng_)) continue;
            bytes[i] = static_cast<std::uint8_t>(bytes[i] + std::uniform_int_distribution<int>(1, 255)(rng_));
            damaged.push_back(i);
        }
        return damaged;
    }

private:
    std::bernoulli_distribution chance_;
    std::mt19937 rng_;
};
