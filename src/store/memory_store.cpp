#include "store/memory_store.hpp"

#include "bandplan/band_plan.hpp"
#include "bandplan/scales.hpp"
#include "bandplan/text_input.hpp"
#include "store/file_replace.hpp"
#include "store/json_file.hpp"

using namespace store_detail;

namespace {
constexpr auto SLOTS = "slots";
constexpr auto EM_DASH = "\xE2\x80\x94";

std::optional<std::string> member_text(const Json& record, const char* member) {
    const auto it = record.find(member);
    if (it == record.end()) return std::nullopt;
    return as_text(*it);
}

void read_frequency(const Json& record, SlotView& view) {
    const auto it = record.find("hz");
    if (it == record.end()) return;
    const auto whole = whole_number(*it);
    if (!whole || !whole->in_range) return;
    view.hz = whole->value;
    view.hz_shown = it->is_number_float() ? it->get<double>() : static_cast<double>(whole->value);
}
}  // namespace

struct MemoryStore::Impl {
    Json store = Json{{SLOTS, Json::object()}};
    bool file_unreadable = false;  // the loaded file is still in place, waiting to be set aside

    // The entry under key, or null when there is none.
    const Json* entry(std::string_view key) const {
        const auto slots = store.find(SLOTS);
        if (slots == store.end()) return nullptr;
        const auto it = slots->find(std::string(key));
        return it == slots->end() ? nullptr : &*it;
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
    const Json* value = impl_->entry(key);
    if (!value) return view;
    view.has_entry = true;
    view.holds_memory = truthy(*value);
    if (!value->is_object()) return view;
    view.is_object = true;
    read_frequency(*value, view);
    view.mode = member_text(*value, "mode");
    view.filter = member_text(*value, "filter");
    view.name = member_text(*value, "name");
    return view;
}

void MemoryStore::put(std::string_view key, const MemoryRecord& record) {
    Json& slots = impl_->store[SLOTS];
    if (slots.is_null()) slots = Json::object();
    slots[std::string(key)] =
        Json{{"hz", record.hz}, {"mode", record.mode}, {"filter", record.filter}, {"name", record.name}};
}

bool MemoryStore::erase(std::string_view key) {
    if (!impl_->entry(key)) return false;
    impl_->store[SLOTS].erase(std::string(key));
    return true;
}

std::string MemoryStore::dump() const { return json_layout(impl_->store); }

MemoryStore load_memories() {
    MemoryStore loaded;
    JsonFile file = read_json_object(MEM_FILE);
    if (!file.object) {
        loaded.impl_->file_unreadable = file.exists;
        return loaded;
    }
    Json& store = *file.object;
    if (const auto slots = store.find(SLOTS); slots != store.end() && !slots->is_object()) {
        *slots = Json::object();
    }
    loaded.impl_->store = std::move(store);
    return loaded;
}

void save_memories(MemoryStore& store) {
    if (store.impl_->file_unreadable) {
        set_aside(MEM_FILE, MEM_UNREADABLE_FILE);
        store.impl_->file_unreadable = false;
    }
    replace_file(MEM_FILE, store.dump());
}

std::string mem_list_row(const MemoryStore& store, int n) {
    const std::string number = std::to_string(n);
    const SlotView view = store.slot(number);
    if (!view.holds_memory) return number + ": (empty)";
    if (!view.hz) return number + ": (invalid)";
    // A number with a fraction or exponent is shown as read; whole hertz stay exact at any size.
    const bool read_as_double = store.impl_->entry(number)->at("hz").is_number_float();
    return number + ": " + (read_as_double ? fmt_mhz(*view.hz_shown) : fmt_mhz(*view.hz)) + " " +
           band_label(*view.hz) + " " + ascii_upper(view.mode.value_or("")) + "/" +
           ascii_upper(view.filter.value_or("")) + " " + EM_DASH + " " +
           std::string(trim_white_space(view.name.value_or("")));
}
