#pragma once
// Where a picture keeps its copy on the GPU. The renderer makes the copy on
// first use and remakes it when the picture changed or the drawing context
// did; the owner only holds it. A copied picture starts without one, so two
// pictures never share (and overwrite) one copy.
#include <memory>

namespace engine {

class GpuSlot {
  public:
    // What the renderer keeps; its destructor hands the GPU's names back.
    struct Resource {
        virtual ~Resource() = default;
    };

    GpuSlot() = default;
    GpuSlot(const GpuSlot&) {}
    GpuSlot& operator=(const GpuSlot&) {
        resource_.reset();
        return *this;
    }

    Resource* get() const { return resource_.get(); }
    void reset(std::unique_ptr<Resource> resource = nullptr) { resource_ = std::move(resource); }

  private:
    std::unique_ptr<Resource> resource_;
};

}  // namespace engine
