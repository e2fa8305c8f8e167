/*
 * Makes or adopts the OpenGL context that draws, numbers it with a generation, and deletes GL
 * names that were given up elsewhere. Release only queues a name under the mutex; Get, called by
 * the drawing code before it uses GL, empties that queue. The generation ties the two together: it
 * is raised whenever a context is adopted, made or forgotten, and a name that carries an older
 * number is dropped without a GL call, since the same number may name something else in the new
 * context.
 */
#include "engine/render/gl/device.h"

#include <epoxy/egl.h>

#include <cstdlib>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/log.h"

namespace engine::gl {

namespace {

// A name waiting for deletion, with the generation of the context it was made in.
struct Released {
    Device::Kind kind;
    GLuint name;
    uint64_t generation;
};

// Process-wide: one context draws for every engine of the process.
struct State {
    std::mutex mutex;
    std::vector<Released> released;  // guarded by mutex
    std::unique_ptr<Device> device;
    // Raised before it is given to a device, so a device in use has at least 1, and a cached
    // generation of 0 means nothing was built yet.
    uint64_t generation = 0;
};

// Never destroyed: pictures kept in statics release their names during the
// process's exit, after any static State would have gone.
State& TheState() {
    static State* state = new State();
    return *state;
}

// Spaces around both the list and the name make it match whole words only: a longer extension name
// that merely begins with this one is not taken for it.
bool HasExtension(const char* list, const std::string& name) {
    if (!list) return false;
    std::string all = std::string(" ") + list + " ";
    return all.find(" " + name + " ") != std::string::npos;
}

// A display of the first platform that works without a window system:
// Mesa's surfaceless one, then the first EGL device, then the default display.
EGLDisplay HeadlessDisplay() {
    const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    std::vector<EGLDisplay> candidates;
    if (HasExtension(clientExtensions, "EGL_MESA_platform_surfaceless"))
        candidates.push_back(
            eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr));
    if (HasExtension(clientExtensions, "EGL_EXT_platform_device")) {
        EGLDeviceEXT devices[4];
        EGLint count = 0;
        // Only the first device is tried, though up to four are asked for.
        if (eglQueryDevicesEXT(4, devices, &count) && count > 0)
            candidates.push_back(
                eglGetPlatformDisplayEXT(EGL_PLATFORM_DEVICE_EXT, devices[0], nullptr));
    }
    for (EGLDisplay display : candidates) {
        EGLint major = 0, minor = 0;
        // A candidate that is missing or does not initialise is passed over; the first that
        // initialises is returned ready for use.
        if (display != EGL_NO_DISPLAY && eglInitialize(display, &major, &minor)) return display;
    }
    return EGL_NO_DISPLAY;
}

void MakeHeadlessContext() {
    Device::PreferDriverThread();
    EGLDisplay display = HeadlessDisplay();
    if (display == EGL_NO_DISPLAY)
        throw std::runtime_error("No EGL display without a window system (install libegl-mesa0)");
    // EGL creates contexts for the API bound on this thread, which is OpenGL ES unless changed, so
    // this must come before eglCreateContext.
    if (!eglBindAPI(EGL_OPENGL_API)) throw std::runtime_error("EGL cannot bind OpenGL");
    const EGLint attributes[] = {EGL_CONTEXT_MAJOR_VERSION,
                                 3,
                                 EGL_CONTEXT_MINOR_VERSION,
                                 3,
                                 EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                 EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                                 EGL_NONE};
    // No config is given because no surface will ever have to match one: drawing goes to
    // framebuffer objects.
    EGLContext context = eglCreateContext(display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, attributes);
    if (context == EGL_NO_CONTEXT)
        throw std::runtime_error("EGL made no OpenGL 3.3 core context (error " +
                                 std::to_string(eglGetError()) + ")");
    if (!eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context))
        throw std::runtime_error("EGL cannot draw without a surface (EGL_KHR_surfaceless_context)");
}

}  // namespace

// The lock is held only inside the block that makes the device. DeleteReleased takes the same
// mutex, which is not recursive, so holding it further would deadlock.
Device& Device::Get() {
    State& s = TheState();
    if (!s.device) {
        MakeHeadlessContext();
        s.device.reset(new Device());
        std::lock_guard lock(s.mutex);
        s.device->generation_ = ++s.generation;
        Log::Info("Drawing headless with {} ({})",
                  reinterpret_cast<const char*>(glGetString(GL_RENDERER)),
                  reinterpret_cast<const char*>(glGetString(GL_VERSION)));
    }
    s.device->DeleteReleased();
    return *s.device;
}

void Device::PreferDriverThread() {
    // Mesa reads its options when a display starts: this must come first.
    if (!std::getenv("mesa_glthread")) setenv("mesa_glthread", "true", 0);
}

// The white texture's name belonged to the previous context, so it is set to 0 and whiteTexture
// makes a new one here. Names still queued from before are skipped later by their generation.
void Device::UseCurrentContext() {
    State& s = TheState();
    if (!s.device) s.device.reset(new Device());
    std::lock_guard lock(s.mutex);
    s.device->generation_ = ++s.generation;
    s.device->white_ = 0;
    Log::Info("Drawing with {} ({})", reinterpret_cast<const char*>(glGetString(GL_RENDERER)),
              reinterpret_cast<const char*>(glGetString(GL_VERSION)));
}

void Device::ForgetContext() {
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    s.device.reset();
    s.released.clear();
    ++s.generation;  // what is still held belongs to no context now
}

// A name of an earlier context, or 0, is dropped here. No GL call is made, so this may run on a
// thread without the context.
void Device::Release(Kind kind, GLuint name, uint64_t generation) {
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    if (generation == s.generation && name) s.released.push_back({kind, name, generation});
}

void Device::DeleteReleased() {
    std::vector<Released> released;
    {
        State& s = TheState();
        std::lock_guard lock(s.mutex);
        // Swapping the queue out keeps the lock short: the GL calls below run without it, and
        // other threads can go on releasing.
        released.swap(s.released);
    }
    for (const Released& r : released) {
        if (r.generation != generation_) continue;  // of a context that is gone
        switch (r.kind) {
            case Kind::Texture:
                glDeleteTextures(1, &r.name);
                break;
            case Kind::Framebuffer:
                glDeleteFramebuffers(1, &r.name);
                break;
            case Kind::Renderbuffer:
                glDeleteRenderbuffers(1, &r.name);
                break;
            case Kind::Buffer:
                glDeleteBuffers(1, &r.name);
                break;
            case Kind::VertexArray:
                glDeleteVertexArrays(1, &r.name);
                break;
        }
    }
}

// Made on first use per context. That first call leaves the texture bound to the active unit, so
// callers bind their own texture after it.
GLuint Device::whiteTexture() {
    if (!white_) {
        const uint8_t white[4] = {255, 255, 255, 255};
        glGenTextures(1, &white_);
        glBindTexture(GL_TEXTURE_2D, white_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    }
    return white_;
}

}  // namespace engine::gl
