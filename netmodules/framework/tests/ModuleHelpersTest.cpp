// The icons of the module message box, and the polyline helpers.
#include <gtest/gtest.h>

#include <afxwin.h>
#include <netcommon/CadInterface.h>

#include "XDataWrapper.h"
#include "netframework/ModuleFunctions.h"
#include "netframework/NetModule.h"

namespace {

// Checks the flags, caption and answer of the module message box, and after it the helpers for
// polylines, drawn lengths and pointer arrays. The message box needs a module identity for its
// default caption and a scripted driver for its answers, while the helpers work on plain values
// without any setup.
TEST(ModuleMessageBox, IconFollowsTheButtons) {
  NetModuleIdentity id;
  id.moduleNumber = 2;
  id.title = L"Trinkwasser";
  SetNetModuleIdentity(id);
  XDataWrapper cad;
  CadInterface::Set(&cad);
  CScriptedDriver driver;
  CUserInteractionDriverScope scope(driver);

  struct Case {
    UINT type;
    UINT shown;
    const wchar_t* caption;
    const wchar_t* expectedCaption;
    int answer;
  };
  // Topmost is added in each case. An icon is added only if the caller gave none: a question mark
  // for yes/no, otherwise a warning. An empty caption becomes the module title.
  const Case cases[] = {
      {0, MB_TOPMOST | MB_ICONWARNING, L"", L"Trinkwasser", IDOK},
      {MB_YESNO, MB_YESNO | MB_TOPMOST | MB_ICONQUESTION, L"", L"Trinkwasser", IDYES},
      {MB_YESNO | MB_ICONQUESTION, MB_YESNO | MB_ICONQUESTION | MB_TOPMOST, L"Frage", L"Frage", IDNO},
      {MB_ICONINFORMATION, MB_ICONINFORMATION | MB_TOPMOST, L"", L"Trinkwasser", IDOK},
  };
  // Answers are queued up front and used in the order of the calls below.
  for (const Case& c : cases) driver.Answer(c.answer);
  size_t n = 0;
  for (const Case& c : cases) {
    EXPECT_EQ(c.answer, ShowModuleMessageBox(L"Text", c.type, c.caption));
    ASSERT_EQ(++n, driver.Messages().size());
    EXPECT_EQ(c.shown, driver.Messages().back().nType);
    EXPECT_EQ(CString(c.expectedCaption), driver.Messages().back().caption);
  }
  // The wrapper is a local variable, so the global pointer to it must go before the test returns.
  CadInterface::Set(nullptr);
}

TEST(GeometryHelpers, PolylineLengthAndEndpoints) {
  CArray<vxBasePoint3d, const vxBasePoint3d&> pts;
  EXPECT_EQ(0.0, GetPolylineLength(pts));
  pts.Add(vxBasePoint3d(1.0, 1.0, 1.0));
  EXPECT_EQ(0.0, GetPolylineLength(pts));
  // A single point is both start and end.
  EXPECT_EQ(0.0, GetEndpointDistance(pts));
  pts.Add(vxBasePoint3d(4.0, 5.0, 1.0));   // 5 (3-4-5 triangle)
  pts.Add(vxBasePoint3d(4.0, 5.0, 13.0));  // 12
  EXPECT_DOUBLE_EQ(17.0, GetPolylineLength(pts));
  EXPECT_DOUBLE_EQ(13.0, GetEndpointDistance(pts));  // 3-4-12 -> 13

  // Drawn lengths in m: drawing units / units per millimetre / 1000 × the medium's factor.
  const struct {
    // 0.1 units per millimetre means a unit of 10 mm: 250 / 0.1 = 2500 mm, and 2500 / 1000 × 1.0 =
    // 2.5 m.
    double drawn, unitsPerMillimetre, factor, metres;
  } lengths[] = {
      {2500.0, 1.0, 1.0, 2.5},   // a drawing in mm
      {250.0, 0.1, 1.0, 2.5},    // in cm: 250 cm
      {2.5, 0.001, 1.0, 2.5},    // in m
      {1000.0, 1.0, 1.1, 1.1},   // 1 m with a length factor of 1.1
      {1000.0, 0.0, 1.0, 1.0},   // no unit: read in mm
      {1000.0, -2.0, 1.0, 1.0},  // nor a negative one
  };
  for (const auto& c : lengths)
    EXPECT_DOUBLE_EQ(c.metres, DrawnLength(c.drawn, {c.unitsPerMillimetre, c.factor}))
        << c.drawn << " units at " << c.unitsPerMillimetre << " per mm";

  CPtrArray ptrs;
  int a = 0, b = 0;
  ptrs.Add(&a);
  ptrs.Add(&b);
  // The last argument is the index where the search starts: from 1 on it finds b but no longer a,
  // which is at 0. A start past the end finds nothing.
  EXPECT_TRUE(ArrayContainsPointer(ptrs, &b, 1));
  EXPECT_FALSE(ArrayContainsPointer(ptrs, &a, 1));
  EXPECT_FALSE(ArrayContainsPointer(ptrs, &b, 5));
}

}  // namespace
