#pragma once
// What the child does with blocks, as the editor reports it: a drag begins, a
// drag ends, a block is tapped, a block's input is tapped, a value is chosen in
// an input's popup. The editor's classes only send; the creation screen's
// controller and the lessons' block guides listen.
//
// The events have the runtime's shape (runtime/event.h): persistent and
// one-shot listeners, receivers held weakly. The bus lives as long as the
// engine, so listeners added during one visit of the creation screen stay until
// their owner removes them.
#include "runtime/event.h"

namespace Zodur {

class Block;

// The block whose input was tapped or whose popup item was chosen.
struct BlockEventArgs {
    Block* block = nullptr;
};

struct DragStartArgs {
    Block* block = nullptr;  // for a toolbox drag the new copy, not the toolbox block
    bool isFromToolbox = false;
};

struct DragEndArgs {
    Block* block = nullptr;
    bool willDelete = false;  // released where it cannot be placed: about to be destroyed
};

struct BlockClickArgs {
    Block* block = nullptr;
    bool isInToolbox = false;
};

template <class A>
using Event = HeartMember::Event<A>;
template <class A>
using Listener = HeartMember::Listener<A>;

class DragStart : public Event<DragStartArgs> {};
class DragEnd : public Event<DragEndArgs> {};
class BlockClick : public Event<BlockClickArgs> {};
class InputClick : public Event<BlockEventArgs> {};
class ItemClick : public Event<BlockEventArgs> {};

class EventBus {
  public:
    // The running engine's bus, made on first use.
    static EventBus& GetInstance();

    DragStart dragStart;
    DragEnd dragEnd;
    BlockClick blockClick;
    InputClick inputClick;
    ItemClick itemClick;
};

}  // namespace Zodur
