#include "shared/stores/NotesFile.h"

#include "platform/base/AtomicFile.h"
#include "platform/base/TextLength.h"
#include "platform/base/WholeFile.h"
#include "shared/storage/SharedStorage.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace plyx {

namespace NotesFile {

std::optional<std::filesystem::path> location(std::string* why) {
    const auto container = SharedStorage::container(why);
    if (!container) return std::nullopt;
    return *container / StorageKeys::notesFileName;
}

std::optional<std::vector<NoteItem>> load(const std::filesystem::path& file) {
    const auto whole = files::readWholeFile(file, kMaxFileBytes);
    if (whole.unread == files::WholeFile::Unread::missing) return std::vector<NoteItem>{};
    if (!whole.bytes) return std::nullopt;
    return coding::decode<std::vector<NoteItem>>(*whole.bytes);
}

std::vector<NoteItem> read(const std::filesystem::path& file) { return load(file).value_or(std::vector<NoteItem>{}); }

std::vector<NoteItem> read() {
    const auto file = location();
    return file ? read(*file) : std::vector<NoteItem>{};
}

bool write(const std::filesystem::path& file, const std::vector<NoteItem>& notes, std::string* why) {
    auto failed = [&](std::string reason) {
        if (why) *why = std::move(reason);
        return false;
    };
    const auto text = coding::encode(notes);
    if (!text) return failed("cannot write " + file.string() + ": the list cannot be encoded");
    // A notes.json already there keeps its permissions (a user who made it
    // private keeps it so); a new one is made as the other data files are,
    // under the umask in a folder that is the owner's alone. A linked
    // notes.json stays a link.
    if (auto error = files::replaceFile(file, *text, std::nullopt, kMaxFileBytes)) return failed(std::move(*error));
    return true;
}

bool write(const std::vector<NoteItem>& notes) {
    const auto file = location();
    return file && write(*file, notes);
}

std::vector<NoteItem> newestFirst(std::vector<NoteItem> notes) {
    std::stable_sort(notes.begin(), notes.end(), [](const NoteItem& a, const NoteItem& b) { return a.edited > b.edited; });
    return notes;
}

std::vector<NoteItem> latest() {
    auto notes = newestFirst(read());
    // The widgets show a note's beginning; the file keeps it whole.
    for (auto& note : notes) note.text = text::heldToLength(note.text, text::kMaxShownTextLength);
    return notes;
}

} // namespace NotesFile
} // namespace plyx
