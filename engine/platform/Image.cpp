#include "engine/platform/Image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <mutex>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace engine {
namespace {

#ifdef __GLIBC__
constexpr int kOwnMappingFrom = 1 << 20;
#endif

void initImageLibrary() {
    static std::once_flag once;
    std::call_once(once, [] {
        IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
#ifdef __GLIBC__
        // Pixel buffers are megabytes each and come and go with screens. glibc raises its
        // mapping threshold after the first large block is freed, so later ones land in the
        // heap, which keeps freed space in its middle: the process never shrinks. A fixed
        // threshold keeps every such buffer in a mapping of its own, given back when freed.
        mallopt(M_MMAP_THRESHOLD, kOwnMappingFrom);
#endif
    });
}

}  // namespace

SDL_Surface* Image::loadSurface(const std::string& name) {
    initImageLibrary();
    std::string data;
    if (!FileUtils::getInstance()->getFileData(name, data) || data.empty()) {
        log("Image: cannot read %s", name.c_str());
        return nullptr;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(data.data(), static_cast<int>(data.size()));
    SDL_Surface* loaded = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!loaded) {
        log("Image: cannot decode %s: %s", name.c_str(), IMG_GetError());
        return nullptr;
    }
    if (loaded->w > kMaxSide || loaded->h > kMaxSide) {
        log("Image: %s is too large (%dx%d)", name.c_str(), loaded->w, loaded->h);
        SDL_FreeSurface(loaded);
        return nullptr;
    }
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!converted) log("Image: cannot convert %s: %s", name.c_str(), SDL_GetError());
    return converted;
}

SDL_Surface* Image::createSurface(int width, int height) {
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return nullptr;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        log("Image: cannot create a %dx%d surface: %s", width, height, SDL_GetError());
        return nullptr;
    }
    SDL_FillRect(surface, nullptr, 0);
    return surface;
}

bool Image::savePNG(SDL_Surface* surface, const std::string& fullPath) {
    initImageLibrary();
    if (!surface) return false;
    if (IMG_SavePNG(surface, fullPath.c_str()) != 0) {
        log("Image: cannot write %s: %s", fullPath.c_str(), IMG_GetError());
        return false;
    }
    return true;
}

}  // namespace engine
