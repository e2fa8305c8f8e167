#pragma once
// The room of tasks let go, lent to the next tasks made. A busy story makes
// and drops a task at nearly every block start, and the general allocator
// would cost each one more than the rest of its making. A task that outlives
// its manager (held by a behaviour's callback, say) still frees into a live
// pool: the pool goes with its last block. Main thread only, as the tasks.
#include <cstddef>
#include <memory>
#include <new>
#include <vector>

namespace HeartMember {

class TaskPool {
  public:
    // Lives until its owner has let it go and every block it gave out is back.
    static TaskPool* Make() { return new TaskPool; }
    void Release() noexcept {
        owned_ = false;
        if (out_ == 0) delete this;
    }
    struct Releaser {
        void operator()(TaskPool* pool) const noexcept { pool->Release(); }
    };

    void* Take(std::size_t bytes) {
        void* block;
        if (bytes == blockSize_ && !spare_.empty()) {
            block = spare_.back();
            spare_.pop_back();
        } else {
            block = ::operator new(bytes);  // counted only once it is given
        }
        ++out_;
        return block;
    }
    // Blocks of one size are kept (the first size given back): a pool serves one type.
    void Give(void* block, std::size_t bytes) noexcept {
        --out_;
        if (bytes == blockSize_ && owned_ && spare_.size() < kept) {
            spare_.push_back(block);
            return;
        }
        GiveElsewhere(block, bytes);
    }

  private:
    TaskPool() { spare_.reserve(kept); }  // so that giving back never allocates
    // Apart from Give, which then needs no room of its own for the rare cases.
    [[gnu::noinline]] void GiveElsewhere(void* block, std::size_t bytes) noexcept {
        if (owned_ && blockSize_ == 0) {
            blockSize_ = bytes;
            spare_.push_back(block);
            return;
        }
        ::operator delete(block);
        if (!owned_ && out_ == 0) delete this;
    }
    TaskPool(const TaskPool&) = delete;
    TaskPool& operator=(const TaskPool&) = delete;
    ~TaskPool() {
        for (void* block : spare_) ::operator delete(block);
    }

    static constexpr std::size_t kept = 256;  // more than a large story's live tasks
    std::size_t blockSize_ = 0;
    std::vector<void*> spare_;
    std::size_t out_ = 0;  // blocks given out and not back
    bool owned_ = true;
};

// Allocates from a pool; what allocate_shared needs of an allocator. A plain
// pointer, as the pool counts its blocks itself: copies cost nothing.
template <class T>
struct TaskAllocator {
    using value_type = T;

    explicit TaskAllocator(TaskPool* pool) : pool(pool) {}
    template <class U>
    TaskAllocator(const TaskAllocator<U>& other) : pool(other.pool) {}

    T* allocate(std::size_t n) { return static_cast<T*>(pool->Take(n * sizeof(T))); }
    void deallocate(T* block, std::size_t n) noexcept { pool->Give(block, n * sizeof(T)); }

    template <class U>
    bool operator==(const TaskAllocator<U>& other) const {
        return pool == other.pool;
    }

    TaskPool* pool;
};

}  // namespace HeartMember
