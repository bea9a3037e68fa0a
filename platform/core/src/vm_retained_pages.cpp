/*
 * Tracks which pages of a covered range are held back, up to a bound on the number of tracked
 * pages, and gives them back to the system with Decommit. Each page has a slot in nodeOfPage_ that
 * names its node or holds kNone, and nodes are taken from a stack of free indices. ReleaseOldest
 * gives back the page of the node named by oldest_, while Flush gives back every tracked page in
 * address order. Cover must come before the other calls; Uncover flushes any pages still held and
 * frees the tables.
 */
#include "talvek/plat/vm_retained_pages.h"

#include <cstdlib>
#include <cstring>

namespace plat::vm {

// Any earlier cover is undone first. The bound is clipped to the number of whole pages (a partial
// last page is ignored) and to kMaxBound. Example: 10 pages with a bound of 16 track at most 10.
// With a bound of 0 no tables are allocated, nodes_ stays null and Holds always returns false.
bool RetainedPages::Cover(void* base, size_t bytes, size_t bound) {
  Uncover();
  size_t pages = bytes / kPage;
  if (bound > pages) bound = pages;
  if (bound > kMaxBound) bound = kMaxBound;
  if (bound == 0) {
    base_ = static_cast<unsigned char*>(base);
    pages_ = pages;
    return true;
  }
  nodeOfPage_ = static_cast<NodeIndex*>(std::malloc(pages * sizeof(NodeIndex)));
  nodes_ = static_cast<Node*>(std::malloc(bound * sizeof(Node)));
  freeNodes_ = static_cast<NodeIndex*>(std::malloc(bound * sizeof(NodeIndex)));
  if (!nodeOfPage_ || !nodes_ || !freeNodes_) {
    Uncover();
    return false;
  }
  std::memset(nodeOfPage_, 0xFF, pages * sizeof(NodeIndex));  // every page: kNone
  // Handed out from the stack's top: node 0 first.
  for (size_t i = 0; i < bound; ++i) freeNodes_[i] = static_cast<NodeIndex>(bound - 1 - i);
  base_ = static_cast<unsigned char*>(base);
  pages_ = pages;
  bound_ = bound;
  freeCount_ = bound;
  return true;
}

void RetainedPages::Uncover() {
  if (count_ > 0) Flush();
  std::free(nodeOfPage_);
  std::free(nodes_);
  std::free(freeNodes_);
  nodeOfPage_ = nullptr;
  nodes_ = nullptr;
  freeNodes_ = nullptr;
  base_ = nullptr;
  pages_ = bound_ = count_ = freeCount_ = 0;
  newest_ = oldest_ = kNone;
}

// Needs at least one tracked page. If Decommit fails, the node stays tracked and false is
// returned.
bool RetainedPages::ReleaseOldest() {
  NodeIndex node = oldest_;
  if (!plat::vm::Decommit(PageAt(nodes_[node].page), kPage)) return false;
  Forget(node);
  return true;
}

// In address order, so that neighbouring pages go back in one call.
bool RetainedPages::Flush() {
  bool released = true;
  // Each run of consecutive tracked pages is decommitted in one call. If a call fails, its run
  // stays tracked and the result becomes false, but later runs are still tried. The loop ends
  // early once count_ reaches zero.
  for (size_t page = 0; count_ > 0 && page < pages_;) {
    if (nodeOfPage_[page] == kNone) {
      ++page;
      continue;
    }
    size_t run = page;
    while (run < pages_ && nodeOfPage_[run] != kNone) ++run;
    if (plat::vm::Decommit(PageAt(static_cast<uint32_t>(page)), (run - page) * kPage)) {
      for (size_t p = page; p < run; ++p) Forget(nodeOfPage_[p]);
    } else {
      released = false;
    }
    page = run;
  }
  return released;
}

bool RetainedPages::Holds(const void* page) const {
  const unsigned char* at = static_cast<const unsigned char*>(page);
  // A pointer outside the covered range is not held, and neither is any pointer while no tables
  // exist.
  if (!nodes_ || at < base_ || at >= base_ + pages_ * kPage) return false;
  return nodeOfPage_[PageIndex(page)] != kNone;
}

}  // namespace plat::vm
