#include "engine/platform/Window.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <system_error>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/assets/ImageLibrary.h"
#include "engine/base/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/Node.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/WidgetDrawTree.h"

namespace engine {
namespace {

constexpr int DESIGN_W = static_cast<int>(Canvas::DESIGN_WIDTH);
constexpr int DESIGN_H = static_cast<int>(Canvas::DESIGN_HEIGHT);

Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// The usable area of every display, the first display first.
std::vector<WindowFrame> UsableDisplays() {
    std::vector<WindowFrame> displays;
    const int count = SDL_GetNumVideoDisplays();
    for (int i = 0; i < count; ++i) {
        SDL_Rect r{};
        if (SDL_GetDisplayUsableBounds(i, &r) == 0 && r.w > 0 && r.h > 0) displays.push_back({r.x, r.y, r.w, r.h});
    }
    return displays;
}

std::int64_t Overlap(std::int64_t a, std::int64_t aLength, std::int64_t b, std::int64_t bLength) {
    return std::max<std::int64_t>(0, std::min(a + aLength, b + bLength) - std::max(a, b));
}

} // namespace

Window::Window(WindowOptions options) : _options(std::move(options)) {}

Window::~Window() {
    if (Input* input = _input) {
        input->ResetScreenMapping();
        input->SetFullscreenToggle(nullptr);
    }
    // Textures go before the renderers that made them.
    _windowDraw.reset();
    _offscreenDraw.reset();
    if (_renderer) SDL_DestroyRenderer(_renderer);
    if (_window) SDL_DestroyWindow(_window);
    if (_offscreenRenderer) SDL_DestroyRenderer(_offscreenRenderer);
    if (_offscreen) SDL_FreeSurface(_offscreen);
}

bool Window::Open() {
    if (_options.headless || _window) return true;
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error(std::string("the video system could not start: ") + SDL_GetError());
        return false;
    }
    int x = SDL_WINDOWPOS_CENTERED;
    int y = SDL_WINDOWPOS_CENTERED;
    int width = 0;
    int height = 0;
    if (_options.frame) {
        const WindowFrame fitted = FitToDisplays(*_options.frame, UsableDisplays());
        x = fitted.x;
        y = fitted.y;
        width = fitted.width;
        height = fitted.height;
    } else {
        SDL_Rect usable{0, 0, DESIGN_W, DESIGN_H};
        if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = {0, 0, DESIGN_W, DESIGN_H};
        height = std::max(200, static_cast<int>(std::lround(static_cast<float>(usable.h) * _options.heightFraction)));
        width =
            static_cast<int>(std::lround(static_cast<float>(height) * Canvas::DESIGN_WIDTH / Canvas::DESIGN_HEIGHT));
    }
    _window =
        SDL_CreateWindow(_options.title.c_str(), x, y, width, height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!_window) {
        Log::Error(std::string("the window could not be opened: ") + SDL_GetError());
        return false;
    }
    // The software renderer's frame goes to the window as it is; left to itself SDL would show it through an
    // OpenGL texture, loading a software GL (some 90 MB) to copy what is already drawn. An environment
    // setting still wins.
    const auto plainFramebuffer = [] {
        SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    };
    const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    if (driver && SDL_strcasecmp(driver, "software") == 0) plainFramebuffer();
    _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!_renderer) {
        Log::Warning(std::string("no accelerated renderer (") + SDL_GetError() + "); drawing in software");
        plainFramebuffer();
        _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!_renderer) {
        Log::Error(std::string("the window has no renderer: ") + SDL_GetError());
        SDL_DestroyWindow(_window);
        _window = nullptr;
        return false;
    }
    // Textures in the layout of the window's pixels blend into them without reordering bytes.
    SDL_RendererInfo info{};
    _keepsFrame = SDL_GetRendererInfo(_renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    const Uint32 windowFormat = SDL_GetWindowPixelFormat(_window);
    const bool bgr = windowFormat == SDL_PIXELFORMAT_BGR888 || windowFormat == SDL_PIXELFORMAT_ABGR8888;
    Uint32 textureFormat = bgr ? SDL_PIXELFORMAT_ABGR8888 : SDL_PIXELFORMAT_ARGB8888;
    // A GPU samples any layout at the same cost: there textures keep the pictures' own RGBA bytes, so an
    // upload is a plain copy (a software GL would reorder every byte of it on the game thread).
    if (!_keepsFrame) {
        for (Uint32 i = 0; i < info.num_texture_formats; ++i) {
            if (info.texture_formats[i] == SDL_PIXELFORMAT_RGBA32) textureFormat = SDL_PIXELFORMAT_RGBA32;
        }
    }
    _windowDraw = std::make_unique<Renderer>(_renderer, WidgetDrawTree::Shared(), textureFormat);
    return true;
}

