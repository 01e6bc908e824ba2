// Existence tests for the documents the viewer composes paths to.
#pragma once

#include <optional>
#include <string>

namespace platform {

// True for an existing plain file (a symbolic link counts by its target): the opener is
// never handed a folder, a FIFO, a socket or a device.
bool FileExists(const std::string& path);

// The existing plain file that the candidate names, or one whose name differs from it only in
// the letter case of its extension (a document listed as "C.PDF" is found through the
// candidate ".../C.pdf"); the exact name wins. Costs one stat when the exact file exists.
std::optional<std::string> FindFileIgnoringExtensionCase(const std::string& candidate);

}  // namespace platform
