// The process's list of refused values.
#include "corebase/RefusedValues.h"

#include <algorithm>
#include <mutex>

#include "corebase/Logger.h"

namespace {

struct Noted {
  std::mutex mutex;
  std::vector<std::wstring> texts;
};

// Built at the first call, so it can be used even while static objects of other files are still
// being constructed.
Noted& State() {
  static Noted noted;
  return noted;
}

}  // namespace

namespace vxNumber {

// A text already waiting in the list is not added again.
void NoteRefused(const std::wstring& text) {
  Noted& n = State();
  std::lock_guard<std::mutex> lock(n.mutex);
  if (std::find(n.texts.begin(), n.texts.end(), text) == n.texts.end()) n.texts.push_back(text);
}

// The swap empties the list under the lock, so a text is handed out once and can be noted anew
// afterwards.
std::vector<std::wstring> TakeRefused() {
  Noted& n = State();
  std::lock_guard<std::mutex> lock(n.mutex);
  std::vector<std::wstring> taken;
  taken.swap(n.texts);
  return taken;
}

// Repeated refusals are logged each time, though listed once. The log runs before the list is
// locked, so a log function may itself use the list.
std::wstring Refuse(const std::wstring& where, std::wstring_view field, std::wstring_view value,
                    const std::wstring& why, RefusalLog log) {
  const std::wstring text = Refusal(where, std::wstring(field), std::wstring(value), why);
  if (log)
    log(text.c_str());
  else
    CLogger::Log(text.c_str());
  NoteRefused(text);
  return text;
}

}  // namespace vxNumber
