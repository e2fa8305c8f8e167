#include "app/window.h"

#include <SDL2/SDL.h>

#include <vector>

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/render/render_texture.h"
#include "engine/ui/canvas_renderer.h"

namespace app {

namespace {

// The shift of each channel in a 32-bit pixel, from SDL's masks; a format
// without alpha keeps it in its unused byte.
bool FormatOf(const SDL_PixelFormat& f, engine::PixelFormat& out) {
    if (f.BytesPerPixel != 4) return false;
    out.r = f.Rshift, out.g = f.Gshift, out.b = f.Bshift;
    uint32_t used = f.Rmask | f.Gmask | f.Bmask;
    out.a = f.Amask ? f.Ashift : static_cast<uint8_t>((~used & 0xFF000000u) ? 24 : 0);
    return true;
}

engine::KeyCode KeyOf(SDL_Keycode key) {
    using engine::KeyCode;
    if (key >= SDLK_SPACE && key <= SDLK_z)
        return static_cast<KeyCode>(key);  // printable: the same
    switch (key) {
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_RETURN:
            return KeyCode::Return;
        case SDLK_ESCAPE:
            return KeyCode::Escape;
        case SDLK_DELETE:
            return KeyCode::Delete;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        default:
            break;
    }
    if (key >= SDLK_F1 && key <= SDLK_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
    return KeyCode::None;
}

bool ButtonOf(uint8_t sdlButton, engine::PointerButton& out) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            out = engine::PointerButton::Left;
            return true;
        case SDL_BUTTON_RIGHT:
            out = engine::PointerButton::Right;
            return true;
        case SDL_BUTTON_MIDDLE:
            out = engine::PointerButton::Middle;
            return true;
        default:
            return false;
    }
}

}  // namespace

struct Window::Impl {
    SDL_Window* window = nullptr;
    int width = 0, height = 0;
    bool paused = false;  // focus lost or minimised since TakePause
    // What is drawn into: the window surface's own pixels, or (for a window
    // whose pixels are not 32-bit) a picture of ours that SDL converts.
    void* drawnPixels = nullptr;
    std::unique_ptr<engine::RenderTexture> target;
    std::vector<uint32_t> converted;
    SDL_Surface* convertedSurface = nullptr;

    // Points the target at the window's surface, anew after the surface changed.
    bool Aim() {
        SDL_Surface* surface = SDL_GetWindowSurface(window);
        if (!surface) return false;
        if (target && surface->pixels == drawnPixels) return true;
        engine::PixelFormat format;
        int w = surface->w, h = surface->h;
        if (FormatOf(*surface->format, format)) {
            // The surface's rows run from the top: row 0 of ours is its last.
            auto* top = static_cast<uint8_t*>(surface->pixels);
            target = std::make_unique<engine::RenderTexture>(
                engine::PixelSurface{top + static_cast<std::ptrdiff_t>(h - 1) * surface->pitch,
                                     -static_cast<std::ptrdiff_t>(surface->pitch), w, h, format});
        } else {
            engine::Log::Warning("The window's pixels are not 32-bit; pictures are converted");
            converted.assign(static_cast<std::size_t>(w) * h, 0);
            if (convertedSurface) SDL_FreeSurface(convertedSurface);
            convertedSurface = SDL_CreateRGBSurfaceWithFormatFrom(converted.data(), w, h, 32, w * 4,
                                                                  SDL_PIXELFORMAT_ABGR8888);
            auto* top = reinterpret_cast<uint8_t*>(converted.data());
            target = std::make_unique<engine::RenderTexture>(engine::PixelSurface{
                top + static_cast<std::ptrdiff_t>(h - 1) * w * 4,
                -static_cast<std::ptrdiff_t>(w) * 4, w, h, engine::PixelFormat::Rgba()});
        }
        drawnPixels = surface->pixels;
        width = w, height = h;
        return true;
    }
};

std::unique_ptr<Window> Window::Open(int width, int height) {
    // The picture is made on the CPU: the display's own framebuffer takes it
    // as it is, where a GPU path (software OpenGL without a GPU) would copy
    // it again on every core.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        engine::Log::Warning("No window: {}", SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<Window> w(new Window());
    w->impl_ = std::make_unique<Impl>();
    Impl& i = *w->impl_;
    i.window = SDL_CreateWindow("storystage", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                height, 0);
    if (!i.window || !i.Aim()) {
        engine::Log::Warning("No window: {}", SDL_GetError());
        return nullptr;
    }
    return w;
}

Window::~Window() {
    if (!impl_) return;
    if (impl_->convertedSurface) SDL_FreeSurface(impl_->convertedSurface);
    if (impl_->window) SDL_DestroyWindow(impl_->window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Window::Poll(engine::Input& input) {
    SDL_Event e;
    bool open = true;
    int height = impl_->height;
    // Window pixels count rows from the top; the screen's from the bottom.
    auto toScreen = [height](int x, int y) {
        return glm::vec2(static_cast<float>(x), static_cast<float>(height - 1 - y));
    };
    engine::PointerButton button;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                open = false;
                break;
            case SDL_MOUSEMOTION:
                input.MovePointer(toScreen(e.motion.x, e.motion.y));
                break;
            case SDL_MOUSEBUTTONDOWN:
                input.MovePointer(toScreen(e.button.x, e.button.y));
                if (ButtonOf(e.button.button, button)) input.PressButton(button);
                break;
            case SDL_MOUSEBUTTONUP:
                input.MovePointer(toScreen(e.button.x, e.button.y));
                if (ButtonOf(e.button.button, button)) input.ReleaseButton(button);
                break;
            case SDL_MOUSEWHEEL:
                input.Scroll({static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y)});
                break;
            case SDL_KEYDOWN:
                if (!e.key.repeat) input.PressKey(KeyOf(e.key.keysym.sym));
                break;
            case SDL_KEYUP:
                input.ReleaseKey(KeyOf(e.key.keysym.sym));
                break;
            case SDL_WINDOWEVENT:  // the app goes to the background
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
                    e.window.event == SDL_WINDOWEVENT_MINIMIZED)
                    impl_->paused = true;
                break;
            default:
                break;
        }
    }
    return open;
}

bool Window::TakePause() {
    const bool paused = impl_->paused;
    impl_->paused = false;
    return paused;
}

void Window::Present() {
    Impl& i = *impl_;
    if (!i.Aim()) return;
    SDL_Surface* surface = SDL_GetWindowSurface(i.window);
    bool locked = SDL_MUSTLOCK(surface);
    if (locked) SDL_LockSurface(surface);
    engine::CanvasRenderer::RenderScreen(*i.target);
    if (locked) SDL_UnlockSurface(surface);
    if (i.convertedSurface) SDL_BlitSurface(i.convertedSurface, nullptr, surface, nullptr);
    SDL_UpdateWindowSurface(i.window);
}

}  // namespace app