void Window::SetScene(Node* root) { _scene = root ? root->Ref() : WeakRef<Node>(); }

void Window::Draw(SDL_Renderer* target, Renderer& draw, const CanvasPlacement& placement, bool partial) {
    bool full = true;
    std::vector<SDL_Rect> areas;
    if (partial) areas = draw.DirtyRects(full);
    SDL_SetRenderDrawBlendMode(target, SDL_BLENDMODE_NONE);
    const SDL_Rect canvas = placement.PixelRect();
    // In software a clear writes every pixel as a draw does: where the first draw covers the canvas opaquely,
    // only the letterbox bars around it are cleared.
    const bool covered = (target == _offscreenRenderer || _keepsFrame) && draw.CoversCanvas();
    if (full) {
        SDL_RenderSetClipRect(target, nullptr);
        SDL_SetRenderDrawColor(target, 0, 0, 0, 255);
        int w = 0, h = 0;
        if (covered && SDL_GetRendererOutputSize(target, &w, &h) == 0) {
            const int right = canvas.x + canvas.w, bottom = canvas.y + canvas.h;
            const SDL_Rect bars[] = {{0, 0, w, canvas.y},
                                     {0, bottom, w, h - bottom},
                                     {0, canvas.y, canvas.x, canvas.h},
                                     {right, canvas.y, w - right, canvas.h}};
            for (const SDL_Rect& bar : bars) {
                if (bar.w > 0 && bar.h > 0) SDL_RenderFillRect(target, &bar);
            }
        } else {
            SDL_RenderClear(target);
            if (_clear != Color::Black()) {
                SDL_SetRenderDrawColor(target, Byte(_clear.r), Byte(_clear.g), Byte(_clear.b), Byte(_clear.a));
                SDL_RenderFillRect(target, &canvas);
            }
        }
        SDL_SetRenderDrawBlendMode(target, SDL_BLENDMODE_BLEND);
        draw.Submit();
        return;
    }
    // Only the areas that changed are cleared and drawn again; the rest of the target keeps the last frame.
    SDL_SetRenderDrawColor(target, Byte(_clear.r), Byte(_clear.g), Byte(_clear.b), Byte(_clear.a));
    for (const SDL_Rect& area : areas) {
        SDL_Rect inside{};
        if (!covered && SDL_IntersectRect(&area, &canvas, &inside)) SDL_RenderFillRect(target, &inside);
    }
    SDL_SetRenderDrawBlendMode(target, SDL_BLENDMODE_BLEND);
    draw.Submit(areas);
}

bool Window::Present() {
    if (!_renderer || !_windowDraw) return false;
    const CanvasPlacement placement = Placement();
    _windowDraw->Render(_scene.Get(), placement, _overlay);
    if (!_invalid && !_windowDraw->Changed()) {
        ++_skipped;
        return false;
    }
    // Only the software renderer keeps the last frame in its target; a GL back buffer is undefined after a
    // present. The software renderer draws into the window's surface, which our own blending can then write
    // (it is made anew when the window is resized).
    if (_keepsFrame) _windowDraw->SetTargetSurface(SDL_GetWindowSurface(_window));
    Draw(_renderer, *_windowDraw, placement, !_invalid && _keepsFrame);
    _invalid = false;
    SDL_RenderPresent(_renderer);
    return true;
}

std::pair<int, int> Window::OutputSize() const {
    int w = DESIGN_W, h = DESIGN_H;
    if (_renderer && SDL_GetRendererOutputSize(_renderer, &w, &h) != 0) return {DESIGN_W, DESIGN_H};
    return {w, h};
}

