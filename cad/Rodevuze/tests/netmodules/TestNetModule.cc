// Stand-in of a network module: reports setCallingModule to the test
// program (its function "RodevuzeTestBindingNote", when it has one) and
// answers startCommand with the number of texts it was given.
#include <dlfcn.h>

#include <cwchar>

#define TEST_EXPORT extern "C" __attribute__((visibility("default")))

namespace {
using NoteFunc = void (*)(const char* module, int value);
int g_callingModule = 0;
}  // namespace

#ifndef TEST_WITHOUT_SETCALLINGMODULE
TEST_EXPORT int setCallingModule(int value) {
  if (value != 0) g_callingModule = value;
  if (auto note = reinterpret_cast<NoteFunc>(::dlsym(RTLD_DEFAULT, "RodevuzeTestBindingNote")))
    note(TEST_MODULE_NAME, value);
  return 0;
}
#endif

#ifndef TEST_WITHOUT_STARTCOMMAND
#ifdef TEST_WITH_KIND
// 2 for a cooling command, 1 for a heating command, 0 for no word.
TEST_EXPORT int startCommand(const wchar_t* word, const wchar_t* kind) {
  if (!word || !*word) return 0;
  return kind && std::wcscmp(kind, L"c") == 0 ? 2 : 1;
}
#else
TEST_EXPORT int startCommand(const wchar_t* word) { return word && *word ? 1 : 0; }
#endif
#endif

TEST_EXPORT int testCallingModule() { return g_callingModule; }
