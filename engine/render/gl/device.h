#pragma once
// The one OpenGL 3.3 core context that draws every picture of the process,
// on the thread that draws (the main one). Headless, it is an EGL context
// without any surface: no display and no GPU are needed, Mesa's software
// driver draws where there is no GPU. A window makes its own context and
// hands it over (UseCurrentContext); from then on that one draws, and every
// GPU copy made before is remade on its next use, for names of one context
// mean nothing in another.
//
// GPU copies are owned by the pictures (GpuSlot), which may go on any thread:
// their names are queued and deleted the next time the context is taken.
#include <epoxy/gl.h>

#include <cstdint>

namespace engine::gl {

class Device {
  public:
    // The context, current on this thread (made on first use). Throws
    // std::runtime_error when no context can be made; the reason is in it.
    static Device& Get();
    // The caller made its own context current (a window's); it draws from now on.
    static void UseCurrentContext();
    // Before a context is made: asks Mesa to run its drivers' work behind the
    // GL calls on a thread of its own ("mesa_glthread"). Its software driver
    // otherwise shades the vertices and sets the triangles up on the thread
    // that draws, which was most of a stage frame's time on that thread; the
    // calls are queued and the work overlaps the next frame's. A choice the
    // environment already makes stands; other drivers ignore it.
    static void PreferDriverThread();
    // The context that drew is going (its window closes): the next drawing
    // makes a headless one.
    static void ForgetContext();
    // Grows each time the context changes: a copy made under an older one is void.
    uint64_t generation() const { return generation_; }

    enum class Kind { Texture, Framebuffer, Renderbuffer, Buffer, VertexArray };
    // Deletes a name of the given generation's context, later and on the drawing thread.
    static void Release(Kind kind, GLuint name, uint64_t generation);

    // A 1 x 1 white texture: what untextured shapes sample.
    GLuint whiteTexture();

  private:
    Device() = default;
    void DeleteReleased();
    uint64_t generation_ = 0;
    GLuint white_ = 0;
};

// A name of the current context that deletes itself through the queue.
class Name {
  public:
    Name(Device::Kind kind, GLuint name, uint64_t generation)
        : kind_(kind), name_(name), generation_(generation) {}
    ~Name() { Device::Release(kind_, name_, generation_); }
    Name(const Name&) = delete;
    Name& operator=(const Name&) = delete;

    GLuint get() const { return name_; }
    uint64_t generation() const { return generation_; }

  private:
    Device::Kind kind_;
    GLuint name_;
    uint64_t generation_;
};

}  // namespace engine::gl
