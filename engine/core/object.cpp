// Engine objects: one named tree under the root object.
#include <cstring>
#include <new>

#include "engine_state.h"

namespace {

bool IsDescendantClass(const vqeCClass* cls, const vqeCClass* wanted) {
  // The walk starts with the class itself, so an object is a kind of its own class.
  for (; cls; cls = cls->m_lpBaseClass)
    if (cls == wanted) return true;
  return false;
}

}  // namespace

vqeCObject::vqeCObject(vqeCObject* parent, const char* name)
    : m_lpszName(name ? name : "UnnamedObject") {
  vqeCObject*& root = talvek::engine::TheState().root;
  // The first object built becomes the root, whatever parent it was given; later objects with no
  // parent go under the root.
  if (root == nullptr) {
    m_lpParent = nullptr;
    root = this;
    return;
  }
  (parent ? parent : root)->InsertChild(this);
}

vqeCObject::~vqeCObject() {
  while (m_lpChild) delete m_lpChild;  // each child unlinks itself
  Unlink();
  vqeCObject*& root = talvek::engine::TheState().root;
  if (root == this) root = nullptr;
  if (IsFlag(kOwnsName)) vqeMemFree(const_cast<char*>(m_lpszName));
}

void vqeCObject::Unlink() {
  // Only the parent's first child is stored in the parent, so the parent link needs fixing only
  // when this object comes first among its siblings.
  if (m_lpParent && m_lpParent->m_lpChild == this) m_lpParent->m_lpChild = m_lpNext;
  if (m_lpPrevious) m_lpPrevious->m_lpNext = m_lpNext;
  if (m_lpNext) m_lpNext->m_lpPrevious = m_lpPrevious;
  m_lpParent = m_lpNext = m_lpPrevious = nullptr;
}

int vqeCObject::InsertChild(vqeCObject* child) {
  // Unlinking first lets an object move from one parent to another without leaving a stale sibling
  // link.
  child->Unlink();
  child->m_lpParent = this;
  // Children are pushed at the front, so they are listed newest first.
  child->m_lpNext = m_lpChild;
  if (m_lpChild) m_lpChild->m_lpPrevious = child;
  m_lpChild = child;
  return 1;
}

const char* vqeCObject::SetName(const char* name) {
  if (IsFlag(kOwnsName)) vqeMemFree(const_cast<char*>(m_lpszName));
  char* copy = nullptr;
  if (name) {
    size_t length = std::strlen(name);
    copy = static_cast<char*>(vqesidvqeMemAlloc(static_cast<DWORD>(length + 1)));
    if (copy) std::memcpy(copy, name, length + 1);
  }
  m_lpszName = copy;
  SetFlag(kOwnsName);
  return m_lpszName;
}

int vqeCObject::IsKindOf(const vqeCClass* cls, const vqeCObject* object) {
  return object && IsDescendantClass(object->GetClass(), cls) ? 1 : 0;
}

vqeCObject* vqeCObject::CastCheck(const vqeCClass* cls, void* object) {
  vqeCObject* typed = static_cast<vqeCObject*>(object);
  if (typed) IsKindOf(cls, typed);
  return typed;
}

DWORD vqeCObject::EnumChilds(EnumProc proc, DWORD value) {
  // Only direct children are visited. The running value goes through each call and comes back from
  // the last one.
  for (vqeCObject* child = m_lpChild; child;) {
    vqeCObject* next = child->m_lpNext;  // the routine may delete the child
    value = proc(child, value);
    child = next;
  }
  return value;
}

void* vqeCObject::operator new(size_t size) {
  // A null block is turned into std::bad_alloc, so a new-expression never yields null.
  void* block = vqesidvqeMemAlloc(static_cast<DWORD>(size));
  if (block == nullptr) throw std::bad_alloc();
  return block;
}

void vqeCObject::operator delete(void* block) { vqeMemFree(block); }
