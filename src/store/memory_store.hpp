// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

inline constexpr auto MEM_FILE = "rig_memories.json";
// Where an unreadable memory file is kept when the first save replaces it; when that name is taken,
// the first free one of MEM_UNREADABLE_FILE ".1", ".2", … Through a link, the name of its target
// with MEM_UNREADABLE_SUFFIX, in the target's folder.
inline constexpr auto MEM_UNREADABLE_SUFFIX = ".unreadable";
inline constexpr auto MEM_UNREADABLE_FILE = "rig_memories.json.unreadable";

// A memory as the memories panel writes it: members "hz", "mode", "filter" and "name" in this order.
struct MemoryRecord {
    std::int64_t hz;
    std::string mode, filter, name;
};

// What one slot key holds, read by the store's rules.
struct SlotView {
    bool has_entry = false;     // key present in "slots"
    bool holds_memory = false;  // an entry that is not null, false, 0, "", [] or {}
    bool is_object = false;
    // The usable frequency in whole hertz: a JSON number with its fraction dropped toward zero, or a text
    // of an optional sign and digits. None for any other value, true and false included, and beyond the
    // 64-bit range.
    std::optional<std::int64_t> hz;
    std::optional<double> hz_shown;  // the same frequency with its fraction kept, as the list shows it
    // The member as text: a JSON text as it is, any other value as its compact JSON text; none when absent
    // or when it is a text that cannot be held (an escape of half a surrogate pair).
    std::optional<std::string> mode, filter, name;
};

// The memory file's content: "slots" and any other members, in file order.
class MemoryStore {
public:
    MemoryStore();  // {"slots": {}}
    ~MemoryStore();
    MemoryStore(const MemoryStore& other);
    MemoryStore& operator=(const MemoryStore& other);
    MemoryStore(MemoryStore&&) noexcept;
    MemoryStore& operator=(MemoryStore&&) noexcept;

    SlotView slot(std::string_view key) const;
    // Replaces an entry in its place or appends a new one; adds "slots" at the end first if absent.
    void put(std::string_view key, const MemoryRecord& record);
    // False, and no change, when the key has no entry.
    bool erase(std::string_view key);
    // The file text.
    std::string dump() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;

    friend MemoryStore load_memories();
    friend void save_memories(MemoryStore& store);
};

// From MEM_FILE in the working directory; the empty store when it is missing or unreadable.
MemoryStore load_memories();
// Replaces MEM_FILE with the store. The first save after loading an unreadable file first renames it
// to a free MEM_UNREADABLE_FILE name. Throws StoreWriteError; a failed first save sets aside again.
void save_memories(MemoryStore& store);

// The memory list's row for slot n: "{n}: (empty)", "{n}: (invalid)" or
// "{n}: {MHz} {band} {MODE}/{FILTER} — {name}".
std::string mem_list_row(const MemoryStore& store, int n);
