#include "platform/scene/SceneManager.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/TextFile.h"
#include "platform/scene/SceneDocument.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/SceneParser.h"

#include <nlohmann/json.hpp>

#include <climits>
#include <cstdint>

namespace fg {

std::optional<std::string> SceneManager::loadCatalogue(const std::filesystem::path& file)
{
    std::string text;
    std::string error;
    if (!TextFile::read(file, limits_.maxCatalogueBytes, "the catalogue size limit", text, error)) {
        return file.string() + ": cannot read the scene catalogue: " + error;
    }
    nlohmann::json json;
    try {
        json = SceneParser::readJson(text, file.string());
    } catch (const SceneError& e) {
        return file.string() + ": a catalogue is {\"scenes\": [...]}; this one is " + e.message;
    }
    if (!json.is_object() || !json.contains("scenes") || !json["scenes"].is_array()) {
        return file.string() + ": a catalogue is {\"scenes\": [{\"index\": N, \"file\": \"...\"}, ...]}";
    }
    std::map<int, std::filesystem::path> entries;
    for (const auto& entry : json["scenes"]) {
        if (!entry.is_object() || !entry.contains("index") || !entry["index"].is_number_integer()
            || !entry.contains("file") || !entry["file"].is_string()) {
            return file.string() + ": each catalogue entry needs an integer \"index\" and a string \"file\"";
        }
        // Read wide: a narrowing get<int> would turn 4294967297 into 1.
        const nlohmann::json& number = entry["index"];
        if (number.is_number_unsigned() ? number.get<std::uint64_t>() > static_cast<std::uint64_t>(INT_MAX)
                                        : number.get<std::int64_t>() < 0) {
            return file.string() + ": build index " + number.dump() + " is outside 0 to "
                + std::to_string(INT_MAX);
        }
        const int index = static_cast<int>(number.get<std::int64_t>());
        if (entries.contains(index)) {
            return file.string() + ": build index " + std::to_string(index) + " is listed twice";
        }
        entries[index] = file.parent_path() / entry["file"].get<std::string>();
    }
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
    for (auto& old : superseded_) {
        old->failed_ = load->failed_;
        old->done_ = true;
    }
    superseded_.clear();
}

std::optional<SceneError> SceneManager::replaceWith(const std::filesystem::path& file, int buildIndex)
{
    SceneLoader loader(engine_, contentRoot_, limits_);
    SceneLoader::Result parsed = loader.parseFile(file);
    if (auto* error = std::get_if<SceneError>(&parsed)) {
        return *error;
    }
    const SceneDocument& document = *std::get<std::unique_ptr<SceneDocument>>(parsed);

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
