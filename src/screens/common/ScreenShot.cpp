/*
 * Takes a picture of the screen and stores a square part of it as a PNG. Start checks that the
 * world can do this and launches the Capture routine, which waits for the end of the frame and
 * fetches the picture. CropFor then chooses the square and EncodeBlock turns it into PNG bytes in
 * memory. The file is written only once those bytes are complete, so a failure before that leaves
 * the previous picture in place.
 */
#include "screens/common/ScreenShot.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

#include "core/CaptureServices.h"
#include "engine/Engine.h"
#include "engine/assets/Assets.h"
#include "engine/assets/ImageLibrary.h"
#include "engine/base/AtomicFile.h"
#include "engine/base/Log.h"
#include "engine/platform/Device.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Services.h"

using engine::Log;

namespace ScreenShot {

namespace {

// SDL surfaces must be released with SDL_FreeSurface and not delete; this lets a unique_ptr do so
// on every return path.
struct SurfaceFree {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFree>;

/// Side and offset above the middle for a screen `height` pixels high.
std::pair<int, int> SideFor(int height) {
    // The rows are tried from the tallest down and the first match wins. A height of exactly 2950
    // takes the second row, because the first needs more than that.
    if (height > 2950) return {1250, 300};
    if (height >= 2560) return {1150, 280};
    if (height >= 2160) return {950, 235};
    if (height >= 1920) return {900, 220};
    return {600, 150};
}

std::string Size(std::pair<int, int> size) { return std::to_string(size.first) + " x " + std::to_string(size.second); }

// The path is taken by value because the coroutine goes on after Start has returned and needs its
// own copy. The component is a plain pointer and must outlive the routine.
engine::Routine Capture(engine::Component* on, std::filesystem::path path) {
    co_await engine::EndOfFrame();
    engine::Engine* world = on->GetWorld();
    CaptureServices* capture = world ? world->Part<CaptureServices>() : nullptr;
    if (!capture) co_return;
    const std::shared_ptr<const engine::Picture> frame = capture->CaptureScreen();
    const auto [screenW, screenH] = capture->ScreenSize();
    const auto [displayW, displayH] = capture->DisplaySize();
    Log::Info("Screen Width = " + std::to_string(screenW));
    Log::Info("Screen height = " + std::to_string(screenH));
    Log::Info("Screen currentResolution Width = " + std::to_string(displayW));
    Log::Info("Screen currentResolution height = " + std::to_string(displayH));
    if (!frame || frame->Empty()) {
        Log::Warning("ScreenShot: the screen could not be captured; " + path.string() + " is left as it was");
        co_return;
    }
    // The screen's height chooses the size of the square, while the picture's own width and height
    // limit it; the two heights may differ.
    const std::string png = EncodeBlock(*frame, CropFor(frame->Width(), frame->Height(), screenH));
    if (png.empty()) {
        Log::Warning("ScreenShot: the picture of " + Size({frame->Width(), frame->Height()}) + " could not be encoded");
        co_return;
    }
    if (engine::WriteFileAtomic(path, png)) Log::Info("### ScreenShot Path = " + path.string());
}

} // namespace

// For a 1080 x 1920 picture on a 1920 high screen, side is 900 and offset 220. bottom is 220 + 510
// = 730, which gives x = 90 and y = 1920 - 730 - 900 = 290, that is 220 above the centred 510.
Block CropFor(int width, int height, int screenHeight) {
    if (width <= 0 || height <= 0) return {};
    auto [side, offset] = SideFor(screenHeight);
    // An 800 x 600 picture on a 600 high screen keeps side 600; the offset of 150 is then clamped
    // to 0, and the block is {100, 0, 600}.
    side = std::min({side, width, height});
    // The lower edge sits `offset` above where a centred block's would, counted from the picture's bottom.
    const int bottom = std::clamp(offset + (height - side) / 2, 0, height - side);
    return {(width - side) / 2, height - bottom - side, side};
}

std::string EncodeBlock(const engine::Picture& frame, const Block& block) {
    SDL_Surface* pixels = frame.Surface();
    // The block must lie wholly inside the frame; otherwise SDL would clip the copy and leave part
    // of the square unfilled.
    if (!pixels || block.side <= 0 || block.x < 0 || block.y < 0 || block.x + block.side > frame.Width() ||
        block.y + block.side > frame.Height())
        return {};
    SurfacePtr square(SDL_CreateRGBSurfaceWithFormat(0, block.side, block.side, 16, SDL_PIXELFORMAT_RGB565));
    if (!square) return {};
    SDL_Rect from{block.x, block.y, block.side, block.side};
    SDL_Surface* source = pixels;
    // With blending on, translucent pixels would be mixed with the new surface's black; without it
    // their colours are copied as they are.
    if (SDL_BlendMode mode{}; SDL_GetSurfaceBlendMode(source, &mode) == 0 && mode != SDL_BLENDMODE_NONE)
        SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
    if (SDL_BlitSurface(source, &from, square.get(), nullptr) != 0) return {};
    // A PNG of a 16-bit picture is at most its 24-bit pixels and a little framing.
    std::vector<char> buffer(static_cast<std::size_t>(block.side) * static_cast<std::size_t>(block.side) * 4 + 65536);
    // SDL takes the size as an int. The largest side in the table, 1250, needs 1250 * 1250 * 4 +
    // 65536 = 6,315,536 bytes, which fits.
    SDL_RWops* out = SDL_RWFromMem(buffer.data(), static_cast<int>(buffer.size()));
    if (!out) return {};
    const bool saved = engine::WritePng(square.get(), out, false);
    // The write position is the PNG's length, as the buffer is larger than the data. It has to be
    // read before SDL_RWclose frees the stream.
    const Sint64 length = SDL_RWtell(out);
    SDL_RWclose(out);
    if (!saved || length <= 0) return {};
    return {buffer.data(), static_cast<std::size_t>(length)};
}

std::filesystem::path PathIn(const std::filesystem::path& dataDirectory) { return dataDirectory / FILE_NAME; }

// True means only that the routine was started; a capture, encoding or write that fails later is
// not reported to the caller.
bool Start(engine::Component& on) {
    engine::Engine* world = on.GetWorld();
    const engine::Device* device = world ? world->GetServices().device : nullptr;
    if (!world || !world->Part<CaptureServices>() || !device || device->DataDirectory().empty()) {
        Log::Warning("ScreenShot: nothing here captures the screen or keeps files; no picture is taken");
        return false;
    }
    on.StartRoutine("ScreenShot", Capture(&on, PathIn(device->DataDirectory())));
    return true;
}

} // namespace ScreenShot
