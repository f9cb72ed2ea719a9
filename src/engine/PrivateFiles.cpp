/*
 * Writes files that only their owner can read and answers with a text that is empty on success.
 * Replace, Append and FolderLock::Take open through OpenRegular, which refuses links and anything
 * but a regular file; Replace and Append then send the text out with WriteAll. MakePrivate opens
 * for itself, as a missing file is no failure there. Take makes the folder first, then locks a
 * file in it. Failure texts come from errno, so they are built before the descriptor is closed.
 */
#include "engine/PrivateFiles.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

namespace engine {
namespace {

// Reads errno, so it has to run before another system call can change it.
std::string Failure(const std::string& what, const std::filesystem::path& path) {
    return what + " " + path.string() + ": " + std::strerror(errno);
}

// Opens path without following a link in its last part; only regular files are accepted, so a
// planted fifo or device cannot stall or divert the write.
int OpenRegular(const std::filesystem::path& path, int flags, std::string& error) {
    // The mode counts only for a file made by this call; an existing one keeps its own. O_NONBLOCK
    // lets the open of a fifo return at once, with a descriptor or an error, instead of waiting
    // for a peer.
    const int fd = ::open(path.c_str(), flags | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0600);
    if (fd < 0) {
        error = errno == ELOOP ? path.string() + " is a symbolic link; not written through it"
                               : Failure("cannot open", path);
        return -1;
    }
    struct stat st {};
    // Asked of the open descriptor, not the path, so the file checked is the one written even if
    // the name changes meanwhile.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        error = path.string() + " is not a regular file";
        ::close(fd);
        return -1;
    }
    return fd;
}

// On false, errno is still that of the failing write, for the caller's message, and part of the
// text may be out already. Empty text succeeds without a write.
bool WriteAll(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        // write may take fewer bytes than offered: when 4 of 10 are taken, the next turn offers
        // the other 6.
        text.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

} // namespace

std::string PrivateFiles::MakeFolder(const std::filesystem::path& dir) {
    std::vector<std::filesystem::path> missing;
    std::error_code ec;
    // Collects what is missing from the inside out: for a/b/c with only a present, missing holds
    // a/b/c, then a/b. The empty parent of a relative path ends the walk.
    for (std::filesystem::path p = dir; !p.empty() && !std::filesystem::exists(p, ec); p = p.parent_path()) {
        missing.push_back(p);
        // A root is its own parent, so the walk would not end there by itself.
        if (p == p.parent_path()) break;
    }
    // Outermost first, as mkdir makes one level at a time. EEXIST passes because another process
    // may have made the folder since the check.
    for (auto it = missing.rbegin(); it != missing.rend(); ++it)
        if (::mkdir(it->c_str(), 0700) != 0 && errno != EEXIST) return Failure("cannot create", *it);
    // Catches a plain file at dir: it exists, so the walk above found nothing to make.
    if (!std::filesystem::is_directory(dir, ec)) return dir.string() + " is not a folder";
    return {};
}

std::string PrivateFiles::Replace(const std::filesystem::path& file, std::string_view text) {
    const std::filesystem::path temporary = file.string() + ".tmp";
    // A leftover (or planted) temporary goes; unlink removes a link itself, never its target.
    if (::unlink(temporary.c_str()) != 0 && errno != ENOENT) return Failure("cannot remove", temporary);
    std::string error;
    // O_EXCL fails if the name has come back since the unlink, so the text only goes into a file
    // made here.
    const int fd = OpenRegular(temporary, O_WRONLY | O_CREAT | O_EXCL, error);
    if (fd < 0) return error;
    // Synced before the rename, so that a crash cannot leave the final name on contents that never
    // reached the disk.
    const bool written = WriteAll(fd, text) && ::fsync(fd) == 0;
    if (!written) error = Failure("cannot write", temporary);
    ::close(fd);
    // rename puts the new file in place of a link at file; the link's target is not touched.
    if (written && ::rename(temporary.c_str(), file.c_str()) != 0) error = Failure("cannot replace", file);
    if (!error.empty()) ::unlink(temporary.c_str());
    return error;
}

std::string PrivateFiles::Append(const std::filesystem::path& file, std::string_view text) {
    std::string error;
    const int fd = OpenRegular(file, O_WRONLY | O_CREAT | O_APPEND, error);
    if (fd < 0) return error;
    if (!WriteAll(fd, text)) error = Failure("cannot append to", file);
    ::close(fd);
    return error;
}

std::string PrivateFiles::MakePrivate(const std::filesystem::path& file) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return errno == ENOENT ? std::string() : Failure("cannot open", file);
    struct stat st {};
    std::string error;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
        error = file.string() + " is not a regular file";
    else if ((st.st_mode & 0777) != 0600 && ::fchmod(fd, 0600) != 0)
        error = Failure("cannot make private", file);
    ::close(fd);
    return error;
}

FolderLock::Result FolderLock::Take(const std::filesystem::path& dir, std::string& error) {
    if (error = PrivateFiles::MakeFolder(dir); !error.empty()) return Result::Failed;
    const std::filesystem::path file = dir / kFileName;
    const int fd = OpenRegular(file, O_RDWR | O_CREAT, error);
    if (fd < 0) return Result::Failed;
    // LOCK_NB fails at once instead of waiting. The lock belongs to this open of the file, so a
    // second Take in the same process also gets HeldElsewhere.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Kept in a variable because close below may change errno before the result is chosen.
        const bool held = errno == EWOULDBLOCK;
        error = held ? "another game holds " + file.string() : Failure("cannot lock", file);
        ::close(fd);
        return held ? Result::HeldElsewhere : Result::Failed;
    }
    // Left open on purpose: the lock lasts as long as the process.
    return Result::Taken;
}

} // namespace engine
