#pragma once

#include "platform/gl/TextureImage.h"

#include <glm/vec2.hpp>

#include <filesystem>
#include <string>

namespace fg {

/// Reads what was drawn and writes it to PNG files.
class Screenshot {
public:
    /// The window framebuffer's pixels (`size` in pixels), top row first. Call after drawing and
    /// before presenting.
    static TextureImage capture(glm::ivec2 size);
    /// Writes `image` as a PNG (RGB); returns an error message, empty on success.
    static std::string writePng(const TextureImage& image, const std::filesystem::path& file);
    /// A fresh file name in `folder`: flightgame-YYYYMMDD-HHMMSS.png (with a counter when taken).
    static std::filesystem::path nextFileName(const std::filesystem::path& folder);
};

} // namespace fg
