#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// Writing the player's own files in the data folder. Nothing is ever written through a symbolic
// link planted there (the link is refused, its target left alone), files are readable by the
// player only (0600) and a folder made here is the player's only (0700). Each call returns an
// empty text on success, else what went wrong.
namespace PrivateFiles {

// Makes dir and any missing parent, each new one 0700.
std::string MakeFolder(const std::filesystem::path& dir);
// Replaces file's contents with text, whole or not at all: the text goes to a temporary file
// beside it, created exclusively, synced, then renamed over file.
std::string Replace(const std::filesystem::path& file, std::string_view text);
// Appends text to file, creating it as needed.
std::string Append(const std::filesystem::path& file, std::string_view text);
// Narrows an existing regular file (not a link) to 0600; nothing when it does not exist.
std::string MakePrivate(const std::filesystem::path& file);

} // namespace PrivateFiles

// One game per data folder: a lock on a file in it, held until the process ends (a killed
// process lets go of it too).
class FolderLock {
public:
    static constexpr const char* kFileName = "knotrush.lock";
    enum class Result { Taken, HeldElsewhere, Failed };
    // Takes the lock of dir for the rest of the process; error says why when it is not Taken.
    static Result Take(const std::filesystem::path& dir, std::string& error);
};

} // namespace engine
