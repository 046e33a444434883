// Extension libraries: the chain of resource libraries they link into while
// they load and leave when they end.
#include <gtest/gtest.h>

#include <algorithm>

#include "afx/extmodule.h"

namespace {
bool linked(HMODULE m) {
  const std::vector<HMODULE> chain = AfxGetDynLinkLibraries();
  return std::find(chain.begin(), chain.end(), m) != chain.end();
}
}  // namespace

TEST(ExtensionModule, LinksWhileLoadedAndEndsWithItsOwnLinksOnly) {
  const HMODULE a = reinterpret_cast<HMODULE>(0xA000), b = reinterpret_cast<HMODULE>(0xB000);
  AFX_EXTENSION_MODULE none, first, second;
  EXPECT_FALSE(AfxInitExtensionModule(none, nullptr));
  EXPECT_FALSE(none.bInitialized);
  ASSERT_TRUE(AfxInitExtensionModule(first, a));
  ASSERT_TRUE(AfxInitExtensionModule(second, b));
  EXPECT_TRUE(first.bInitialized);
  EXPECT_EQ(first.hResource, a);
  new CDynLinkLibrary(first);
  new CDynLinkLibrary(first);
  auto* other = new CDynLinkLibrary(second);
  EXPECT_TRUE(linked(a));
  EXPECT_TRUE(linked(b));
  // Ending one library removes both of its links and leaves the other's.
  AfxTermExtensionModule(first);
  EXPECT_FALSE(first.bInitialized);
  EXPECT_FALSE(linked(a));
  EXPECT_TRUE(linked(b));
  // A link deleted by its owner leaves the chain too; ending again is harmless.
  delete other;
  EXPECT_FALSE(linked(b));
  AfxTermExtensionModule(second);
  AfxTermExtensionModule(none);
  EXPECT_FALSE(second.bInitialized);
}
