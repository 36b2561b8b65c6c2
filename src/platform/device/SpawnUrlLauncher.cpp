/*
 * Starts one opener process per link and keeps its process id until poll finds that it has exited.
 */
#include "platform/device/SpawnUrlLauncher.h"

#include "platform/core/Log.h"

#include <cerrno>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace fg {

SpawnUrlLauncher::~SpawnUrlLauncher()
{
    // Collects only openers that have already finished; it doesn't wait for running ones.
    poll();
}

std::vector<std::string> SpawnUrlLauncher::commandFor(const std::string& url)
{
    return { kOpener, url };
}

bool SpawnUrlLauncher::launch(const std::string& url)
{
    std::vector<std::string> command = commandFor(url);
    std::vector<char*> argv;
    argv.reserve(command.size() + 1);
    // These pointers refer into command, which must stay alive and unchanged until the spawn
    // returns.
    for (std::string& word : command) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    pid_t pid = 0;
    // The error comes back as the result, not through errno.
    const int result = posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ);
    if (result != 0) {
        Log::warning(std::string("Could not start ") + kOpener + " to open a link: " + std::strerror(result));
        return false;
    }
    children_.push_back(pid);
    return true;
}

void SpawnUrlLauncher::poll()
{
    // Walking backwards makes swap-and-pop removal work: the entry moved into the gap has already
    // been checked.
    for (std::size_t i = children_.size(); i-- > 0;) {
        int status = 0;
        const pid_t done = waitpid(children_[i], &status, WNOHANG);
        if (done == children_[i] || (done < 0 && errno == ECHILD)) {
            children_[i] = children_.back();
            children_.pop_back();
        }
    }
}

} // namespace fg
