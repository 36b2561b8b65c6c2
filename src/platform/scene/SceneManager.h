#pragma once

#include "platform/scene/SceneError.h"

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace fg {

class Engine;

/// An asynchronous scene load: done once the new scene has replaced the old one (or the load
/// failed, which `failed` tells; the running scene then stays).
class SceneLoad {
public:
    explicit SceneLoad(int buildIndex) : buildIndex_(buildIndex) {}
    bool isDone() const { return done_; }
    bool failed() const { return failed_; }
    int buildIndex() const { return buildIndex_; }

private:
    friend class SceneManager;
    int buildIndex_;
    bool done_ = false;
    bool failed_ = false;
};

/// The catalogue of build indices and the loading of scenes.
///
/// A load asked for while no frame is running (start-up, the scenario runner) happens at once.
/// A load asked for during a frame, immediate or asynchronous, happens at the next frame boundary
/// (the frame's second phase), so no callback ever sees the world change under it. Loading
/// replaces every object except those kept across loads and drops every pending delayed call.
class SceneManager {
public:
    explicit SceneManager(Engine& engine) : engine_(engine) {}

    /// The content folder that prefab paths fall back to.
    void setContentRoot(std::filesystem::path root) { contentRoot_ = std::move(root); }
    const std::filesystem::path& contentRoot() const { return contentRoot_; }

    /// Reads a catalogue file: {"scenes": [{"index": 0, "file": "Menu.json"}, ...]}, files relative
    /// to the catalogue's folder. Returns an error message, or nothing on success.
    std::optional<std::string> loadCatalogue(const std::filesystem::path& file);
    void mapIndex(int buildIndex, std::filesystem::path file) { catalogue_[buildIndex] = std::move(file); }
    std::optional<std::filesystem::path> sceneFile(int buildIndex) const;
    const std::map<int, std::filesystem::path>& catalogue() const { return catalogue_; }

    void loadScene(int buildIndex);
    std::shared_ptr<SceneLoad> loadSceneAsync(int buildIndex);
    /// Loads a file at once, outside any frame; `buildIndex` is what the running scene reports.
    std::optional<SceneError> loadFileNow(const std::filesystem::path& file, int buildIndex = -1);
    /// Loads a catalogue index at once, outside any frame.
    std::optional<SceneError> loadIndexNow(int buildIndex);

    /// Build index of the running scene; -1 before the first load or for a file outside the catalogue.
    int activeSceneIndex() const { return activeIndex_; }
    const std::string& activeSceneName() const { return activeName_; }
    /// The file the running scene came from; empty before the first load.
    const std::filesystem::path& activeSceneFile() const { return activeFile_; }
    bool loadPending() const { return pending_ != nullptr; }

    /// The frame's second phase: carries out the load asked for during the last frame.
    void finishPendingLoad();

private:
    std::optional<SceneError> replaceWith(const std::filesystem::path& file, int buildIndex);

    Engine& engine_;
    std::map<int, std::filesystem::path> catalogue_;
    std::filesystem::path contentRoot_;
    std::shared_ptr<SceneLoad> pending_;
    std::vector<std::shared_ptr<SceneLoad>> superseded_;
    int activeIndex_ = -1;
    std::string activeName_;
    std::filesystem::path activeFile_;
};

} // namespace fg
