#pragma once
// Documents and reports written whole or not at all: the bytes go to a temporary file
// beside the target, reach the disk, and only then take the target's name. A failure (a
// full disk, a size limit, a missing folder) leaves the previous file as it was and no
// temporary file behind.
#include <filesystem>
#include <string_view>

namespace fv::files {

// Replaces target with bytes. A target that exists keeps its permissions; one that is no
// regular file (a device, a pipe) is written in place, as it cannot be replaced.
// Throws std::runtime_error "Não foi possível gravar <target>: <reason (system text)>".
void publishFile(const std::filesystem::path& target, std::string_view bytes);

// The target's present bytes followed by these, published the same way.
void appendPublished(const std::filesystem::path& target, std::string_view bytes);

} // namespace fv::files
