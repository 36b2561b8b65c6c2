/*
 * Picks the content and baked navmesh folders by testing candidate paths in order and taking the
 * first that is a directory. The two locating functions pass in the compile-time default and the
 * running program's folder; the two they call take both as arguments, so they can be run on other
 * paths. A failed content search gives a message, a failed navmesh search just an empty path.
 */
#include "app/ContentFolder.h"

#ifndef FG_CONTENT_DIR
#define FG_CONTENT_DIR ""
#endif
#ifndef FG_BAKED_NAVMESH_DIR
#define FG_BAKED_NAVMESH_DIR ""
#endif

namespace fg {
namespace {

bool isFolder(const std::filesystem::path& p)
{
    // With an error_code a failed lookup gives false instead of throwing, so the search goes on to
    // the next candidate.
    std::error_code ec;
    return !p.empty() && std::filesystem::is_directory(p, ec);
}

} // namespace

ContentFolder::Result ContentFolder::resolve(
    const std::string& option, const std::filesystem::path& buildDefault, const std::filesystem::path& exeDir)
{
    if (!option.empty()) {
        // A wrong option ends the search here; the defaults are not tried in its place.
        if (!isFolder(option)) {
            return { {}, "--content: '" + option + "' is not a folder" };
        }
        return { option, {} };
    }
    std::vector<std::filesystem::path> candidates;
    if (!buildDefault.empty()) {
        candidates.push_back(buildDefault);
    }
    if (!exeDir.empty()) {
        candidates.push_back(exeDir / "content");
        candidates.push_back(exeDir / ".." / "share" / "flightgame" / "content");
    }
    std::string tried;
    for (const auto& candidate : candidates) {
        if (isFolder(candidate)) {
            // The ".." is folded as text, without following links:
            // /opt/bin/../share/flightgame/content becomes /opt/share/flightgame/content.
            return { candidate.lexically_normal(), {} };
        }
        tried += (tried.empty() ? "" : ", ") + candidate.string();
    }
    return { {},
        "no content folder found (looked in: " + (tried.empty() ? std::string("nothing") : tried)
            + "); pass --content DIR" };
}

ContentFolder::Result ContentFolder::locate(const std::string& option)
{
    return resolve(option, FG_CONTENT_DIR, executableDir());
}

std::filesystem::path ContentFolder::bakedNavMeshes(
    const std::filesystem::path& buildDefault, const std::filesystem::path& exeDir)
{
    std::vector<std::filesystem::path> candidates { buildDefault };
    if (!exeDir.empty()) {
        candidates.push_back(exeDir / "navmesh");
        candidates.push_back(exeDir / ".." / "share" / "flightgame" / "navmesh");
    }
    for (const auto& candidate : candidates) {
        if (isFolder(candidate)) {
            return candidate.lexically_normal();
        }
    }
    return {};
}

std::filesystem::path ContentFolder::locateBakedNavMeshes()
{
    return bakedNavMeshes(FG_BAKED_NAVMESH_DIR, executableDir());
}

std::filesystem::path ContentFolder::executableDir()
{
    std::error_code ec;
    // Linux keeps the program's path in this link. If it can't be read, both searches skip the
    // candidates beside the program.
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) {
        return {};
    }
    return exe.parent_path();
}

} // namespace fg
