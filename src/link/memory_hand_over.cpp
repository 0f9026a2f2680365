// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/memory_hand_over.hpp"

#include <utility>

#include "civ/radio_memory.hpp"

bool MemoryHandOver::ask(Bytes payload) {
    std::lock_guard lock(mutex_);
    if (requests_.size() >= MAX_WAITING) return false;
    requests_.push_back(std::move(payload));
    return true;
}

std::vector<MemoryHandOver::Answer> MemoryHandOver::take_answers() {
    std::lock_guard lock(mutex_);
    return std::exchange(answers_, {});
}

void MemoryHandOver::drop_reads() {
    std::lock_guard lock(mutex_);
    std::erase_if(requests_, [](const Bytes& payload) { return payload.size() == MEMORY_READ_BYTES; });
}

std::size_t MemoryHandOver::waiting() const {
    std::lock_guard lock(mutex_);
    return requests_.size();
}

void MemoryHandOver::clear() {
    std::lock_guard lock(mutex_);
    requests_.clear();
    answers_.clear();
}

std::optional<Bytes> MemoryHandOver::next_request() {
    std::lock_guard lock(mutex_);
    if (requests_.empty()) return std::nullopt;
    Bytes next = std::move(requests_.front());
    requests_.pop_front();
    return next;
}

void MemoryHandOver::answered(Answer answer) {
    std::lock_guard lock(mutex_);
    // A console that stopped taking answers must not grow this without bound.
    if (answers_.size() < MAX_WAITING) answers_.push_back(std::move(answer));
}
