#include "platform/gl/GlTexture.h"

namespace fg {

GlTexture::~GlTexture()
{
    if (id_ != 0) {
        glDeleteTextures(1, &id_);
    }
}

void GlTexture::upload(const TextureImage& image)
{
    if (id_ == 0) {
        glGenTextures(1, &id_);
    }
    glBindTexture(GL_TEXTURE_2D, id_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
        image.pixels.data());
    // The smaller levels are made here rather than by glGenerateMipmap: a software renderer
    // builds a shader for that on first use, which costs the first frame more than this does.
    int level = 0;
    TextureImage smaller;
    for (const TextureImage* last = &image; last->width > 1 || last->height > 1;) {
        smaller = last->halved();
        ++level;
        glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, smaller.width, smaller.height, 0, GL_RGBA,
            GL_UNSIGNED_BYTE, smaller.pixels.data());
        last = &smaller;
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, level);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
}

void GlTexture::bind(GLuint unit) const
{
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, id_);
}

} // namespace fg
