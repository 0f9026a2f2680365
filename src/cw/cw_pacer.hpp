// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Hands checked text to the radio's keyer a frame at a time, paced by the key speed: the next frame goes
// only when the radio is about to finish the one before, so its buffer never overflows, and the last
// character's end is known. Clock in seconds, injected.
class CwPacer {
public:
    using Clock = std::function<double()>;
    // How long before the radio runs dry the next frame goes: more than a write and an answer take.
    static constexpr double LEAD_SEC = 0.3;

    explicit CwPacer(Clock clock);

    // After whatever is still on its way, at the speed in force when each frame goes.
    void add(std::string_view text);
    void set_wpm(int wpm);
    // The frames due now, in order.
    std::vector<std::string> take_due();
    // When take_due next has a frame, or when the last character has gone; nothing once it has.
    std::optional<double> next_change() const;
    // Frames waiting, or the radio still keying what it was given.
    bool sending() const;
    // Characters not yet given to the radio.
    std::size_t waiting_chars() const;
    // Nothing more goes, and nothing is on its way; the stop frame is the caller's.
    void stop();

private:
    Clock clock_;
    int wpm_ = 20;
    std::deque<std::string> waiting_;
    double radio_done_at_ = 0.0;  // when the radio has keyed everything it was given
};
