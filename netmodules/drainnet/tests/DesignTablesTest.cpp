// The standards' design tables as the installation ships them (stacks, single and collective
// connection pipes, application limits, SP 30.13330 stacks) against the standards' rows, and the
// reading of broken table files.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "drainnet/DrainDesignTables.h"
#include "drainnet/GravityDesign.h"

using namespace awtables;

namespace {

const AwDesignTables& ShippedTables() {
  const AwDesignTables& t = GetAwDesignTables();
  EXPECT_TRUE(t.isLoaded()) << CStringA(t.getError()).GetString();
  return t;
}

}  // namespace

// DIN 1986-100 Table 8 and EN 12056-2 Tables 11 and 12. Four flats of ΣDU 5.5 with 6-l WCs:
// Qtot = 0.5 · √22 = 2.345 l/s; without swept entries rows 57 and 68 take no WC and 75 carries
// 2.0 < 2.345, so 81 (2.7 l/s, WCs of at most 6 l); with swept entries 75 (2.6 l/s); 9-l WCs
// (ΣDU 24, Qtot 0.5 · √24 = 2.449) skip 75 and 81: 96. The 184 row holds 16.04 (16.0 at one
// decimal); 16.06 is beyond. Under EN 12056 a WC rules out 57 to 81. Table 12 as the standard
// prints it: 7.6 / 10.0 l/s at 113 and 12.4 / 18.3 l/s at 146.
TEST(DrainDesignTables, StacksByTotalFlow) {
  const AwDesignTables& t = ShippedTables();
  struct Case {
    StackColumn column;
    double qtot;
    int wcs;
    double flush;
    bool din;
    int size;
    bool exceeded;
  };
  for (const Case& c : {
           Case{kDinA, 0.5 * std::sqrt(22.0), 4, 6.0, true, 81, false},
           Case{kDinB, 0.5 * std::sqrt(22.0), 4, 6.0, true, 75, false},
           Case{kDinA, 0.5 * std::sqrt(24.0), 4, 9.0, true, 96, false},
           Case{kDinA, 0.5, 0, 0.0, true, 57, false},
           Case{kDinA, 2.0, 1, 6.0, true, 75, false},
           Case{kDinA, 2.0, 1, 9.0, true, 96, false},
           Case{kDinA, 16.04, 0, 0.0, true, 184, false},
           Case{kDinA, 16.06, 0, 0.0, true, 207, true},
           Case{kDinB, 21.04, 0, 0.0, true, 184, false},
           Case{kT11A, 0.3, 1, 6.0, false, 96, false},
           Case{kT11A, 2.0, 0, 0.0, false, 75, false},
           Case{kT12A, 7.0, 0, 0.0, false, 113, false},
           Case{kT12A, 7.7, 0, 0.0, false, 146, false},
           Case{kT12B, 9.9, 0, 0.0, false, 113, false},
           Case{kT12B, 18.3, 0, 0.0, false, 146, false},
           Case{kT12B, 27.4, 0, 0.0, false, 207, true},
       }) {
    bool exceeded = false;
    EXPECT_EQ(t.stackSize(c.column, c.qtot, c.wcs, c.flush, c.din, exceeded), c.size) << c.column << " " << c.qtot;
    EXPECT_EQ(exceeded, c.exceeded) << c.column << " " << c.qtot;
  }
  EXPECT_DOUBLE_EQ(t.stackLimit(kDinA), 16.0);
  EXPECT_DOUBLE_EQ(t.stackLimit(kT12B), 27.3);
  // Every row of every column rises from the column without to the one with swept entries.
  for (const double q : {0.5, 1.5, 2.0, 2.7, 4.0, 5.8, 9.5, 16.0}) {
    bool ex = false;
    EXPECT_LE(t.stackSize(kT12B, q, 0, 0, false, ex), t.stackSize(kT12A, q, 0, 0, false, ex)) << q;
    EXPECT_LE(t.stackSize(kT12A, q, 0, 0, false, ex), t.stackSize(kT11A, q, 0, 0, false, ex)) << q;
  }
}

