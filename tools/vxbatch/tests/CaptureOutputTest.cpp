// What the capture step leaves in its output folder for the fault drawing
// (tests/fixtures/capture_faults.dxf, `vxbatch network`) and for the house of
// the main job: the module's report file and result file, the saved drawing
// with its markers and report dictionary read by our reader and by ezdxf.
// The expected reports are worked out by hand from the fault drawing's
// coordinates (tools/fixturegen --faults).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "ShellOutput.h"
#include "afx/encoding.h"
#include "afx/textfile.h"
#include "arx/arx.h"
#include "base3d/objects/VxReportDict.h"

namespace {

namespace fs = std::filesystem;

const std::string kFaults = VXBATCH_FAULTS_OUT;
const std::string kExample = VXBATCH_EXAMPLE_OUT;

CString Text(const std::string& path) {
  CString text;
  EXPECT_TRUE(afx::ReadTextFile(CString(path.c_str()), text)) << path;
  return text;
}

int Count(const CString& text, const wchar_t* part) {
  int n = 0;
  for (int at = text.Find(part); at >= 0; at = text.Find(part, at + 1)) ++n;
  return n;
}

bool HaveEzdxf() { return std::system("/usr/bin/python3 -c 'import ezdxf' 2>/dev/null") == 0; }

// Report markers (block references on "Report") and pipes on circulation
// layers, as ezdxf reads them.
std::string EzdxfFacts(const std::string& path) {
  return Output(
      "/usr/bin/python3 -c \"import sys, ezdxf\n"
      "d = ezdxf.readfile(sys.argv[1])\n"
      "a = d.audit()\n"
      "print('errors', len(a.errors))\n"
      "for e in d.modelspace().query('INSERT[layer==\\\"Report\\\"]'):\n"
      "    p = e.dxf.insert\n"
      "    print('marker %d %d %d' % (round(p.x), round(p.y), round(p.z)))\n"
      "print('circulation', len(d.modelspace().query('*[layer ? \\\".*_TWZ\\\"]')))\n"
      "\" '" +
      path + "' 2>&1");
}

}  // namespace

// An open end at (2000,0) where a branch pipe ends on the middle of the main
// run; five elements outside the closed network (the crossing pipe, the
// branch pipe and its WC, the pipe connected to nothing, the WC without
// pipe). The closed network is captured.
TEST(CaptureOutput, FaultDrawingReportsInTheReportFile) {
  const CString log = Text(kFaults + "/errlog.txt");
  EXPECT_EQ(log.Find(L"Offenes Ende:\n"), 0) << log.GetString();
  EXPECT_EQ(Count(log, L"Offenes Ende:\n"), 1);
  EXPECT_EQ(Count(log, L"Nicht verbundenes Bauteil gefunden:\nDas Bauteil wird nicht erfasst"), 5);

  const CString results = Text(kFaults + "/results.txt");
  EXPECT_GE(results.Find(L"Ergebnis: erfasst\r\n"), 0) << results.GetString();
  EXPECT_GE(results.Find(L"Anlagen: 1\r\n"), 0) << results.GetString();
}

TEST(CaptureOutput, SavedFaultDrawingHoldsMarkerAndReports) {
  AcDbDatabase db(false);
  const std::wstring file = afx::NarrowToWide(kFaults + "/capture_faults.dxf");
  ASSERT_EQ(db.dxfIn(file.c_str()), Acad::eOk);
  VxReportDict* dict = VxReportDict::getInstance(&db, AcDb::kForRead);
  ASSERT_NE(dict, nullptr);
  const auto reports = dict->getReports(VxReportKey{L"Rodevuze Trinkwasser", 3});
  dict->close();
  int open = 0, lost = 0;
  for (const VxReport& r : reports) {
    open += r.title == L"Offenes Ende" && r.kind == 0 && r.position.isEqualTo(AcGePoint3d(2000, 0, 300));
    lost += r.title == L"Nicht verbundenes Bauteil gefunden" && r.kind == 1;
  }
  EXPECT_EQ(reports.size(), 6u);
  EXPECT_EQ(open, 1);
  EXPECT_EQ(lost, 5);

  if (!HaveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed: the saved drawing is not read by ezdxf";
  EXPECT_EQ(EzdxfFacts(kFaults + "/capture_faults.dxf"), "errors 0\nmarker 2000 0 300\ncirculation 0\n");
}

// The house of the main job is captured without a marker; seven circulation
// pipes come back through ezdxf (the example draws its circulation as copper lines, the line back
// to the heater in three pieces beside its balancing valve and pump).
TEST(CaptureOutput, HouseCapturedWithoutReports) {
  const CString results = Text(kExample + "/results.txt");
  EXPECT_GE(results.Find(L"Ergebnis: erfasst\r\n"), 0) << results.GetString();
  EXPECT_GE(results.Find(L"Zirkulationsanlagen: 1\r\n"), 0) << results.GetString();
  if (!HaveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed: the saved drawing is not read by ezdxf";
  EXPECT_EQ(EzdxfFacts(kExample + "/Haus_Trinkwasser.dxf"), "errors 0\ncirculation 7\n");
}

// The sections' sizing columns. The house is a plan drawn in 3D (drawing type 2), so heights run
// along z, from where the flow enters each component to where it leaves. Section 1 starts at the
// house connection (TW_VMAX1, 2 m/s) and runs through the meter and the two valves (pipes 350 + 100
// + 100 + 100 mm). Section 4 takes the cold riser from z 300 to z 3300 behind T3 (in and out at
// z 300), cold water at 10 °C: 1000.64927 kg/m³ * 9.81 * 3.0 m = 29449 Pa. Section 10 is the hot
// run from the heater's tee T6 up the riser to T7, 2.95 + 3.0 + 1.0 m, rising from z 300 to z 3300,
// hot water at 60 °C: rho = 1002.045 - 6.17943 - 13.31338 + 0.86207 = 983.414 kg/m³, * 9.81 * 3.0 =
// 28942 Pa. (The risers are the copper lines A6 and AF of the drawing; with the hot riser one pipe
// system with the lines before and after it, the three make one section, where the riser was a
// multilayer section of its own.) Section 8 runs from T1 to the heater on the ground floor: no height. No
// consumer asks a minimum DN and no inliner limits the DN. A section of a consumer alone has no
// pipe and so no velocity limit.
TEST(CaptureOutput, SectionListingHasTheSizingColumns) {
  const CString results = Text(kExample + "/results.txt");
  EXPECT_GE(results.Find(L"Nr\tMedium\tLänge m\tDN min\tDN max\tv max m/s\tHöhe m\tp geod Pa\tBauteile\r\n"), 0)
      << results.GetString();
  for (const wchar_t* line :
       {L"\r\n1\t1\t0.650\t-\t-\t2.00\t0.000\t0\t", L"\r\n4\t1\t3.900\t-\t-\t5.00\t3.000\t29449\t1:A5 1:A6 105:B0\r\n",
        L"\r\n10\t2\t6.950\t-\t-\t5.00\t3.000\t28942\t1:AE 1:AF 1:C9 105:CA\r\n",
        L"\r\n8\t1\t0.550\t-\t-\t5.00\t0.000\t0\t", L"\r\n7\t16\t0.000\t-\t-\t-\t0.000\t0\t"})
    EXPECT_GE(results.Find(line), 0) << CString(line).GetString();
}
