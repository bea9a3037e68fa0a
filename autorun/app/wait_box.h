#pragma once
// The small caption-less boxes shown while something takes time: "Ładowanie, proszę czekać..."
// (dialog 132) and "Przeładowanie Windows..." (dialog 131). Shown without blocking for as long
// as the object lives.
#include <QDialog>
#include <memory>

namespace autorun {

constexpr unsigned kWaitBoxLoading = 132;
constexpr unsigned kWaitBoxRestart = 131;

class WaitBox {
 public:
  WaitBox(unsigned dialogId, QWidget* owner);
  ~WaitBox();
  WaitBox(const WaitBox&) = delete;
  WaitBox& operator=(const WaitBox&) = delete;

  // The box's text in UTF-8.
  static const char* TextOf(unsigned dialogId);

 private:
  std::unique_ptr<QDialog> dialog_;
};

}  // namespace autorun
