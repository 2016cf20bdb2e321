#include "platform/desktop/SchemeHandler.h"

#include "platform/base/AtomicFile.h"
#include "platform/base/WholeFile.h"

#include <algorithm>
#include <cstring>
#include <sstream>
#include <system_error>
#include <vector>

namespace plyx::desktop {

namespace {

constexpr const char* kDefaultsGroup = "[Default Applications]";

// The entry format reserves these on an Exec line: an argument holding one
// must be quoted. Control characters (tab, newline) are among them; in quotes
// they are written as the entry's escapes.
bool reserved(char c) {
    return static_cast<unsigned char>(c) < 0x20 || c == 0x7f || std::strchr(" \"'\\><~|&;$*?#()`", c) != nullptr;
}

} // namespace

// Quoted only when a reserved character asks for it: openers that take the
// line's first word as it stands (the generic mode of the usual command-line
// opener, used on every desktop it does not know) read a quote as part of the
// program's name. In quotes '"', '`', '$' and the backslash are escaped by a
// backslash, and that backslash (and any in the path) escaped again for the
// entry's string rules; '%' is doubled either way, as field codes start with it.
std::string execArgument(const std::string& s) {
    const bool quoted = s.empty() || std::any_of(s.begin(), s.end(), reserved);
    std::string out = quoted ? "\"" : "";
    for (char c : s) {
        if (c == '%') out += "%%";
        else if (!quoted) out += c;
        else if (c == '\\') out += "\\\\\\\\";  // four: one backslash, quoted then string-escaped
        else if (c == '"' || c == '`' || c == '$') out += std::string("\\\\") + c;
        else if (c == '\n') out += "\\n";
        else if (c == '\t') out += "\\t";
        else if (c == '\r') out += "\\r";
        else out += c;
    }
    return quoted ? out + "\"" : out;
}

std::filesystem::path unquotedProgram(const std::filesystem::path& program, const std::filesystem::path& link) {
    const auto plain = [](const std::filesystem::path& p) { return execArgument(p.string()) == p.string(); };
    if (plain(program) || !plain(link)) return program;
    std::error_code ec;
    if (std::filesystem::is_symlink(link, ec) && std::filesystem::read_symlink(link, ec) == program && !ec)
        return link;
    // Only a link of ours, or nothing, is replaced: anything else there (a
    // device, a FIFO, a folder, a file) is not ours, and the entry names the
    // program quoted instead.
    const auto ours = [](const std::filesystem::path& p) {
        std::error_code ec;
        const auto type = std::filesystem::symlink_status(p, ec).type();
        return type == std::filesystem::file_type::symlink || type == std::filesystem::file_type::not_found;
    };
    auto fresh = link;
    fresh += ".new";
    if (!ours(link) || !ours(fresh)) return program;
    // Made beside and renamed into place, so an opener never finds it half made.
    std::filesystem::create_directories(link.parent_path(), ec);
    std::filesystem::remove(fresh, ec);
    std::filesystem::create_symlink(program, fresh, ec);
    if (ec) return program;
    std::filesystem::rename(fresh, link, ec);
    if (ec) {
        std::filesystem::remove(fresh, ec);
        return program;
    }
    return link;
}

bool writeFileIfChanged(const std::filesystem::path& p, const std::string& text, std::string* why) {
    if (files::readWhole(p) == text) return true;
    std::error_code ec;
    std::filesystem::create_directories(p.parent_path(), ec);
    const auto error = files::replaceFile(p, text);
    if (error && why) *why = *error;
    return !error;
}

std::string desktopEntryText(const SchemeHandler& h) {
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=" + h.name + "\n"
           "Exec=" + execArgument(h.program.string()) + " %u\n"
           "Terminal=false\n"
           "NoDisplay=true\n"
           "MimeType=x-scheme-handler/" + h.scheme + ";\n";
}

std::string withDefaultHandler(const std::string& mimeapps, const SchemeHandler& h) {
    const std::string key = "x-scheme-handler/" + h.scheme;
    const std::string line = key + "=" + h.entryId;
    std::vector<std::string> lines;
    std::istringstream in(mimeapps);
    for (std::string l; std::getline(in, l);) lines.push_back(l);

    bool inGroup = false, groupSeen = false;
    std::size_t groupEnd = lines.size();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const auto& l = lines[i];
        if (!l.empty() && l[0] == '[') {
            if (inGroup) groupEnd = i;
            inGroup = l == kDefaultsGroup;
            if (inGroup) groupSeen = true;
            continue;
        }
        if (inGroup && l.rfind(key + "=", 0) == 0) {
            lines[i] = line;
            groupEnd = std::string::npos;  // replaced in place
            break;
        }
    }
    if (!groupSeen) {
        if (!lines.empty() && !lines.back().empty()) lines.push_back("");
        lines.push_back(kDefaultsGroup);
        lines.push_back(line);
    } else if (groupEnd != std::string::npos) {
        // After the group's last entry, before the blank lines that part it
        // from the next group.
        std::size_t at = groupEnd;
        while (at > 0 && lines[at - 1].empty()) --at;
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), line);
    }
    std::string out;
    for (const auto& l : lines) out += l + "\n";
    return out;
}

bool installSchemeHandler(const SchemeHandler& h, const std::filesystem::path& dataHome,
                          const std::filesystem::path& configHome, std::string* why) {
    // A program whose path must be quoted is named through a link in the
    // user's data folder, "<data>/<id>/bin/<id>", which needs no quotes.
    const auto id = std::filesystem::path(h.entryId).stem();
    SchemeHandler named = h;
    named.program = unquotedProgram(h.program, dataHome / id / "bin" / id);
    const bool entry = writeFileIfChanged(dataHome / "applications" / h.entryId, desktopEntryText(named), why);
    const auto mimeapps = configHome / "mimeapps.list";
    // A list there that does not read is not replaced by one holding only
    // this handler: the user's other defaults are in it.
    const auto current = files::readWholeFile(mimeapps);
    if (!current.bytes && current.unread != files::WholeFile::Unread::missing) {
        if (why) *why = current.problem;
        return false;
    }
    return entry && writeFileIfChanged(mimeapps, withDefaultHandler(current.bytes.value_or(""), h), why);
}

} // namespace plyx::desktop