// Single connection pipes (EN 12056-2 Tables 5 and 8): vented 0.75 → 44, unvented 0.5 → 34; a
// vented 2.9 l/s with a 9-l WC skips 75 and takes 81 (W ≤ 2, bends ≤ 90°), with bends of 180° 96.
// Collective connection pipes (DIN 1986-100): K 0.5, ΣDU 9.0 without WC 70, with one WC 80, with
// three 100; K 0.7, ΣDU 10.0, two WCs 90; K 1.0, ΣDU 5.0, three WCs 90. ÖNORM B 2501: vented ΣDU
// 8.0, DUmax 2.0, one WC, bends 180°: 100 (the 90 row needs bends ≤ 90°); unvented ΣDU 16: none.
TEST(DrainDesignTables, ConnectionPipes) {
  const AwDesignTables& t = ShippedTables();
  EXPECT_EQ(t.singleSize(true, 0.75, 0, 0, 0), 44);
  EXPECT_EQ(t.singleSize(false, 0.5, 0, 0, 0), 34);
  EXPECT_EQ(t.singleSize(true, 0.3, 0, 0, 0), 44);  // no 34 when vented
  EXPECT_EQ(t.singleSize(true, 2.9, 1, 9.0, 45), 81);
  EXPECT_EQ(t.singleSize(true, 2.9, 1, 6.0, 45), 75);
  EXPECT_EQ(t.singleSize(true, 2.9, 1, 9.0, 180), 96);
  EXPECT_EQ(t.singleSize(false, 2.25, 3, 9.0, 0), 96);
  struct Din {
    double k, sum;
    int wcs, size;
  };
  for (const Din& c : {Din{0.5, 9.0, 0, 70}, Din{0.5, 9.0, 1, 80}, Din{0.5, 9.0, 3, 100}, Din{0.7, 10.0, 2, 90},
                       Din{1.0, 5.0, 3, 90}, Din{0.5, 13.1, 0, 100}, Din{1.0, 0.8, 0, 50}})
    EXPECT_EQ(t.dinCollectiveSize(c.k, c.sum, c.wcs), c.size) << c.k << " " << c.sum << " " << c.wcs;
  EXPECT_DOUBLE_EQ(t.dinCollectiveLimit(0.5), 16.0);
  EXPECT_DOUBLE_EQ(t.dinCollectiveLimit(0.7), 12.0);
  EXPECT_DOUBLE_EQ(t.dinCollectiveLimit(1.0), 6.4);
  EXPECT_EQ(t.oenormCollectiveSize(true, 8.0, 2.0, 1, 180), 100);
  EXPECT_EQ(t.oenormCollectiveSize(true, 8.0, 2.0, 1, 90), 90);
  EXPECT_EQ(t.oenormCollectiveSize(false, 1.5, 0.8, 0, 0), 50);
  EXPECT_EQ(t.oenormCollectiveSize(false, 16.0, 2.5, 0, 0), 0);
  // Application limits: DIN unvented 1 m, 4 m (DN ≤ 70) or 10 m, 270°; EN vented Q2 3.75; SP none.
  const ApplicationLimits din = t.applicationLimits(0, false);
  EXPECT_EQ(din.hMax, 1.0);
  EXPECT_EQ(din.lMaxSmallDn, 4.0);
  EXPECT_EQ(din.lMaxLargeDn, 10.0);
  EXPECT_EQ(din.bMax, 270.0);
  EXPECT_TRUE(std::isinf(din.q1));
  EXPECT_EQ(t.applicationLimits(1, true).q2, 3.75);
  EXPECT_EQ(t.applicationLimits(2, false).q1Collective, 15.0);
  EXPECT_TRUE(std::isinf(t.applicationLimits(3, true).hMax));
  EXPECT_TRUE(std::isinf(t.applicationLimits(7, true).lMax));  // an unknown standard: no limits
}

