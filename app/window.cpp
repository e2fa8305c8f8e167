/*
 * Joins an SDL window and its OpenGL context to the engine. The frame loop calls Poll, then
 * TakePause, then Present: Poll turns queued events into engine input and notes a loss of focus,
 * TakePause hands that note over once, and Present draws and swaps. Present also refreshes the
 * stored height that the next Poll uses to flip mouse rows. Open and the destructor mirror each
 * other, so a half-made window is cleaned up the same way as a full one.
 */
#include "app/window.h"

#include <SDL2/SDL.h>

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/render/gl/device.h"
#include "engine/render/render_target.h"
#include "engine/ui/canvas_renderer.h"

namespace app {

namespace {

// Printable keys from space to z share their codes with the engine and pass through by a cast.
// Delete lies just above that range and the other named keys outside it too, so they are mapped
// one by one. A key with no match gives None.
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
    // The function keys are consecutive in SDL, so the offset carries over: F5 is 4 after F1 on
    // both sides.
    if (key >= SDLK_F1 && key <= SDLK_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
    return KeyCode::None;
}

// For a button other than these three, out is left untouched and the result is false, so out may
// be read only after true.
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
    SDL_GLContext context = nullptr;
    int width = 0, height = 0;
    bool paused = false;  // focus lost or minimised since TakePause
};

std::unique_ptr<Window> Window::Open(int width, int height) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        engine::Log::Warning("No window: {}", SDL_GetError());
        // No Window exists yet, so its destructor does not shut down a video subsystem that failed
        // to start.
        return nullptr;
    }
    std::unique_ptr<Window> w(new Window());
    w->impl_ = std::make_unique<Impl>();
    Impl& i = *w->impl_;
    engine::gl::Device::PreferDriverThread();
    // These attributes apply to windows and contexts made afterwards, so they must be set before
    // SDL_CreateWindow. They ask for a 3.3 core context.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    i.window = SDL_CreateWindow("storystage", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                height, SDL_WINDOW_OPENGL);
    if (i.window) i.context = SDL_GL_CreateContext(i.window);
    if (!i.window || !i.context) {
        engine::Log::Warning("No window: {}", SDL_GetError());
        // Dropping w runs the destructor, which frees whichever of the two was made and shuts the
        // video subsystem down. The SDL error is logged first, before that cleanup can replace it.
        return nullptr;
    }
    SDL_GL_MakeCurrent(i.window, i.context);
    // The frame loop paces itself; waiting for the display as well would halve the rate.
    SDL_GL_SetSwapInterval(0);
    // The device takes up whichever context is current, so this must follow SDL_GL_MakeCurrent.
    engine::gl::Device::UseCurrentContext();
    SDL_GL_GetDrawableSize(i.window, &i.width, &i.height);
    return w;
}

Window::~Window() {
    if (!impl_) return;
    if (impl_->context) {
        // The engine's device lets go of the context while it still exists; the context is then
        // deleted before the window it was made for.
        engine::gl::Device::ForgetContext();
        SDL_GL_DeleteContext(impl_->context);
    }
    if (impl_->window) SDL_DestroyWindow(impl_->window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Window::Poll(engine::Input& input) {
    SDL_Event e;
    bool open = true;
    int height = impl_->height;
    // Window pixels count rows from the top; the screen's from the bottom.
    auto toScreen = [height](int x, int y) {
        // With a height of 768, row 0 at the top becomes 767 and row 767 becomes 0.
        return glm::vec2(static_cast<float>(x), static_cast<float>(height - 1 - y));
    };
    engine::PointerButton button;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                // The loop still empties the queue after a quit; the caller learns of it from the
                // result.
                open = false;
                break;
            case SDL_MOUSEMOTION:
                input.MovePointer(toScreen(e.motion.x, e.motion.y));
                break;
            case SDL_MOUSEBUTTONDOWN:
                // The pointer moves first, so the press counts at the place of the click even if
                // no motion event came before it.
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
                // A held key sends repeated key-down events; only the first counts as a press.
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
    // Reading clears the flag, so losing focus and being minimised in the same poll lead to one
    // save, not two.
    const bool paused = impl_->paused;
    impl_->paused = false;
    return paused;
}

void Window::Present() {
    Impl& i = *impl_;
    // Read anew for each frame, so the picture is drawn at the window's present size.
    SDL_GL_GetDrawableSize(i.window, &i.width, &i.height);
    engine::CanvasRenderer::RenderScreen(engine::RenderTarget::Window(i.width, i.height));
    SDL_GL_SwapWindow(i.window);
}

}  // namespace app
