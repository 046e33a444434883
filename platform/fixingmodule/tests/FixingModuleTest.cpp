// The fixing module's spacing tables against the guidance they come from (ten times the outside
// diameter for plastic pipes, 2 m for cast iron), its defaults and its refusals.
#include <gtest/gtest.h>

#include <cstring>

#include "fixingmodule/FixingModule.h"

extern "C" {
int editGlobals(FixingGlobals** globals);
double getSystemSchellenabstand(const char16_t*, const char16_t*, const char16_t*, const int32_t*);
double getSystemFestpunktabstand(const char16_t*, const char16_t*, const char16_t*, const int32_t*);
int autoBefestigung(const char16_t*, const char16_t*, const double*, const double*, const double*, const FixingPoint*,
                    int32_t);
int startBefestModuleFunc(const wchar_t*, const wchar_t*);
int32_t getStueckListeDaten_DLL(const FixingHandle*, int32_t, FixingBillLine*, int32_t);
}

namespace {

TEST(FixingModule, SpacingsFromTheTables) {
  const struct {
    const char16_t* system;
    int32_t dn;
    double bracket, fixpoint;
  } cases[] = {
      {u"PE-HD", 100, 1100.0, 4000.0},        // d 110
      {u"pe-hd Schiene", 70, 750.0, 4000.0},  // d 75; the table by the name's beginning
      {u"PE-HD", 90, 1100.0, 4000.0},         // between rows: the next larger size
      {u"PE-HD", 300, 3150.0, 4000.0},        // d 315
      {u"PE-HD", 400, 0.0, 0.0},              // beyond the table
      {u"Guss", 150, 2000.0, 0.0},            // cast iron: no fixpoints from spacing
      {u"Beton", 100, 0.0, 0.0},              // no such table
      {u"PE-HD", 0, 0.0, 0.0},
  };
  const char16_t empty[1] = {0};
  for (const auto& c : cases) {
    EXPECT_EQ(getSystemSchellenabstand(empty, c.system, empty, &c.dn), c.bracket) << c.dn;
    EXPECT_EQ(getSystemFestpunktabstand(empty, c.system, empty, &c.dn), c.fixpoint) << c.dn;
  }
  EXPECT_EQ(getSystemSchellenabstand(empty, u"PE-HD", empty, nullptr), 0.0);
}

// Empty texts take the current defaults; the caller's changes to them count until it puts the
// old ones back.
TEST(FixingModule, DefaultsAndRefusals) {
  FixingGlobals* globals = nullptr;
  ASSERT_EQ(editGlobals(&globals), 1);
  ASSERT_NE(globals, nullptr);
  EXPECT_EQ(editGlobals(nullptr), 0);
  const FixingGlobals kept = *globals;
  const char16_t empty[1] = {0};
  const int32_t dn = 100;
  EXPECT_EQ(getSystemSchellenabstand(empty, empty, empty, &dn), 1100.0);
  std::memset(globals->system, 0, sizeof globals->system);
  std::memcpy(globals->system, u"Guss", 8);
  EXPECT_EQ(getSystemSchellenabstand(empty, empty, empty, &dn), 2000.0);
  *globals = kept;

  const double a[3] = {0, 0, 0}, b[3] = {1000, 0, 0}, d[3] = {0, 0, 1};
  FixingPoint point{};
  point.dn = 100;
  // Missing arguments, no points, no start element, no drawing: nothing drawn.
  EXPECT_EQ(autoBefestigung(empty, u"1F", a, b, d, nullptr, 1), 0);
  EXPECT_EQ(autoBefestigung(empty, u"1F", a, b, d, &point, 0), 0);
  EXPECT_EQ(autoBefestigung(empty, empty, a, b, d, &point, 1), 0);
  EXPECT_EQ(autoBefestigung(empty, u"1F", a, b, d, &point, 1), 0);
  // The bill: missing arrays refused, no drawing no lines.
  FixingHandle handle{};
  FixingBillLine line{};
  EXPECT_EQ(getStueckListeDaten_DLL(nullptr, 1, &line, 1), -1);
  EXPECT_EQ(getStueckListeDaten_DLL(&handle, 1, nullptr, 1), -1);
  EXPECT_EQ(getStueckListeDaten_DLL(&handle, -1, &line, 1), -1);
  EXPECT_EQ(getStueckListeDaten_DLL(&handle, 1, &line, 1), 0);
  EXPECT_EQ(startBefestModuleFunc(L"Abwasser", L"Rodevuzebefestigung"), 1);
  EXPECT_EQ(startBefestModuleFunc(L"", L"x"), 0);
}

}  // namespace