// SP 30.13330.2016 Tables 6 to 12: limits are inclusive; angle 46 counts as 60°, 61 as 90°; a floor
// pipe above the table's last class and a flow above every stack give 0; a key outside the list
// −1 with the table number kept. Unvented curves are read between their metres: PE-LD 45°, 44,
// F ≤ 50 at 1.5 m: (1.8 + 1.12) / 2 = 1.46 l/s.
TEST(DrainDesignTables, Sp30Stacks) {
  ShippedTables();
  struct Case {
    const wchar_t* material;
    double q;
    bool vented;
    int floor, angle;
    double height;
    int size, table;
  };
  for (const Case& c : {
           Case{L"RefMaterial_PE_LD", 5.1, true, 50, 45, 3.0, 79, 6},
           Case{L"RefMaterial_PE_LD", 5.11, true, 50, 45, 3.0, 96, 6},
           Case{L"RefMaterial_PE_LD", 8.5, true, 50, 45, 3.0, 0, 6},
           Case{L"RefMaterial_PE_LD", 1.07, true, 50, 45, 3.0, 44, 6},
           Case{L"RefMaterial_PE_HD", 4.8, true, 50, 46, 3.0, 79, 6},
           Case{L"RefMaterial_PE_HD", 4.81, true, 50, 46, 3.0, 96, 6},
           Case{L"RefMaterial_PE_HD", 3.2, true, 50, 61, 3.0, 79, 6},
           Case{L"RefMaterial_PVC", 5.85, true, 75, 45, 3.0, 96, 7},
           Case{L"RefMaterial_PVC", 1.0, true, 75, 45, 3.0, 96, 7},
           Case{L"RefMaterial_PVC", 5.86, true, 75, 45, 3.0, 0, 7},
           Case{L"RefMaterial_PVC", 1.0, true, 110, 45, 3.0, 0, 7},
           Case{L"RefMaterial_PP", 1.44, false, 40, 90, 1.0, 44, 11},
           Case{L"RefMaterial_PP", 1.45, false, 40, 90, 1.0, 96, 11},
           Case{L"RefMaterial_PP", 8.0, false, 40, 90, 1.0, 96, 11},
           Case{L"RefMaterial_PP", 8.01, false, 40, 90, 1.0, 0, 11},
           Case{L"RefMaterial_GUSS", 0.1, false, 100, 45, 1.0, 96, 12},
           Case{L"RefMaterial_GUSS", 12.0, false, 100, 45, 1.0, 146, 12},
           Case{L"RefMaterial_GUSS", 12.6, true, 150, 45, 1.0, 146, 9},
           Case{L"RefMaterial_PE_LD", 1.46, false, 50, 45, 1.5, 44, 10},
           Case{L"RefMaterial_PE_LD", 1.47, false, 50, 45, 1.5, 79, 10},
           Case{L"RefMaterial_PE_LD", 0.6, false, 50, 45, 20.0, 44, 10},  // held at the 9 m point
       }) {
    int table = 0;
    EXPECT_EQ(GetSp30StackDiameter(c.material, c.q, c.vented, c.floor, c.angle, c.height, table), c.size)
        << CStringA(c.material).GetString() << " " << c.q << " " << c.floor << " " << c.angle;
    EXPECT_EQ(table, c.table) << CStringA(c.material).GetString() << " " << c.q;
  }
  int table = 42;
  EXPECT_EQ(GetSp30StackDiameter(L"RefMaterial_PE", 1.0, true, 50, 45, 3.0, table), -1);
  EXPECT_EQ(table, 42);
  EXPECT_EQ(GetSp30MaxNormFlow(85.0f), 10.0);
  EXPECT_EQ(GetSp30MaxNormFlow(85.1f), 20.0);
  EXPECT_EQ(GetSp30MaxNormFlow(150.0f), 50.0);
  EXPECT_EQ(GetSp30MaxNormFlow(200.5f), 0.0);
}

// A missing file, a word that is no number, a row of the wrong length, an unknown section and a
// row outside any section: not read, with the file and line named.
TEST(DrainDesignTables, BrokenFilesAreRefused) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "i161_tables";
  std::filesystem::create_directories(folder);
  const std::filesystem::path shipped =
      std::filesystem::path(std::getenv("VX_INSTALL_ROOT") ? std::getenv("VX_INSTALL_ROOT") : "data") /
      "Rodevuze Abwasser" / "Calculation";
  std::filesystem::copy_file(shipped / "SP30_Fallleitungen.txt", folder / "SP30_Fallleitungen.txt",
                             std::filesystem::copy_options::overwrite_existing);
  const CString path(folder.string().c_str());
  struct Case {
    const char* text;
    const wchar_t* error;
  };
  for (const Case& c : {Case{"[Fallleitungen]\n57 0.5 x 0.5 0.7 0.7 0.9 1\n", L"Zeile 2: kein Zahlenwert"},
                        Case{"[Fallleitungen]\n57 0.5 0.7\n", L"Zeile 2: falsche Anzahl von Werten"},
                        Case{"# note\n[Rohre]\n", L"Zeile 2: Abschnitt unbekannt"},
                        Case{"57 0.5\n", L"Zeile 1: Zeile außerhalb eines Abschnitts"},
                        Case{"[Fallleitungen]\n57 0.5 0.7 0.5 0.7 0.7 0.9 1\n", L"unvollständig"}}) {
    std::ofstream(folder / "Bemessungstabellen.txt") << c.text;
    AwDesignTables t;
    EXPECT_FALSE(t.load(path + L"/")) << c.text;
    EXPECT_FALSE(t.isLoaded());
    EXPECT_GE(t.getError().Find(c.error), 0) << CStringA(t.getError()).GetString();
  }
  std::filesystem::remove(folder / "Bemessungstabellen.txt");
  AwDesignTables t;
  EXPECT_FALSE(t.load(path + L"/"));
  EXPECT_GE(t.getError().Find(L"Datei fehlt"), 0);
  std::filesystem::remove_all(folder);
}
