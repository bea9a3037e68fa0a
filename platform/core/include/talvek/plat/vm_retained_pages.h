#pragma once
// Lazy decommit for the pages of one reservation. Giving a page back and committing it again
// soon after costs two system calls and a fresh zero page, so, as modern allocators delay their
// purges, a page given back joins a small bounded set of pages that stay backed, and committing
// it again takes it out of the set without a system call. The set is really given back to the
// system when it overflows (the page given back longest ago goes first), on Flush, and when the
// reservation is uncovered. Memory kept backed never exceeds the bound.
//
// A page taken back out of the set keeps whatever its last user wrote; only a page committed
// from the system reads as zero. Single-threaded, like the pools that use it.
#include <cstddef>
#include <cstdint>

#include "talvek/plat/api.h"
#include "talvek/plat/vm.h"

namespace plat::vm {

class TALVEK_API RetainedPages {
 public:
  // Trivially destructible, so that process-wide pools can hold one: the owner uncovers.
  constexpr RetainedPages() = default;
  RetainedPages(const RetainedPages&) = delete;
  RetainedPages& operator=(const RetainedPages&) = delete;

  static constexpr size_t kMaxBound = 0xFFFE;

  // Starts keeping up to `bound` (at most kMaxBound) pages of the reservation [base, base + bytes) backed (bound 0:
  // every decommit is immediate). False when the bookkeeping cannot be allocated.
  bool Cover(void* base, size_t bytes, size_t bound);
  // Gives every page of the set back and forgets the reservation; call before releasing it.
  void Uncover();

  // Makes one kPage-aligned page of the reservation readable and writable.
  bool Commit(void* page) {
    NodeIndex node = nodes_ ? nodeOfPage_[PageIndex(page)] : kNone;
    if (node == kNone) return plat::vm::Commit(page, kPage);
    Forget(node);
    return true;
  }
  // Gives one page back: into the set, or to the system when the bound is 0.
  bool Decommit(void* page) {
    if (bound_ == 0 || (count_ == bound_ && !ReleaseOldest()))
      return plat::vm::Decommit(page, kPage);
    Keep(PageIndex(page));
    return true;
  }
  // Gives every page of the set back to the system; false when any call was refused (those
  // pages stay backed and stay in the set).
  bool Flush();

  size_t Count() const { return count_; }
  size_t Bound() const { return bound_; }
  bool Holds(const void* page) const;

 private:
  // Node numbers are 16-bit so that the per-page table stays small enough to stay cached.
  using NodeIndex = uint16_t;
  static constexpr NodeIndex kNone = 0xFFFF;
  struct Node {
    uint32_t page;  // page index within the reservation
    NodeIndex newer;
    NodeIndex older;
  };

  uint32_t PageIndex(const void* page) const {
    return static_cast<uint32_t>((static_cast<const unsigned char*>(page) - base_) / kPage);
  }
  void* PageAt(uint32_t index) const { return base_ + static_cast<size_t>(index) * kPage; }
  // Puts a page into the set as its newest member (there is room).
  void Keep(uint32_t page) {
    NodeIndex node = freeNodes_[--freeCount_];
    nodes_[node] = Node{page, kNone, newest_};
    if (newest_ != kNone) nodes_[newest_].newer = node;
    newest_ = node;
    if (oldest_ == kNone) oldest_ = node;
    nodeOfPage_[page] = node;
    ++count_;
  }
  // Takes a node out of the set; its page stays as it is.
  void Forget(NodeIndex node) {
    const Node& n = nodes_[node];
    (n.newer != kNone ? nodes_[n.newer].older : newest_) = n.older;
    (n.older != kNone ? nodes_[n.older].newer : oldest_) = n.newer;
    nodeOfPage_[n.page] = kNone;
    freeNodes_[freeCount_++] = node;
    --count_;
  }
  bool ReleaseOldest();

  unsigned char* base_ = nullptr;
  size_t pages_ = 0;
  size_t bound_ = 0;
  size_t count_ = 0;
  NodeIndex* nodeOfPage_ = nullptr;  // per page of the reservation: its node, or kNone
  Node* nodes_ = nullptr;            // bound_ nodes: the set, most recently given back first
  NodeIndex* freeNodes_ = nullptr;   // stack of unused node numbers
  size_t freeCount_ = 0;
  NodeIndex newest_ = kNone;
  NodeIndex oldest_ = kNone;
};

}  // namespace plat::vm
