// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/cw_macros_file.hpp"

#include "store/file_replace.hpp"
#include "store/json_file.hpp"

using namespace store_detail;

namespace {
std::string usable_text(const JsonValue* value) {
    const JsonValue* held = readable(value);
    const auto* text = held ? held->as<std::string>() : nullptr;
    if (!text || text->size() > CW_MACRO_MAX_CHARS) return {};
    return *text;
}
}  // namespace

CwMacros default_cw_macros() {
    return {"", {"CQ CQ DE {MYCALL} {MYCALL} K", "{MYCALL}", "5NN TU", "TU 73", "QRZ?", "AGN", "", ""}};
}

CwMacros load_cw_macros() {
    const JsonFile file = read_json_object(CW_MACROS_FILE);
    if (!file.object) return default_cw_macros();
    CwMacros macros;
    macros.my_call = usable_text(find_member(*file.object, "my_call"));
    const JsonValue* list = readable(find_member(*file.object, "macros"));
    const auto* texts = list ? list->as<JsonArray>() : nullptr;
    for (std::size_t i = 0; texts && i < CW_MACRO_COUNT && i < texts->size(); ++i)
        macros.texts[i] = usable_text(&(*texts)[i]);
    return macros;
}

void save_cw_macros(const CwMacros& macros) {
    JsonObject object;
    member(object, "my_call") = {macros.my_call};
    JsonArray texts;
    for (const auto& text : macros.texts) texts.push_back({text});
    member(object, "macros") = {std::move(texts)};
    replace_file(CW_MACROS_FILE, json_layout({std::move(object)}));
}
