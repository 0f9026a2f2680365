#pragma once

#include <string>
#include <string_view>

// Internal to the store library.
namespace store_detail {

// Puts text in place of the file, all at once: a temporary file in the same directory is written,
// flushed and closed, then renamed over the file; the temporary is removed when any step fails.
// Throws StoreWriteError naming the file.
void replace_file(const std::string& file, std::string_view text);

// Renames the file to the first free one of new_name, new_name.1, new_name.2, …, so that nothing set
// aside before is replaced; a file already gone is no failure.
// Throws StoreWriteError naming the file.
void set_aside(const std::string& file, const std::string& new_name);

}  // namespace store_detail
