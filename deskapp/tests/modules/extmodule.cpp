// Extension-module libraries for the module host's tests, one per entry case
// (chosen by EXT_CASE when compiled).
#include <calcbase/calcbase.h>

#include <stdexcept>

namespace {
struct TestModule : CHtExtensionModule {
  TestModule() : CHtExtensionModule(L"TestModul", 0x10) {}
  void InitModule() override { ++inits; }
  int inits = 0;
};
}  // namespace

#if EXT_CASE == 1
// The undecorated entry.
extern "C" __attribute__((visibility("default"))) CHtExtensionModule* VexaroHTFunc10() {
  static TestModule m;
  return &m;
}
#elif EXT_CASE == 3
extern "C" __attribute__((visibility("default"))) CHtExtensionModule* VexaroHTFunc10() { return nullptr; }
#elif EXT_CASE == 4
extern "C" __attribute__((visibility("default"))) CHtExtensionModule* VexaroHTFunc10() {
  throw std::runtime_error("kaputt");
}
#else
extern "C" __attribute__((visibility("default"))) int SomethingElse() { return 1; }
#endif
