// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

// Internal to the store library.
namespace store_detail {

// Puts text in place of the file so that a crash or a power cut leaves the old or the new content:
// a temporary file of its own, made beside the file's target (symbolic links are written through),
// is written, synced and renamed over it, then the folder is synced. The file keeps its mode; one
// without write permission, a folder or anything else but a regular file is not replaced. A writable
// file in a folder that takes no new file is written in place. Temporary files left by an earlier
// save that was cut off go once a save succeeds.
// Throws StoreWriteError naming the file.
void replace_file(const std::string& file, std::string_view text);

// Renames the file's target to the first free one of {target}{suffix}, {target}{suffix}.1, …, never
// replacing a name that exists meanwhile; a file already gone is no failure. A folder, or through a
// link anything but a regular file, is not moved.
// Throws StoreWriteError naming the file.
void set_aside(const std::string& file, const std::string& suffix);

}  // namespace store_detail
