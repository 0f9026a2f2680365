// SPDX-License-Identifier: GPL-3.0-or-later
#include "scope/sweep.hpp"

namespace {
// Hashes a sweep byte by byte, feeding in axis, range flag and amplitudes in a fixed order that
// programs comparing fingerprints must share.
constexpr std::uint64_t FNV_OFFSET = 14695981039346656037ull;
constexpr std::uint64_t FNV_PRIME = 1099511628211ull;

void mix(std::uint64_t& hash, std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        // Shifting takes the lowest byte first, so the result does not depend on the machine's
        // byte order.
        hash ^= (value >> (8 * i)) & 0xFF;
        hash *= FNV_PRIME;
    }
}
}  // namespace

std::uint64_t sweep_fingerprint(const Sweep& sweep) {
    std::uint64_t hash = FNV_OFFSET;
    mix(hash, static_cast<std::uint64_t>(sweep.axis.mode), 1);
    mix(hash, static_cast<std::uint64_t>(sweep.axis.low_hz), 8);
    mix(hash, static_cast<std::uint64_t>(sweep.axis.high_hz), 8);
    mix(hash, sweep.out_of_range ? 1 : 0, 1);
    for (const auto a : sweep.amplitude) mix(hash, a, 1);
    return hash;
}