// Full screen is a borderless window over the whole display, sized and placed by us: SDL's own desktop full
// screen leaves the resizing to the window manager, and without one the window kept its size with the
// full-screen picture cut into it, and SDL then ignored the size that was to bring it back.
void Window::ToggleFullscreen() {
    if (!_window) return;
    if (_windowed) {
        const WindowFrame back = *_windowed;
        _windowed.reset();
        SDL_SetWindowBordered(_window, SDL_TRUE);
        SDL_SetWindowSize(_window, back.width, back.height);
        SDL_SetWindowPosition(_window, back.x, back.y);
        Invalidate();
        return;
    }
    const int display = SDL_GetWindowDisplayIndex(_window);
    SDL_Rect bounds{};
    if (display < 0 || SDL_GetDisplayBounds(display, &bounds) != 0) {
        Log::Warning(std::string("fullscreen could not be toggled: ") + SDL_GetError());
        return;
    }
    if ((SDL_GetWindowFlags(_window) & SDL_WINDOW_MAXIMIZED) != 0) SDL_RestoreWindow(_window);
    WindowFrame frame;
    SDL_GetWindowPosition(_window, &frame.x, &frame.y);
    SDL_GetWindowSize(_window, &frame.width, &frame.height);
    _windowed = frame;
    SDL_SetWindowBordered(_window, SDL_FALSE);
    SDL_SetWindowPosition(_window, bounds.x, bounds.y);
    SDL_SetWindowSize(_window, bounds.w, bounds.h);
    Invalidate();
}

bool Window::IsFullscreen() const { return _window && _windowed.has_value(); }

std::optional<WindowFrame> Window::Frame() const {
    if (!_window) return std::nullopt;
    if (_windowed) return _windowed; // the place full screen goes back to
    const Uint32 flags = SDL_GetWindowFlags(_window);
    if ((flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MINIMIZED | SDL_WINDOW_MAXIMIZED)) != 0) return std::nullopt;
    WindowFrame frame;
    SDL_GetWindowPosition(_window, &frame.x, &frame.y);
    SDL_GetWindowSize(_window, &frame.width, &frame.height);
    return frame;
}

WindowFrame Window::FitToDisplays(const WindowFrame& wanted, const std::vector<WindowFrame>& displays) {
    if (displays.empty()) {
        return {wanted.x, wanted.y, std::max(wanted.width, MIN_SIZE), std::max(wanted.height, MIN_SIZE)};
    }
    // In 64 bits: a corner near the end of int plus a width must not overflow.
    const std::int64_t wantedW = std::max(wanted.width, MIN_SIZE);
    const std::int64_t wantedH = std::max(wanted.height, MIN_SIZE);
    std::size_t best = 0;
    std::int64_t bestArea = 0;
    for (std::size_t i = 0; i < displays.size(); ++i) {
        const WindowFrame& d = displays[i];
        const std::int64_t area = Overlap(wanted.x, wantedW, d.x, d.width) * Overlap(wanted.y, wantedH, d.y, d.height);
        if (area > bestArea) {
            best = i;
            bestArea = area;
        }
    }
    const WindowFrame& d = displays[best];
    WindowFrame fitted;
    fitted.width = static_cast<int>(std::min<std::int64_t>(wantedW, d.width));
    fitted.height = static_cast<int>(std::min<std::int64_t>(wantedH, d.height));
    if (bestArea == 0) {
        // Nowhere to be seen (a display that is gone): centred on the first.
        fitted.x = d.x + (d.width - fitted.width) / 2;
        fitted.y = d.y + (d.height - fitted.height) / 2;
    } else {
        fitted.x =
            static_cast<int>(std::clamp<std::int64_t>(wanted.x, d.x, std::int64_t{d.x} + d.width - fitted.width));
        fitted.y =
            static_cast<int>(std::clamp<std::int64_t>(wanted.y, d.y, std::int64_t{d.y} + d.height - fitted.height));
    }
    return fitted;
}

bool Window::SetIcon(const Picture& picture) {
    if (!_window || picture.Empty()) return false;
    SDL_SetWindowIcon(_window, picture.Surface());
    _hasIcon = true;
    return true;
}

float Window::PixelsPerPoint() const {
    if (!_window || !_renderer) return 1;
    int points = 0, pixels = 0, h = 0;
    SDL_GetWindowSize(_window, &points, &h);
    if (SDL_GetRendererOutputSize(_renderer, &pixels, &h) != 0 || points <= 0) return 1;
    return static_cast<float>(pixels) / static_cast<float>(points);
}

