#pragma once
// The placed widgets, kept in one JSON file ($XDG_CONFIG_HOME/plyx/placements.json).
// Writes replace the file whole (a temporary file renamed over it), so a crash
// leaves the old list or the new one. A file that does not read is never
// overwritten: it is renamed aside with an ".unreadable-<time>" suffix and
// logged, and the list starts empty.
//
// Several processes may change the file at once (the host, and the command
// line when no host runs), so every read that leads to a write, and every
// write, holds the lock beside the file (FileLock) from the read to the
// replace.
#include "widgets/host/Placement.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace plyx::host {

class PlacementStore {
public:
    explicit PlacementStore(std::filesystem::path file = defaultFile());
    /// $XDG_CONFIG_HOME/plyx/placements.json (~/.config when unset).
    static std::filesystem::path defaultFile();

    const std::filesystem::path& file() const { return file_; }

    /// How long a change waits for another process to let go of the file.
    static constexpr std::chrono::milliseconds kLockWait{5000};

    /// Every placement, in the order they were placed; empty when there is no
    /// file, or when it did not read (it is then set aside; see above). A
    /// position past kCoordinateLimit reads as the limit. Placements that
    /// share an id are told apart (the later ones get new ids), and the file
    /// is rewritten so.
    std::vector<Placement> load() const;
    /// Replaces the file; when it could not be written, the old file is as it
    /// was and the reason names the file ("cannot write F: ...").
    std::optional<std::string> save(const std::vector<Placement>& placements) const;
    /// Reads the file, lets `change` change the list and writes it back, all
    /// under the lock, so no change another process makes meanwhile is lost.
    /// When `change` returns a problem nothing is written and it is returned;
    /// else the reason the file could not be written (as save's), or nothing.
    /// Waits at most `wait` for another process to let go of the file. A file
    /// that does not read is set aside, and `change` then starts from
    /// `ifUnreadable` when given (what a running host shows), else empty.
    std::optional<std::string>
    update(const std::function<std::optional<std::string>(std::vector<Placement>&)>& change,
           std::chrono::milliseconds wait = kLockWait, const std::vector<Placement>* ifUnreadable = nullptr) const;

    /// What a file that does not read becomes on a reading.
    enum class IfUnreadable {
        setAside, // as load: renamed aside, the list empty
        leave,    // left where it is, no list: an editor may be midway through it
    };
    struct Reading {
        /// None when another process held the lock all the wait, or the
        /// file did not read and was left; `problem` says which.
        std::optional<std::vector<Placement>> placements;
        bool held = false;
        std::string problem;
    };
    /// As load, but under the lock, waiting at most `wait` for it.
    Reading loadWithin(std::chrono::milliseconds wait, IfUnreadable unreadable = IfUnreadable::setAside) const;

private:
    /// The list, or none when the file did not read (after setting it aside
    /// when asked; see above) and `why` then says why, naming the file.
    std::optional<std::vector<Placement>> readLocked(IfUnreadable unreadable, std::string* why = nullptr) const;
    std::vector<Placement> loadLocked() const;
    std::optional<std::string> saveLocked(const std::vector<Placement>& placements) const;

    std::filesystem::path file_;
    // Set when a bad file could not be moved aside: it is then not
    // overwritten until a reading finds it mended, moved or gone.
    mutable bool blocked_ = false;
};

} // namespace plyx::host
