// Walks over the engine's object tree: enumeration, descriptions and the diagnostics dump.
#include <string>

#include "engine_state.h"

namespace {

vqeObjectTreeDialog g_dialog = nullptr;

// Counts direct children only, not grandchildren.
unsigned CountChildren(const vqeCObject* object) {
  unsigned count = 0;
  for (const vqeCObject* child = object->GetChild(); child; child = child->GetNext()) ++count;
  return count;
}

// Writes one object's description as log lines: the lines after the first empty line (the
// class-specific details) are indented by two spaces.
void DumpObject(const vqeCObject* object, unsigned& count) {
  CString details;
  vqeGetObjectDetails(object, &details);
  const std::string& text = details.str();
  bool indent = false;
  size_t start = 0;
  // Each "\n" ends a line. Text ending in a line break adds no extra empty line, because start
  // then equals the size.
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    // Empty lines are never indented.
    vqeiReleaseWriteToLog("%s%s\n", indent && !line.empty() ? "  " : "", line.c_str());
    // vqeGetObjectDetails writes an empty line between the class chain and the class-specific
    // details, so everything after it is indented.
    if (line.empty()) indent = true;
    start = end + 1;
  }
  ++count;
  // Depth-first: an object comes before its subtree, and every object adds one to the count.
  for (const vqeCObject* child = object->GetChild(); child; child = child->GetNext())
    DumpObject(child, count);
}

}  // namespace

vqeCObject* vqeGetRootObject() { return talvek::engine::TheState().root; }

DWORD vqeForAllObjects(vqeCObject::EnumProc proc, DWORD value) {
  vqeCObject* root = vqeGetRootObject();
  // Enumerates only the root's direct children, not the root itself or deeper objects.
  return root ? root->EnumChilds(proc, value) : value;
}

void vqeGetObjectDetails(const vqeCObject* object, CString* text) {
  if (object == nullptr || text == nullptr) return;
  const vqeCClass* cls = object->GetClass();
  // The head line reads like "Name (64 bytes, 2 childs)"; a null name gives an empty name part.
  std::string head = std::string(object->GetName() ? object->GetName() : "") + " (" +
                     std::to_string(cls->GetObjectSize()) + " bytes, " +
                     std::to_string(CountChildren(object)) + " childs)\n";
  *text += head.c_str();
  // One ": ClassName" line for each class, from the object's own class up through its bases.
  for (; cls; cls = cls->GetBaseClass()) {
    *text += ": ";
    *text += cls->GetName();
    *text += "\n";
  }
  *text += "\n";
  object->GetDetails(text);
}

DWORD vqeDumpObjectTree() {
  vqeiReleaseWriteToLog("\n----- Dumping all objects -----\n\n");
  unsigned count = 0;
  if (vqeCObject* root = vqeGetRootObject()) {
    // The root itself is neither dumped nor counted.
    for (const vqeCObject* child = root->GetChild(); child; child = child->GetNext())
      DumpObject(child, count);
  }
  vqeiReleaseWriteToLog("----- %u objects found -----\n\n", count);
  return count;
}

void vqeSetObjectTreeDialog(vqeObjectTreeDialog dialog) { g_dialog = dialog; }

// Without a registered dialog the call reports IDCANCEL.
DWORD vqeDlgObjectTree() { return g_dialog ? g_dialog() : IDCANCEL; }
