// The pool the name-list nodes come from: blocks of nodes carved in turn, freed nodes
// kept on a list for reuse. The blocks live for the run, as the lists do.
#include <memory>
#include <new>
#include <vector>

#include "store/namelist.h"

namespace ptk {

namespace {
constexpr size_t NODES_PER_BLOCK = 4096;

union Slot {
  Slot* next_free;
  alignas(T_TONE_M_RECORD) unsigned char node[sizeof(T_TONE_M_RECORD)];
};

struct Pool {
  std::vector<std::unique_ptr<Slot[]>> blocks;
  size_t used_in_last = NODES_PER_BLOCK;
  Slot* free_list = nullptr;

  void* take() {
    if (free_list) {
      Slot* s = free_list;
      free_list = s->next_free;
      return s->node;
    }
    if (used_in_last == NODES_PER_BLOCK) {
      blocks.push_back(std::make_unique<Slot[]>(NODES_PER_BLOCK));
      used_in_last = 0;
    }
    return blocks.back()[used_in_last++].node;
  }
  void give_back(void* p) {
    Slot* s = reinterpret_cast<Slot*>(p);
    s->next_free = free_list;
    free_list = s;
  }
};

Pool& pool() {
  static Pool p;
  return p;
}
}  // namespace

void* T_TONE_M_RECORD::operator new(size_t size) {
  if (size != sizeof(T_TONE_M_RECORD)) return ::operator new(size);
  return pool().take();
}

void T_TONE_M_RECORD::operator delete(void* p) noexcept {
  if (p) pool().give_back(p);
}

}  // namespace ptk