CanvasPlacement Window::Placement() const {
    if (!_renderer) return CanvasPlacement::Fit(DESIGN_W, DESIGN_H);
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(_renderer, &w, &h) != 0) return CanvasPlacement::Fit(DESIGN_W, DESIGN_H);
    return CanvasPlacement::Fit(w, h);
}

Vec2 Window::WindowToCanvas(float x, float y) const {
    const float ratio = PixelsPerPoint();
    return Placement().ToCanvas({x * ratio, y * ratio});
}

Vec2 Window::CanvasToWindow(Vec2 canvas) const {
    const float ratio = PixelsPerPoint();
    return Placement().ToPixels(canvas) / ratio;
}

Vec2 Window::WindowSize() const {
    if (!_window) return {Canvas::DESIGN_WIDTH, Canvas::DESIGN_HEIGHT};
    int w = 0, h = 0;
    SDL_GetWindowSize(_window, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

void Window::ConnectInput(Input& input) {
    ScreenMapping mapping;
    mapping.windowToCanvas = [this](Vec2 p) { return WindowToCanvas(p.x, p.y); };
    mapping.canvasToWindow = [this](Vec2 c) { return CanvasToWindow(c); };
    mapping.windowSize = [this] { return WindowSize(); };
    input.SetScreenMapping(std::move(mapping));
    input.SetFullscreenToggle([this] { ToggleFullscreen(); });
    _input = &input;
}

bool Window::MakeOffscreen() {
    if (_offscreen) return true;
    _offscreen = SDL_CreateRGBSurfaceWithFormat(0, DESIGN_W, DESIGN_H, 32, SDL_PIXELFORMAT_RGBA32);
    if (_offscreen) _offscreenRenderer = SDL_CreateSoftwareRenderer(_offscreen);
    if (!_offscreenRenderer) {
        Log::Error(std::string("the offscreen frame could not be made: ") + SDL_GetError());
        if (_offscreen) SDL_FreeSurface(_offscreen);
        _offscreen = nullptr;
        return false;
    }
    _offscreenDraw = std::make_unique<Renderer>(_offscreenRenderer, WidgetDrawTree::Shared(), SDL_PIXELFORMAT_ABGR8888);
    _offscreenDraw->SetTargetSurface(_offscreen);
    return true;
}

const SDL_Surface* Window::RenderToSurface() {
    if (!MakeOffscreen()) return nullptr;
    const CanvasPlacement placement = CanvasPlacement::Fit(DESIGN_W, DESIGN_H);
    _offscreenDraw->Render(_scene.Get(), placement);
    Draw(_offscreenRenderer, *_offscreenDraw, placement, false);
    SDL_RenderFlush(_offscreenRenderer);
    _offscreenInvalid = true; // drawn without the overlay
    return _offscreen;
}

bool Window::DrawOffscreenIfChanged() {
    if (!MakeOffscreen()) return false;
    const CanvasPlacement placement = CanvasPlacement::Fit(DESIGN_W, DESIGN_H);
    _offscreenDraw->Render(_scene.Get(), placement, _overlay);
    if (!_offscreenInvalid && !_offscreenDraw->Changed()) {
        ++_skipped;
        return false;
    }
    Draw(_offscreenRenderer, *_offscreenDraw, placement, !_offscreenInvalid);
    _offscreenInvalid = false;
    SDL_RenderFlush(_offscreenRenderer);
    return true;
}

void Window::ReleaseOffscreen() {
    // With a window the offscreen frame serves only captures: its textures would double what the window holds.
    if (!_options.headless && _offscreenDraw) _offscreenDraw->Release();
}

std::shared_ptr<const Picture> Window::Capture() {
    const SDL_Surface* frame = RenderToSurface();
    if (!frame) return std::make_shared<const Picture>();
    Picture::SurfacePtr copy(SDL_DuplicateSurface(const_cast<SDL_Surface*>(frame)));
    ReleaseOffscreen();
    return std::make_shared<const Picture>(std::move(copy));
}

bool Window::Screenshot(const std::filesystem::path& path) {
    const SDL_Surface* frame = RenderToSurface();
    if (!frame) return false;
    std::error_code ec;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    const bool saved = WritePng(const_cast<SDL_Surface*>(frame), path);
    ReleaseOffscreen();
    if (!saved) {
        Log::Error("screenshot " + path.string() + " could not be written: " + SDL_GetError());
        return false;
    }
    return true;
}

} // namespace engine
