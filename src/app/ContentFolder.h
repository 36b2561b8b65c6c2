#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace fg {

/// Finds the content folder (scenes, prefabs) the game runs with. Never the current folder: a
/// relative `--content` is taken as the player wrote it, but nothing is looked for beside the
/// working directory on its own.
class ContentFolder {
public:
    /// A folder, or an empty path and a message saying why there is none.
    struct Result {
        std::filesystem::path path;
        std::string error;

        bool ok() const { return error.empty(); }
    };

    /// `option` (from `--content`) wins and must be a folder. Without it the first folder that
    /// exists among: `buildDefault` (the content/ folder of the source tree the build came from),
    /// `<exeDir>/content`, `<exeDir>/../share/flightgame/content`.
    static Result resolve(const std::string& option, const std::filesystem::path& buildDefault,
        const std::filesystem::path& exeDir);
    /// The same with this build's default and the running program's folder.
    static Result locate(const std::string& option);
    /// The folder of navigation meshes baked with the build or install (`--bake-navmesh`): the
    /// first that exists among `buildDefault` (the build tree's), `<exeDir>/navmesh`,
    /// `<exeDir>/../share/flightgame/navmesh`; empty when none does.
    static std::filesystem::path bakedNavMeshes(
        const std::filesystem::path& buildDefault, const std::filesystem::path& exeDir);
    /// The same with this build's folder and the running program's.
    static std::filesystem::path locateBakedNavMeshes();
    /// The folder of the running program (empty when the system does not tell).
    static std::filesystem::path executableDir();
};

} // namespace fg
