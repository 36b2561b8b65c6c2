/*
 * Maps build indices to scene files and swaps the running scene for another. A loadScene during a
 * frame, or a loadSceneAsync at any time, parks a request in `pending_` that finishPendingLoad
 * carries out; the other loads go straight to replaceWith. That function parses the new file
 * before it touches anything, so a failed load leaves the running scene and the active index, name
 * and file as they were. The SceneLoad handed to the caller is shared, and its flags are set when
 * the load ends.
 */
#include "platform/scene/SceneManager.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneDocument.h"
#include "platform/scene/SceneLoader.h"

#include <nlohmann/json.hpp>

#include <fstream>

namespace fg {

std::optional<std::string> SceneManager::loadCatalogue(const std::filesystem::path& file)
{
    std::ifstream in(file);
    if (!in) {
        return file.string() + ": cannot read the scene catalogue";
    }
    // With exceptions switched off, malformed text gives a discarded value, which the next test
    // catches.
    nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
    if (json.is_discarded() || !json.is_object() || !json.contains("scenes") || !json["scenes"].is_array()) {
        return file.string() + ": a catalogue is {\"scenes\": [{\"index\": N, \"file\": \"...\"}, ...]}";
    }
    // Entries gather here first, so a bad one halfway through the file leaves the catalogue
    // unchanged.
    std::map<int, std::filesystem::path> entries;
    for (const auto& entry : json["scenes"]) {
        if (!entry.is_object() || !entry.contains("index") || !entry["index"].is_number_integer()
            || !entry.contains("file") || !entry["file"].is_string()) {
            return file.string() + ": each catalogue entry needs an integer \"index\" and a string \"file\"";
        }
        int index = entry["index"].get<int>();
        if (index < 0 || entries.contains(index)) {
            return file.string() + ": build index " + std::to_string(index) + " is negative or listed twice";
        }
        entries[index] = file.parent_path() / entry["file"].get<std::string>();
    }
    // Merges into what is there: a listed index takes the new path, and indices the file does not
    // list stay.
    for (auto& [index, path] : entries) {
        catalogue_[index] = std::move(path);
    }
    return std::nullopt;
}

std::optional<std::filesystem::path> SceneManager::sceneFile(int buildIndex) const
{
    auto it = catalogue_.find(buildIndex);
    if (it == catalogue_.end()) {
        return std::nullopt;
    }
    return it->second;
}

void SceneManager::loadScene(int buildIndex)
{
    if (!engine_.inFrame()) {
        if (auto error = loadIndexNow(buildIndex)) {
            Log::error(error->describe());
        }
        return;
    }
    loadSceneAsync(buildIndex);
}

std::shared_ptr<SceneLoad> SceneManager::loadSceneAsync(int buildIndex)
{
    auto load = std::make_shared<SceneLoad>(buildIndex);
    if (pending_) {
        superseded_.push_back(pending_); // the newest request wins; the others end with it
    }
    pending_ = load;
    return load;
}

std::optional<SceneError> SceneManager::loadIndexNow(int buildIndex)
{
    auto file = sceneFile(buildIndex);
    if (!file) {
        return SceneError { "", "", "", "no scene has build index " + std::to_string(buildIndex) };
    }
    return replaceWith(*file, buildIndex);
}

std::optional<SceneError> SceneManager::loadFileNow(const std::filesystem::path& file, int buildIndex)
{
    return replaceWith(file, buildIndex);
}

void SceneManager::finishPendingLoad()
{
    // The request is taken out before the load runs, so one made while the new scene wakes is
    // stored as a new request and not wiped afterwards.
    std::shared_ptr<SceneLoad> load = std::move(pending_);
    pending_.reset();
    if (!load) {
        return;
    }
    std::optional<SceneError> error = loadIndexNow(load->buildIndex_);
    if (error) {
        Log::error("scene load failed, the current scene stays: " + error->describe());
    }
    load->failed_ = error.has_value();
    load->done_ = true;
    // Requests for 1, 2 and then 3 load only scene 3, and all three report its outcome.
    for (auto& old : superseded_) {
        old->failed_ = load->failed_;
        old->done_ = true;
    }
    superseded_.clear();
}

std::optional<SceneError> SceneManager::replaceWith(const std::filesystem::path& file, int buildIndex)
{
    SceneLoader loader(engine_, contentRoot_);
    SceneLoader::Result parsed = loader.parseFile(file);
    if (auto* error = std::get_if<SceneError>(&parsed)) {
        return *error;
    }
    const SceneDocument& document = *std::get<std::unique_ptr<SceneDocument>>(parsed);

    // The old scene is given up from here on. The notice goes out while its objects still exist.
    engine_.notifySceneUnloading();
    engine_.world().clearScene();
    engine_.scheduler().clear();
    // Components of the new scene ask for their own build index as they wake.
    activeIndex_ = buildIndex;
    activeName_ = document.name();
    activeFile_ = file;
    loader.instantiate(document);
    engine_.notifySceneLoaded();
    return std::nullopt;
}

} // namespace fg
