// Named texts and addresses: set, read back, removed, and kept apart.
#include "namedreg/NamedRegistry.h"

#include <gtest/gtest.h>

namespace {

TEST(NamedRegistry, TextsAreSetReadAndRemoved) {
  CString value(L"untouched");
  EXPECT_FALSE(namedreg::GetNamedString(L"NR_TEST_TEXT", value));
  EXPECT_EQ(value.str(), L"untouched");
  EXPECT_EQ(namedreg::GetNamedString(L"NR_TEST_TEXT", L"Vexaro %s").str(), L"Vexaro %s");

  namedreg::SetNamedString(L"NR_TEST_TEXT", L"");
  EXPECT_TRUE(namedreg::GetNamedString(L"NR_TEST_TEXT", value));
  EXPECT_EQ(value.str(), L"");  // an empty text is a value, not a missing one
  namedreg::SetNamedString(L"NR_TEST_TEXT", L"Planer %s");
  EXPECT_EQ(namedreg::GetNamedString(L"NR_TEST_TEXT", L"x").str(), L"Planer %s");
  EXPECT_EQ(namedreg::GetNamedString(L"nr_test_text", L"x").str(), L"x");  // exact names

  namedreg::SetNamedString(L"NR_TEST_TEXT", nullptr);
  EXPECT_FALSE(namedreg::GetNamedString(L"NR_TEST_TEXT", value));
}

TEST(NamedRegistry, AddressesAreKeptApartFromTexts) {
  int object = 0;
  EXPECT_EQ(namedreg::GetNamedPtr(L"NR_TEST_PTR"), nullptr);
  namedreg::SetNamedPtr(L"NR_TEST_PTR", &object);
  EXPECT_EQ(namedreg::GetNamedPtr(L"NR_TEST_PTR"), &object);
  CString text;
  EXPECT_FALSE(namedreg::GetNamedString(L"NR_TEST_PTR", text));
  namedreg::SetNamedPtr(L"NR_TEST_PTR", nullptr);
  EXPECT_EQ(namedreg::GetNamedPtr(L"NR_TEST_PTR"), nullptr);
}

}  // namespace
