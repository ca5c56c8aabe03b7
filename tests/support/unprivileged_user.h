#pragma once

#include <filesystem>
#include <functional>
#include <string>

#ifndef _WIN32
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#endif

namespace tessera {

// Runs check as a user whom the system refuses what a file's or folder's
// permission bits refuse: in this process, unless it is root (as on CI),
// which passes every permission; then in a child process under the scratch
// user and group 65534 (nobody), to whom folder and everything in it is
// handed first. check returns what it found wrong, empty when nothing; so
// does this, or why the child could not run it.
inline std::string asUnprivilegedUser(const std::filesystem::path& folder, const std::function<std::string()>& check)
{
#ifdef _WIN32
    (void)folder;
    return check();
#else
    if (::geteuid() != 0) return check();
    int channel[2];
    if (::pipe(channel) != 0) return "no pipe: " + std::string(std::strerror(errno));
    const pid_t child = ::fork();
    if (child < 0) return "no child process: " + std::string(std::strerror(errno));
    if (child == 0) {
        ::close(channel[0]);
        constexpr uid_t kNobody = 65534;
        std::string found;
        std::error_code error;
        bool handedOver = ::lchown(folder.c_str(), kNobody, kNobody) == 0;
        for (auto entry = std::filesystem::recursive_directory_iterator(folder, error);
             handedOver && !error && entry != std::filesystem::recursive_directory_iterator(); entry.increment(error)) {
            handedOver = ::lchown(entry->path().c_str(), kNobody, kNobody) == 0;
        }
        if (!handedOver || error) {
            found = "cannot hand the folder over to user 65534";
        } else if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) {
            found = "cannot become user 65534: " + std::string(std::strerror(errno));
        } else {
            found = check();
        }
        std::size_t done = 0;
        while (done < found.size()) {
            const ssize_t written = ::write(channel[1], found.data() + done, found.size() - done);
            if (written <= 0) break;
            done += static_cast<std::size_t>(written);
        }
        ::_exit(0);
    }
    ::close(channel[1]);
    std::string found;
    char buffer[512];
    for (ssize_t got; (got = ::read(channel[0], buffer, sizeof buffer)) != 0;) {
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) break;
        found.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(channel[0]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) found += " (the child process ended abnormally)";
    return found;
#endif
}

} // namespace tessera
