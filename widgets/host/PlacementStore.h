#pragma once
// The placed widgets, kept in one JSON file ($XDG_CONFIG_HOME/plyx/placements.json).
// Writes replace the file whole (a temporary file renamed over it), so a crash
// leaves the old list or the new one. A file that does not read is never
// overwritten: it is renamed aside with an ".unreadable-<time>" suffix and
// logged, and the list starts empty.
//
// A list is written pretty-printed, as people read and edit it, when that
// fits what a reading takes (kFileLimit), else on one line; a list that does
// not fit even so is refused with a reason and the file stays as it was, so
// no write makes a file the next reading would refuse.
//
// Several processes may change the file at once (the host, and the command
// line when no host runs), so every read that leads to a write, and every
// write, holds the lock beside the file (FileLock) from the read to the
// replace.
#include "platform/base/WholeFile.h"
#include "widgets/host/Placement.h"

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plyx::host {

class PlacementStore {
public:
    /// The most a file may hold: what a reading takes, and so what a write may make.
    static constexpr std::size_t kFileLimit = files::kWholeFileLimit;

    /// `limit` is kFileLimit but in tests, which try the bound with small lists.
    explicit PlacementStore(std::filesystem::path file = defaultFile(), std::size_t limit = kFileLimit);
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
    /// Replaces the file; when it could not be written, or the list would not
    /// fit the limit, the old file is as it was and the reason names the file
    /// ("cannot write F: ...").
    std::optional<std::string> save(const std::vector<Placement>& placements) const;
    /// Reads the file, lets `change` change the list and writes it back, all
    /// under the lock, so no change another process makes meanwhile is lost.
    /// When `change` returns a problem nothing is written and it is returned
    /// (`change` then leaves the list as it was given); else the reason the
    /// file could not be written (as save's), or nothing. Waits at most
    /// `wait` for another process to let go of the file.
    ///
    /// `shown`, when given, is what a running host shows: the list as this
    /// store last read or wrote it. A file still as the store left it is not
    /// read again: `change` starts from a copy of `shown`. A file that does
    /// not read is set aside, and `change` then starts from `shown` too, when
    /// given, else from an empty list. `now`, when given, gets the list the
    /// file holds once the change has ended, or none when that is unknown (a
    /// write that failed).
    std::optional<std::string>
    update(const std::function<std::optional<std::string>(std::vector<Placement>&)>& change,
           std::chrono::milliseconds wait = kLockWait, const std::vector<Placement>* shown = nullptr,
           std::optional<std::vector<Placement>>* now = nullptr) const;

    /// Reads the file as it is, without the lock, and changes nothing on
    /// disk: a file that does not read stays where it is, and placements that
    /// share an id are listed as stored. None when it does not read, and
    /// `why` then says why, naming the file. For listings.
    std::optional<std::vector<Placement>> peek(std::string* why = nullptr) const;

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
        /// With `skipUnchanged`: the file is as this store last read or
        /// wrote it, and was not read again (`placements` is none).
        bool unchanged = false;
        std::string problem;
    };
    /// As load, but under the lock, waiting at most `wait` for it. With
    /// `skipUnchanged`, a file still as this store last read or wrote it is
    /// not read again.
    Reading loadWithin(std::chrono::milliseconds wait, IfUnreadable unreadable = IfUnreadable::setAside,
                       bool skipUnchanged = false) const;

private:
    /// The list, or none when the file did not read (after setting it aside
    /// when asked; see above) and `why` then says why, naming the file.
    std::optional<std::vector<Placement>> readLocked(IfUnreadable unreadable, std::string* why = nullptr) const;
    std::vector<Placement> loadLocked() const;
    std::optional<std::string> saveLocked(const std::vector<Placement>& placements) const;

    /// What tells one version of the file's bytes from another without
    /// parsing them.
    struct Stamp {
        std::size_t size = 0, hash = 0;
        bool operator==(const Stamp&) const = default;
    };
    static Stamp stampOf(std::string_view bytes);
    /// Whether the file is still as this store last read or wrote it.
    bool unchangedSinceKnown() const;
    bool unchangedSinceKnown(const std::optional<Stamp>& known) const;

    std::filesystem::path file_;
    std::size_t limit_;
    // The file as this store last read or wrote it (and so as a running host
    // shows it); none when that is not known.
    mutable std::optional<Stamp> known_;
    // Set when a bad file could not be moved aside: it is then not
    // overwritten until a reading finds it mended, moved or gone.
    mutable bool blocked_ = false;
};

} // namespace plyx::host
