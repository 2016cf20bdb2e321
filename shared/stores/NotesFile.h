#pragma once
// The notes file: the whole list of notes as one JSON array in "notes.json"
// at the root of the app-group container. The application is the file's only
// writer; the widgets read it.
#include "platform/base/WholeFile.h"
#include "shared/models/NoteItem.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace plyx {

namespace NotesFile {

/// "notes.json" in the app-group container, computed afresh on every call.
/// Nothing when the container cannot be made, with `why` (when given) saying
/// why: there are then no notes to read and nowhere to save them.
std::optional<std::filesystem::path> location(std::string* why = nullptr);

/// The whole list from `file`; empty when the file is missing, unreadable, or
/// does not decode whole (one bad note is enough): never a partial list.
std::vector<NoteItem> read(const std::filesystem::path& file);
/// The list from `location()`; empty without one.
std::vector<NoteItem> read();
/// The list from `file`: empty when there is no file; nothing when a file is
/// there but cannot be read or does not decode whole.
std::optional<std::vector<NoteItem>> load(const std::filesystem::path& file);

/// The longest notes file that is read (`load`, the widgets): a list that
/// would be longer is not written, as it would read as no notes at all.
inline constexpr std::size_t kMaxFileBytes = files::kWholeFileLimit;

/// Writes the whole list to `file` atomically, so a reader sees the old or the
/// new list, never part of one. On an encoding or writing failure, or a list
/// longer than `kMaxFileBytes`, nothing is written and the old file stays.
/// Returns whether the new list was written; else `why` (when given) holds
/// one line naming the file and the reason.
bool write(const std::filesystem::path& file, const std::vector<NoteItem>& notes, std::string* why = nullptr);
/// The same at `location()`; false without one.
bool write(const std::vector<NoteItem>& notes);

/// The notes newest first by `edited` (equal instants keep the file's order),
/// each text held to what a widget can show.
std::vector<NoteItem> latest();
/// `notes` sorted as `latest()` sorts the file.
std::vector<NoteItem> newestFirst(std::vector<NoteItem> notes);

} // namespace NotesFile
} // namespace plyx
