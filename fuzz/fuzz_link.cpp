// SPDX-License-Identifier: GPL-3.0-or-later
// Arbitrary bytes from the radio's port, in arbitrary read sizes, through the splitter,
// the frame check and the reply rules.
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "civ/frame.hpp"
#include "fuzz_check.hpp"
#include "link/reply_rules.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Bytes rolling;
    RigState state;
    std::size_t at = 0;
    while (at < size) {
        // The first byte of each chunk sets how much of the stream the next read returns.
        const std::size_t take = std::min<std::size_t>(1 + data[at] * 4u, size - at - 1);
        rolling.insert(rolling.end(), data + at + 1, data + at + 1 + take);
        at += 1 + take;
        for (const auto& raw : extract_frames(rolling)) {
            if (const auto frame = parse_civ_frame(raw)) apply_civ_reply(state, frame->payload);
        }
        require(rolling.size() <= MAX_PENDING_BYTES, "the receive buffer stays bounded");
    }
    return 0;
}
