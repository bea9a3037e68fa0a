/*
 * Builds a menu's elements from a "manager.<name>" section of the INI reader. CreateElements loads
 * every listed button, then every listed picture, and Append puts each one into elements_ while
 * labels_ maps its label to its index. Paint draws the list back to front, so earlier elements,
 * buttons before pictures, end up on top. MessageHook passes mouse messages to every element and
 * turns a button's posted message, whose wParam is that index, back into its label for the
 * callback. Each Create first runs Destroy, so building again drops the old elements.
 */
#include "dib_button_manager.h"

#include "dib_region.h"
#include "talvek/strings.h"

namespace autorun {
namespace {

constexpr DWORD kLabelCapacity = 32;

const char* KindName(ElementKind kind) { return kind == ElementKind::Button ? "button" : "picture"; }

}  // namespace

bool DibButtonManager::Create(MenuHost* host, DibIniFile& ini, const char* name,
                              CommandCallback callback, char joiner) {
  Destroy();
  host_ = host;
  joiner_ = joiner;
  callback_ = std::move(callback);
  labels_.Create(kLabelCapacity, VQE_HASH_OWN_LABELS, kLabelCapacity, vqeCHashArray<size_t>::kMaxLimit);
  // With name "main" and the default joiner the section is "manager.main".
  std::string section = std::string("manager") + joiner_ + name;
  // Buttons are created before pictures, so they take the lowest indices and are painted over the
  // pictures.
  CreateElements(ini, section.c_str(), ElementKind::Button);
  CreateElements(ini, section.c_str(), ElementKind::Picture);
  // The origin is read but, as on the old system, not applied to the window's shape.
  LONG originX = 0, originY = 0;
  ini.GetPair(section.c_str(), "rgn.origin", originX, originY);
  DibPolygon polygon;
  if (ini.GetPolygon(section.c_str(), "rgn.draw", polygon))
    hasWindowRegion_ = MakePolygonRegion(polygon, 0, 0, windowRegion_);
  return true;
}

void DibButtonManager::CreateElements(DibIniFile& ini, const char* managerSection,
                                      ElementKind kind) {
  const char* names = ini.GetText(managerSection, KindName(kind));
  if (names == nullptr) return;
  const char** tokens = vqeStrTokAlloc(names, nullptr, ", \t");
  for (const char** name = tokens; *name; ++name) {
    if (**name == '\0') continue;
    std::string label = std::string(KindName(kind)) + joiner_ + *name;
    if (kind == ElementKind::Button) {
      auto button = std::make_unique<DibButton>();
      // The index passed is the list size before Append, which is the slot the button takes,
      // because Append runs only when Load succeeds; the button posts this index on a click.
      if (button->Load(host_, ini, label.c_str(), static_cast<int>(elements_.size())))
        Append(std::move(button), kind, label);
    } else {
      auto picture = std::make_unique<DibPicture>();
      if (picture->Load(host_, ini, label.c_str())) Append(std::move(picture), kind, label);
    }
  }
  vqeStrTokFree(tokens);
}

void DibButtonManager::Append(std::unique_ptr<DibPicture> element, ElementKind kind,
                              const std::string& label) {
  DWORD handle = labels_.Add(label.c_str());
  // When Add gives kNotFound, as for a repeated label, the element is still kept and painted, but
  // Find reaches only the earlier one.
  if (handle != vqeCHashArray<size_t>::kNotFound) *labels_.FromHandle(handle) = elements_.size();
  elements_.push_back({std::move(element), kind, label});
}

void DibButtonManager::Destroy() {
  elements_.clear();
  labels_.Destroy();
  windowRegion_.DeleteObject();
  hasWindowRegion_ = false;
  callback_ = nullptr;
}

LRESULT DibButtonManager::MessageHook(UINT message, WPARAM wParam, LPARAM lParam) {
  if (host_ && message == host_->ButtonMessage()) {
    // An index outside the list, or no callback, gives 0.
    if (!callback_ || wParam >= elements_.size()) return 0;
    return callback_(elements_[wParam].label);
  }
  if (message == WM_MOUSEMOVE || message == WM_LBUTTONDOWN || message == WM_LBUTTONUP)
    for (Entry& entry : elements_) entry.element->Mouse(message, wParam, lParam);
  return 0;
}

void DibButtonManager::Paint(CDC& dc) {
  for (size_t i = elements_.size(); i-- > 0;) elements_[i].element->Paint(dc);
}

const CPalette* DibButtonManager::Palette() const {
  return elements_.empty() ? nullptr : &elements_.back().element->Bitmap().GetPalette();
}

DibPicture* DibButtonManager::Find(ElementKind kind, const char* name) {
  std::string label = std::string(KindName(kind)) + joiner_ + (name ? name : "");
  const size_t* index = labels_.Lookup(label.c_str());
  if (index == nullptr || elements_[*index].kind != kind) return nullptr;
  return elements_[*index].element.get();
}

}  // namespace autorun
