#pragma once
// Where Plyx keeps its files, and making those folders private to their owner.
#include <filesystem>
#include <optional>
#include <string>

namespace plyx::store {

/// The base folder of everything Plyx keeps: $XDG_DATA_HOME/plyx, else
/// ~/.local/share/plyx, where ~ is $HOME or, without it, the account's home
/// from the password database (never a shared folder such as /tmp). Nothing
/// when none of them names an absolute folder.
std::optional<std::filesystem::path> dataRoot();

/// dataRoot()/`relative` (dataRoot() itself when `relative` is empty), made
/// when missing as makePrivateFolders makes it. Nothing when it cannot be
/// made, with `why` (when given) holding one line naming the folder and the
/// reason.
std::optional<std::filesystem::path> privateDataFolder(const std::filesystem::path& relative,
                                                       std::string* why = nullptr);

/// The app-group container folder of `groupId`, created when missing:
/// dataRoot()/<groupId>. Nothing when it cannot be made (a file stands where
/// a folder goes, a folder above it is not writable, there is no data root),
/// with `why` (when given) holding one line naming the folder and the reason:
/// "cannot make /home/u/.local/share/plyx/<groupId>: Not a directory". There
/// is no stand-in: any other folder (the temporary one, shared by every user)
/// would hand the files to whoever else can read or plant them there.
std::optional<std::filesystem::path> appGroupContainer(const std::string& groupId, std::string* why = nullptr);

/// Makes `dir` and every missing folder above it, each readable, writable and
/// searchable by its owner only (folders already there keep their modes).
/// Whether `dir` is a folder afterwards; when not, `err` (when given) holds
/// the system's reason (ENOTDIR when something other than a folder is in the
/// way).
bool makePrivateFolders(const std::filesystem::path& dir, int* err = nullptr);

} // namespace plyx::store
