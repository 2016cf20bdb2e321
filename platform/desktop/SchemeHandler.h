#pragma once
// Makes a program the user's handler of a URL scheme: a desktop entry in the
// user's applications folder naming the scheme, and the user's default for it
// in mimeapps.list, so links of that scheme opened anywhere start (or reach)
// the program.
#include <filesystem>
#include <string>

namespace plyx::desktop {

struct SchemeHandler {
    std::string entryId;     ///< the entry's file name, "plyx.desktop"
    std::string name;        ///< what menus show
    std::filesystem::path program;  ///< absolute path of the program to run with the link
    std::string scheme;      ///< "plyxwidgets"
};

/// A path as one argument of a desktop entry's Exec line: as it stands when
/// it holds none of the entry format's reserved characters ('%' doubled),
/// else quoted and escaped as the format asks, so spaces, quotes, '$' and '%'
/// in it survive.
std::string execArgument(const std::string& path);

/// `program` as an Exec line can name it unquoted, which every opener reads:
/// itself when its path needs no quotes; else `link`, made (or moved) to be a
/// symbolic link to it, when that path needs none; else `program` itself, which
/// then only openers that follow the quoting rules can start.
std::filesystem::path unquotedProgram(const std::filesystem::path& program, const std::filesystem::path& link);

/// Makes the file `p` hold `text`: folders made, the file replaced whole
/// (files::replaceFile), nothing touched when it already holds it. Whether
/// it holds `text` afterwards; when not, `why` (if given) says what failed,
/// naming the file, and the old file is as it was. A text longer than the
/// whole-file reader's bound, and a device, a FIFO or a folder in the file's
/// place (or at the end of its links), fail so.
bool writeFileIfChanged(const std::filesystem::path& p, const std::string& text, std::string* why = nullptr);

/// The desktop entry's text for `h`: the link is passed as the program's
/// one argument (%u), the path written by `execArgument`.
std::string desktopEntryText(const SchemeHandler& h);

/// `mimeapps` with "x-scheme-handler/<scheme>=<entryId>" set in its
/// [Default Applications] group (the group added when missing); every other
/// line kept as it was.
std::string withDefaultHandler(const std::string& mimeapps, const SchemeHandler& h);

/// Writes the entry into `dataHome`/applications and the default into
/// `configHome`/mimeapps.list, each only when it changes, each replaced
/// atomically. A program whose path needs quotes is named through a link,
/// `dataHome`/<id>/bin/<id> (<id>: the entry's id without ".desktop"), as
/// `unquotedProgram` makes it. Whether both are in place afterwards; when not,
/// `why` (if given) says which file failed and the system's reason.
bool installSchemeHandler(const SchemeHandler& h, const std::filesystem::path& dataHome,
                          const std::filesystem::path& configHome, std::string* why = nullptr);

} // namespace plyx::desktop
