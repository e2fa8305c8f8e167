#include "app/window.h"

#include <SDL2/SDL.h>

#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/render_texture.h"

namespace app {

struct Window::Impl {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    std::shared_ptr<engine::RenderTexture> target;
    std::vector<uint8_t> rgba;
    int width = 0, height = 0;
};

std::unique_ptr<Window> Window::Open(int width, int height) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        engine::Log::Warning("No window: {}", SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<Window> w(new Window());
    w->impl_ = std::make_unique<Impl>();
    Impl& i = *w->impl_;
    i.width = width;
    i.height = height;
    i.window = SDL_CreateWindow("storystage", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                height, 0);
    if (i.window) i.renderer = SDL_CreateRenderer(i.window, -1, 0);
    if (i.renderer)
        i.texture = SDL_CreateTexture(i.renderer, SDL_PIXELFORMAT_ABGR8888,
                                      SDL_TEXTUREACCESS_STREAMING, width, height);
    if (!i.texture) {
        engine::Log::Warning("No window: {}", SDL_GetError());
        return nullptr;
    }
    i.target = std::make_shared<engine::RenderTexture>(width, height);
    i.rgba.resize(static_cast<size_t>(width) * height * 4);
    return w;
}

Window::~Window() {
    if (!impl_) return;
    if (impl_->texture) SDL_DestroyTexture(impl_->texture);
    if (impl_->renderer) SDL_DestroyRenderer(impl_->renderer);
    if (impl_->window) SDL_DestroyWindow(impl_->window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Window::Poll() {
    SDL_Event e;
    bool open = true;
    while (SDL_PollEvent(&e))
        if (e.type == SDL_QUIT) open = false;
    return open;
}

void Window::Present() {
    Impl& i = *impl_;
    if (auto* camera = engine::Camera::main()) {
        // Borrow the camera for one picture into the window's target.
        auto previous = camera->targetTexture;
        camera->targetTexture = i.target;
        camera->Render();
        camera->targetTexture = previous;
    }
    // The render texture's row 0 is the bottom; the window's is the top.
    for (int y = 0; y < i.height; ++y)
        for (int x = 0; x < i.width; ++x) {
            auto p = i.target->GetPixel(x, i.height - 1 - y);
            uint8_t* out = &i.rgba[(static_cast<size_t>(y) * i.width + x) * 4];
            out[0] = p.r, out[1] = p.g, out[2] = p.b, out[3] = 255;
        }
    SDL_UpdateTexture(i.texture, nullptr, i.rgba.data(), i.width * 4);
    SDL_RenderClear(i.renderer);
    SDL_RenderCopy(i.renderer, i.texture, nullptr, nullptr);
    SDL_RenderPresent(i.renderer);
}

}  // namespace app
