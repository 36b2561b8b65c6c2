#pragma once

#include "platform/gl/GlHeaders.h"
#include "platform/gl/TextureImage.h"

namespace fg {

/// A 2D texture in GPU memory: repeating, mipmapped, linearly filtered.
class GlTexture {
public:
    GlTexture() = default;
    ~GlTexture();
    GlTexture(const GlTexture&) = delete;
    GlTexture& operator=(const GlTexture&) = delete;

    /// Replaces the contents with `image` (needs a current GL context).
    void upload(const TextureImage& image);
    void bind(GLuint unit) const;
    GLuint id() const { return id_; }

private:
    GLuint id_ = 0;
};

} // namespace fg
