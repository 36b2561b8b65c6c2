/*
 * Measures what share of a screenshot region passes a colour test, and pins the GL driver in
 * memory.
 */
#include "PictureShare.h"

#include <dlfcn.h>
#include <link.h>

#include <string_view>

namespace fg::picture {
namespace {

int pinModule(dl_phdr_info* info, std::size_t, void*)
{
    const std::string_view name = info->dlpi_name ? info->dlpi_name : "";
    if (name.find("_dri.so") != std::string_view::npos || name.find("libgallium") != std::string_view::npos) {
        // RTLD_NOLOAD loads nothing new, so this only marks a module already in memory as not to
        // be unloaded; the driver must be loaded first.
        dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
    }
    // Zero keeps the iteration going to the next module.
    return 0;
}

} // namespace

double share(const TextureImage& image, double x0, double x1, double y0, double y1,
    const std::function<bool(const Pixel&)>& test)
{
    int hits = 0;
    int n = 0;
    // Bounds truncate and exclude the end: 0.25 to 0.5 of 720 rows covers 180 to 359.
    for (int y = static_cast<int>(y0 * image.height); y < static_cast<int>(y1 * image.height); ++y) {
        for (int x = static_cast<int>(x0 * image.width); x < static_cast<int>(x1 * image.width); ++x) {
            const Pixel p { image.at(x, y, 0) / 255.0f, image.at(x, y, 1) / 255.0f,
                image.at(x, y, 2) / 255.0f };
            hits += test(p) ? 1 : 0;
            ++n;
        }
    }
    return n > 0 ? static_cast<double>(hits) / n : 0.0;
}

void pinGlDriver()
{
    dl_iterate_phdr(pinModule, nullptr);
}

} // namespace fg::picture
