// The process's list of refused values.
#include "corebase/RefusedValues.h"

#include <algorithm>
#include <mutex>

namespace {

struct Noted {
  std::mutex mutex;
  std::vector<std::wstring> texts;
};

Noted& State() {
  static Noted noted;
  return noted;
}

}  // namespace

namespace vxNumber {

void NoteRefused(const std::wstring& text) {
  Noted& n = State();
  std::lock_guard<std::mutex> lock(n.mutex);
  if (std::find(n.texts.begin(), n.texts.end(), text) == n.texts.end()) n.texts.push_back(text);
}

std::vector<std::wstring> TakeRefused() {
  Noted& n = State();
  std::lock_guard<std::mutex> lock(n.mutex);
  std::vector<std::wstring> taken;
  taken.swap(n.texts);
  return taken;
}

}  // namespace vxNumber
