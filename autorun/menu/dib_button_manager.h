#pragma once
// DibButtonManager: the pictures and buttons of one menu section of "DIB.INI", their painting
// (earlier elements on top), the mouse messages handed to every element, and the command
// callback that a clicked button's message reaches.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dib_ini_file.h"
#include "dib_picture.h"
#include "menu_host.h"

namespace autorun {

enum class ElementKind { Picture = 1, Button = 2 };

class DibButtonManager {
 public:
  // Receives the label of the clicked element ("button.play"); its result is the hook's.
  using CommandCallback = std::function<LRESULT(const std::string& label)>;

  DibButtonManager() = default;
  ~DibButtonManager() { Destroy(); }
  DibButtonManager(const DibButtonManager&) = delete;
  DibButtonManager& operator=(const DibButtonManager&) = delete;

  // Builds the elements named in section "manager.<name>". Always true: elements whose bitmap
  // is missing are left out.
  bool Create(MenuHost* host, DibIniFile& ini, const char* name, CommandCallback callback,
              char joiner = '.');
  void Destroy();
  // Called for every message of the window before its default processing.
  LRESULT MessageHook(UINT message, WPARAM wParam, LPARAM lParam);
  void Paint(CDC& dc);
  // The palette of the last element's bitmap; null without elements.
  const CPalette* Palette() const;
  DibPicture* Find(ElementKind kind, const char* name);

  // The window's shape from "rgn.draw" of the manager section (empty when it has none).
  bool HasWindowRegion() const { return hasWindowRegion_; }
  const CRgn& WindowRegion() const { return windowRegion_; }
  size_t ElementCount() const { return elements_.size(); }
  DibPicture* ElementAt(size_t index) { return elements_[index].element.get(); }
  const std::string& LabelAt(size_t index) const { return elements_[index].label; }

 private:
  struct Entry {
    std::unique_ptr<DibPicture> element;
    ElementKind kind;
    std::string label;
  };
  void CreateElements(DibIniFile& ini, const char* managerSection, ElementKind kind);
  void Append(std::unique_ptr<DibPicture> element, ElementKind kind, const std::string& label);

  MenuHost* host_ = nullptr;
  char joiner_ = '.';
  CommandCallback callback_;
  std::vector<Entry> elements_;
  vqeCHashArray<size_t> labels_;
  CRgn windowRegion_;
  bool hasWindowRegion_ = false;
};

}  // namespace autorun
