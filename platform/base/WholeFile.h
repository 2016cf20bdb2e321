#pragma once
// Reading a file whole, for every file the programs read at once: other
// programs and users put what they like in its place. The file is opened
// without waiting (a FIFO with no writer would hold the reader until one
// came) and read only when it is a regular file, never a device that does
// not end (/dev/zero), a FIFO or a folder, and only up to a bound, so a huge
// or endless file costs nothing but the refusal.
#include <sys/stat.h>

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace plyx::files {

/// No file the programs read whole comes near this (a placements or notes
/// file of thousands of entries is well under a megabyte). Callers whose
/// files are smaller still pass their own bound.
inline constexpr std::size_t kWholeFileLimit = std::size_t(16) << 20;

struct WholeFile {
    enum class Unread {
        none,     // read: `bytes` holds it
        missing,  // no such file (the path's last part is not there)
        notAFile, // a folder, a device, a FIFO or a socket
        tooLarge, // longer than the bound
        failed,   // could not be opened or read; `error` says why
    };
    std::optional<std::string> bytes;
    Unread unread = Unread::none;
    int error = 0;          // the system's reason, when opening or reading failed
    struct stat status {};  // the opened file's, when it was opened
    std::string problem;    // one line naming the file, when not read
};

/// Reads `file` (through links) when it is a regular file of at most
/// `limit` bytes; the size it claims is not trusted, so files under /proc
/// and /sys, which claim none or a page, read as they are.
WholeFile readWholeFile(const std::filesystem::path& file, std::size_t limit = kWholeFileLimit);

/// Just the bytes, or none when the file was not read for any reason.
std::optional<std::string> readWhole(const std::filesystem::path& file, std::size_t limit = kWholeFileLimit);

/// The first `bytes` bytes of a regular file (all of a shorter one), opened
/// as readWholeFile opens it; none when it is not one or cannot be read.
std::optional<std::string> readHead(const std::filesystem::path& file, std::size_t bytes);

/// Opens `file` for reading by the same rule, for a reader that streams it:
/// a descriptor (the caller closes it) when it is a regular file, else -1
/// and `why` says why (`bytes` stays empty). The descriptor is left
/// non-blocking, which a regular file's reads ignore; a kernel file that
/// waits for data fails its read with EAGAIN rather than holding the reader.
int openRegular(const std::filesystem::path& file, WholeFile& why);

} // namespace plyx::files
