/*
 * Turns the drawn frame into a PNG on disk. `capture` reads the window's pixels back, flips them
 * and makes them opaque, `writePng` drops the alpha and writes the rest, and `nextFileName` finds
 * a name not yet in use. They share no state, and only `capture` needs the GL context to be
 * current.
 */
#include "platform/window/Screenshot.h"

#include "platform/gl/GlHeaders.h"

// The stb image writer is built into Debian's libstb, which the UI library already links.
#include <stb_image_write.h>

#include <algorithm>
#include <ctime>
#include <vector>

namespace fg {

TextureImage Screenshot::capture(glm::ivec2 size)
{
    TextureImage image(std::max(size.x, 1), std::max(size.y, 1));
    std::vector<std::uint8_t> rows(image.pixels.size());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // Rows come without padding, as the copy below counts exactly width * 4 bytes for each.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    // GL counts rows from the bottom.
    const std::size_t stride = static_cast<std::size_t>(image.width) * 4;
    for (int y = 0; y < image.height; ++y) {
        // In a picture 3 rows high, y 0 takes GL's row 2, y 1 row 1 and y 2 row 0.
        const std::size_t from = static_cast<std::size_t>(image.height - 1 - y) * stride;
        std::copy_n(rows.begin() + static_cast<std::ptrdiff_t>(from), stride,
            image.pixels.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(y) * stride));
    }
    for (std::size_t i = 3; i < image.pixels.size(); i += 4) {
        image.pixels[i] = 255; // the window is opaque whatever the blending left in alpha
    }
    return image;
}

std::string Screenshot::writePng(const TextureImage& image, const std::filesystem::path& file)
{
    if (image.width <= 0 || image.height <= 0) {
        return "no picture to write";
    }
    std::vector<std::uint8_t> rgb(
        static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 3);
    for (std::size_t i = 0, j = 0; j < rgb.size(); i += 4, j += 3) {
        rgb[j] = image.pixels[i];
        rgb[j + 1] = image.pixels[i + 1];
        rgb[j + 2] = image.pixels[i + 2];
    }
    std::error_code ec;
    if (file.has_parent_path()) {
        // The error code is not looked at: without the folder the write below fails and reports
        // it.
        std::filesystem::create_directories(file.parent_path(), ec);
    }
    if (stbi_write_png(file.string().c_str(), image.width, image.height, 3, rgb.data(), image.width * 3)
        == 0) {
        return "cannot write the screenshot " + file.string();
    }
    return {};
}

std::filesystem::path Screenshot::nextFileName(const std::filesystem::path& folder)
{
    const std::time_t now = std::time(nullptr);
    std::tm local {};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    std::filesystem::path file = folder / ("flightgame-" + std::string(stamp) + ".png");
    std::error_code ec;
    // The second picture within one second ends in -2. The name is only looked up, not reserved,
    // so write the file before asking again.
    for (int n = 2; std::filesystem::exists(file, ec); ++n) {
        file = folder / ("flightgame-" + std::string(stamp) + "-" + std::to_string(n) + ".png");
    }
    return file;
}

} // namespace fg
