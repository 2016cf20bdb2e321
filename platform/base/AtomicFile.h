#pragma once
// Replacing a file whole: the new bytes go to a temporary file beside the
// target, every write checked, are synced to disk, and only then renamed over
// it, so a reader sees the old file or the new one, and a full disk or a
// crash leaves the old one in place with no temporary beside it. A process
// killed mid-write cannot remove its temporary file; the next replacement of
// the same file does (each writer holds a lock on its own while it works, so
// one that nobody holds is a leftover).
//
// A target that is a symbolic link is written through: the temporary file
// is made beside the file the link leads to, and replaces that file, so the
// link stays a link (a user who keeps a file elsewhere and links it in keeps
// doing so). Only a regular file is replaced, or a name with nothing behind
// it: a device, a FIFO or a folder, at the path or at the end of its links,
// is left as it is and the replacement fails.
#include "platform/base/WholeFile.h"

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace plyx::files {

/// The file a replacement of `file` lands on: `file`, or the end of the
/// links it leads through (one not there yet included), as an absolute path.
std::filesystem::path replacementTarget(const std::filesystem::path& file);

/// Writes the temporary file's bytes into `fd`; the reason on failure.
using Filler = std::function<std::optional<std::string>(int fd)>;

/// Replaces `file` (through links) with what `fill` writes. The new file
/// gets `mode`, or, without one, the permissions of the file it replaces
/// (an ordinary new file's, 0666 less the umask, when there is none).
/// Nothing on success, once the new file and the folder's entry for it are
/// on disk; else one line naming the file, saying what failed with the
/// system's reason ("cannot write F: No space left on device"), and the old
/// file is as it was with no temporary file left beside it. (Only when the
/// folder cannot be synced after the rename is the new file already in
/// place; it may then not survive a crash.) A target that is not a regular
/// file fails before anything is written ("cannot replace F: it is not a
/// regular file"; "... it is a folder, not a file"). Nor is a new file
/// longer than `readBound`, the most its readers take: it would read as
/// nothing ("cannot write F: it would be N bytes, over the B it is read
/// to"). When `fill` throws, the
/// temporary file is closed and removed and the exception goes on.
/// This is the one way the programs replace a file.
std::optional<std::string> replaceFile(const std::filesystem::path& file, const Filler& fill,
                                       std::optional<mode_t> mode = std::nullopt,
                                       std::size_t readBound = kWholeFileLimit);
/// The same with `bytes` as the new contents.
std::optional<std::string> replaceFile(const std::filesystem::path& file, std::string_view bytes,
                                       std::optional<mode_t> mode = std::nullopt,
                                       std::size_t readBound = kWholeFileLimit);

/// Writes all of `bytes` to `fd`, retrying short and interrupted writes.
bool writeAll(int fd, std::string_view bytes);

/// The line a failed step reports: "<what> <file>: <the system's reason for
/// err>", as in "cannot write F: No space left on device".
std::string failure(std::string_view what, const std::filesystem::path& file, int err);

} // namespace plyx::files
