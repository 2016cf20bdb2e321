#include "shared/stores/NotesStore.h"

#include "platform/base/AtomicFile.h"
#include "platform/coding/Uuid.h"
#include "shared/models/NoteItem.h"
#include "platform/time/Time.h"
#include "shared/stores/NotesFile.h"

#include <QLoggingCategory>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <system_error>

#include <sys/stat.h>

namespace plyx {

namespace {
Q_LOGGING_CATEGORY(lcNotes, "com.zelvanedesigns.plyx.notes")

/// A free name beside `file` for its unreadable content: "notes.json.unreadable"
/// (after the file a link leads to), with a number after it when an earlier
/// one is already kept there. None when a name cannot be looked at: the
/// rename would then replace whatever is there.
std::optional<std::filesystem::path> asideName(const std::filesystem::path& file) {
    const std::string base = file.string() + NotesStore::kUnreadableSuffix;
    std::filesystem::path candidate = base;
    for (int n = 1;; ++n) {
        std::error_code ec;
        const auto status = std::filesystem::symlink_status(candidate, ec);
        if (status.type() == std::filesystem::file_type::not_found) return candidate;
        if (ec) return std::nullopt;
        candidate = base + "." + std::to_string(n);
    }
}
} // namespace

NotesStore::NotesStore(QObject* parent) : QObject(parent) {
    // Without its folder there is no file to read: no notes, and every save
    // fails. Whether a file is there could not be seen, so it counts as one
    // that did not read: should the folder be had later (what stood in its
    // way gone, a folder made searchable again), the first save keeps what
    // it finds aside instead of replacing notes this store never read.
    const auto file = fileURL();
    auto loaded = file ? NotesFile::load(*file) : std::nullopt;
    unreadableOnDisk_ = !loaded;
    notes_ = loaded ? std::move(*loaded) : std::vector<NoteItem>{};
}

NotesStore::~NotesStore() = default;

std::optional<std::filesystem::path> NotesStore::fileURL(std::string* why) { return NotesFile::location(why); }

void NotesStore::setNotes(std::vector<NoteItem> notes) {
    notes_ = std::move(notes);
    emit notesChanged();
}

bool NotesStore::add(const std::string& text) {
    auto next = notes_;
    next.insert(next.begin(), NoteItem{Uuid::random(), text, time::now(), false});
    return commit(std::move(next));
}

bool NotesStore::remove(const NoteItem& note) {
    auto next = notes_;
    std::erase_if(next, [&](const NoteItem& n) { return n.id == note.id; });
    return commit(std::move(next));
}

bool NotesStore::togglePin(const NoteItem& note) {
    auto next = notes_;
    auto it = std::find_if(next.begin(), next.end(), [&](const NoteItem& n) { return n.id == note.id; });
    if (it == next.end()) return true;
    it->pinned = !it->pinned;
    return commit(std::move(next));
}

bool NotesStore::commit(std::vector<NoteItem> next) {
    // Saved first, shown after: a list the file does not hold would be gone
    // at the next start, so it is never shown as kept.
    if (!save(next)) return false;
    notes_ = std::move(next);
    emit notesChanged();
    return true;
}

bool NotesStore::save(const std::vector<NoteItem>& notes) {
    std::string why;
    const auto found = fileURL(&why);
    if (!found) {
        qCWarning(lcNotes).noquote() << "the notes were not saved:" << why.c_str();
        return false;
    }
    const auto& file = *found;
    std::optional<std::filesystem::path> aside;
    // A linked notes.json stays a link: what is kept aside is the damaged
    // file it leads to, beside that file (a rename does not cross file
    // systems), and the link's target gets the new list.
    const auto damaged = files::replacementTarget(file);
    if (unreadableOnDisk_) {
        // The file was there but did not read: keep it beside the new list
        // rather than replacing the user's notes with whatever we hold. Only
        // a regular file is moved: a device, a FIFO or a folder in its place
        // (a link to /dev/null, say) is not ours to move, and the save fails.
        struct stat st {};
        if (::lstat(damaged.c_str(), &st) != 0 && errno != ENOENT) {
            const std::string reason = files::failure("cannot read", damaged, errno);
            qCWarning(lcNotes).noquote() << "the notes could not be saved, the notes file cannot be looked at:"
                                         << reason.c_str();
            return false;
        }
        const bool there = st.st_mode != 0;
        if (there && !S_ISREG(st.st_mode)) {
            qCWarning(lcNotes).noquote() << "the notes could not be saved:" << damaged.c_str()
                                         << (S_ISDIR(st.st_mode) ? "is a folder, not a file" : "is not a regular file")
                                         << "- left as it is";
            return false;
        }
        if (there) {
            aside = asideName(damaged);
            std::error_code ec;
            if (aside) std::filesystem::rename(damaged, *aside, ec);
            else ec = std::make_error_code(std::errc::permission_denied); // no free name could be found
            // Moved or removed meanwhile: nothing to keep. Still there, or
            // when that cannot be told, it is left as it is.
            std::error_code unknown;
            const bool gone =
                ec && std::filesystem::symlink_status(damaged, unknown).type() == std::filesystem::file_type::not_found;
            if (ec && !gone) {
                qCWarning(lcNotes) << "the notes file could not be read nor moved aside; left as it is:"
                                   << file.c_str() << ec.message().c_str();
                return false;
            }
            if (ec) aside.reset();
        }
    }
    if (NotesFile::write(file, notes, &why)) {
        if (aside) qCWarning(lcNotes) << "the notes file could not be read; kept as" << aside->c_str();
        unreadableOnDisk_ = false;
        return true;
    }
    qCWarning(lcNotes).noquote() << "the notes were not saved:" << why.c_str();
    if (!aside) {
        qCWarning(lcNotes) << "the notes could not be saved to" << file.c_str() << "- the file keeps the list it had";
        return false;
    }
    // The save failed with the unreadable file moved aside: it goes back, so
    // a failed save leaves the notes file as it was.
    std::error_code ec;
    std::filesystem::rename(*aside, damaged, ec);
    if (ec) {
        qCWarning(lcNotes) << "the notes could not be saved to" << file.c_str()
                           << "- there is no notes file now; the one that could not be read is kept as"
                           << aside->c_str() << "(" << ec.message().c_str() << ")";
        unreadableOnDisk_ = false;
        return false;
    }
    qCWarning(lcNotes) << "the notes could not be saved to" << file.c_str()
                       << "- the file that could not be read stays as it was";
    return false;
}

} // namespace plyx
