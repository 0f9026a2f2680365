// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/memory_store.hpp"

#include "bandplan/band_plan.hpp"
#include "bandplan/scales.hpp"
#include "bandplan/text_input.hpp"
#include "store/data_file.hpp"
#include "store/file_replace.hpp"
#include "store/json_file.hpp"

using namespace store_detail;

namespace {
constexpr auto SLOTS = "slots";
constexpr auto EM_DASH = "\xE2\x80\x94";

std::optional<std::string> member_text(const JsonObject& record, const char* name) {
    const JsonValue* value = readable(find_member(record, name));
    if (!value) return std::nullopt;
    return as_text(*value);
}

void read_frequency(const JsonObject& record, SlotView& view) {
    const JsonValue* value = readable(find_member(record, "hz"));
    if (!value) return;
    const auto whole = whole_number(*value);
    if (!whole || !whole->in_range) return;
    view.hz = whole->value;
    view.hz_shown = fraction_number(*value).value_or(static_cast<double>(whole->value));
}
}  // namespace

struct MemoryStore::Impl {
    JsonObject store{{SLOTS, false, {JsonObject{}}}};
    bool file_unreadable = false;  // the loaded file is still in place, waiting to be set aside

    // The entry under key, or none when there is none.
    const JsonValue* entry(std::string_view key) const {
        const JsonValue* slots = find_member(store, SLOTS);
        const auto* object = slots ? slots->as<JsonObject>() : nullptr;
        return object ? find_member(*object, key) : nullptr;
    }
};

MemoryStore::MemoryStore() : impl_(std::make_unique<Impl>()) {}
MemoryStore::~MemoryStore() = default;
MemoryStore::MemoryStore(const MemoryStore& other) : impl_(std::make_unique<Impl>(*other.impl_)) {}
MemoryStore& MemoryStore::operator=(const MemoryStore& other) {
    impl_ = std::make_unique<Impl>(*other.impl_);
    return *this;
}
MemoryStore::MemoryStore(MemoryStore&&) noexcept = default;
MemoryStore& MemoryStore::operator=(MemoryStore&&) noexcept = default;

SlotView MemoryStore::slot(std::string_view key) const {
    SlotView view;
    const JsonValue* value = impl_->entry(key);
    if (!value) return view;
    view.has_entry = true;
    view.holds_memory = truthy(*value);
    const auto* record = value->as<JsonObject>();
    if (!record) return view;
    view.is_object = true;
    read_frequency(*record, view);
    view.mode = member_text(*record, "mode");
    view.filter = member_text(*record, "filter");
    view.name = member_text(*record, "name");
    return view;
}

void MemoryStore::put(std::string_view key, const MemoryRecord& record) {
    JsonValue& slots = member(impl_->store, SLOTS);
    if (!slots.as<JsonObject>()) slots = {JsonObject{}};
    member(*slots.as<JsonObject>(), key) = {JsonObject{{"hz", false, json_number(record.hz)},
                                                       {"mode", false, {record.mode}},
                                                       {"filter", false, {record.filter}},
                                                       {"name", false, {record.name}}}};
}

bool MemoryStore::erase(std::string_view key) {
    return impl_->entry(key) && erase_member(*member(impl_->store, SLOTS).as<JsonObject>(), key);
}

std::string MemoryStore::dump() const { return json_layout({impl_->store}); }

MemoryStore load_memories() {
    MemoryStore loaded;
    JsonFile file = read_json_object(MEM_FILE);
    if (!file.object) {
        loaded.impl_->file_unreadable = file.exists;
        return loaded;
    }
    JsonObject& store = *file.object;
    if (const JsonValue* slots = find_member(store, SLOTS); slots && !slots->as<JsonObject>()) {
        member(store, SLOTS) = {JsonObject{}};
    }
    loaded.impl_->store = std::move(store);
    // Read compact, it may grow past the read limit when written out again: then it is no file of ours.
    if (loaded.dump().size() > MAX_DATA_FILE_BYTES) {
        MemoryStore empty;
        empty.impl_->file_unreadable = true;
        return empty;
    }
    return loaded;
}

void save_memories(MemoryStore& store) {
    if (store.impl_->file_unreadable) {
        set_aside(MEM_FILE, MEM_UNREADABLE_SUFFIX);
        store.impl_->file_unreadable = false;
    }
    replace_file(MEM_FILE, store.dump());
}

std::string mem_list_row(const MemoryStore& store, int n) {
    const std::string number = std::to_string(n);
    const SlotView view = store.slot(number);
    if (!view.holds_memory) return number + ": (empty)";
    if (!view.hz) return number + ": (invalid)";
    // A fraction is shown as read; whole hertz stay exact at any size.
    const bool has_fraction = *view.hz_shown != static_cast<double>(*view.hz);
    return number + ": " + (has_fraction ? fmt_mhz(*view.hz_shown) : fmt_mhz(*view.hz)) + " " +
           band_label(*view.hz) + " " + ascii_upper(view.mode.value_or("")) + "/" +
           ascii_upper(view.filter.value_or("")) + " " + EM_DASH + " " +
           std::string(trim_white_space(view.name.value_or("")));
}
