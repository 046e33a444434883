// The design tables of gravity drainage, read once from "Rodevuze Abwasser\Calculation\" of the
// installation: stacks by total flow, single and collective connection pipes, the application
// limits of connection pipes ("Bemessungstabellen.txt") and the SP 30.13330 stack tables
// ("SP30_Fallleitungen.txt"). A value "-" in a file is no limit (+∞).
#pragma once

#include <map>
#include <string>
#include <vector>

#include <afx/string.h>

namespace awtables {

// Columns of the stack table: DIN 1986-100 without / with swept-entry branches, EN 12056-2
// Table 11 and Table 12 likewise.
enum StackColumn { kDinA = 0, kDinB, kT11A, kT11B, kT12A, kT12B, kStackColumns };

struct StackRow {
  int size = 0;
  double limit[kStackColumns] = {};
  int wc = 0;  // 0 any, 1 no WC, 2 no WC or (DIN) a flush volume of at most 6 l
};
struct SingleRow {
  int size = 0;
  double vented = 0.0, unvented = 0.0;  // a negative limit: the row is not in that column
  int condition = 0;                    // 0 none, 1 no WC or V ≤ 6 l, 2 W ≤ 2 and bends ≤ 90°
};
struct DinCollectiveRow {
  int size = 0;
  double sum[3] = {};  // by K ≤ 0.5, ≤ 0.7, above; negative: no row in that column
  double wcs[3] = {};  // largest number of WCs (+∞ any)
};
struct OenormCollectiveRow {
  int size = 0;
  double sum[2] = {}, duMax[2] = {}, wcs[2] = {}, bends[2] = {};  // vented [0], unvented [1]
};
struct KLimit {
  double kUpTo = 0.0;
  double limit = 0.0;
};
struct ApplicationLimits {
  double hMax, lMax, lMaxSmallDn, lMaxLargeDn, bMax, q1, q1Collective, q2;
};
// One row of an SP 30.13330 table: vented rows have no angle (0) and three limits (45°, 60°,
// 90°); unvented rows one angle class and the flows over h = 1, 2, … m.
struct Sp30Row {
  int angle = 0;
  int floorLimit = 0;
  int stack = 0;
  std::vector<double> values;
};

class AwDesignTables {
 public:
  // Reads both files from the folder (ending with a separator); false with `error` set when one
  // is missing or broken (every table then stays as far as it was read).
  bool load(const CString& folder);
  bool isLoaded() const { return m_loaded; }
  const CString& getError() const { return m_error; }

  // The requested stack size of the column for Qtot (the last row compared at one decimal);
  // 207 with `exceeded` set beyond the last row. 0 without the table.
  int stackSize(StackColumn column, double qtot, int wcs, double flushVolume, bool din, bool& exceeded) const;
  // The last row's limit of a column (the application limit of the stack).
  double stackLimit(StackColumn column) const;
  // The size value of a single connection pipe (GetMinInnendurchmesserEAL).
  int singleSize(bool vented, double q, int wcs, double flushVolume, double bends) const;
  // The DIN 1986-100 collective connection pipe by ΣDU, K and WCs.
  int dinCollectiveSize(double k, double sum, int wcs) const;
  // The ΣDU limit by K of a vented DIN collective connection pipe.
  double dinCollectiveLimit(double k) const;
  // The ÖNORM B 2501 collective connection pipe; 0 when no row fits.
  int oenormCollectiveSize(bool vented, double sum, double duMax, int wcs, double bends) const;
  // The limits of a single connection pipe by standard and venting; all +∞ for an unknown one.
  ApplicationLimits applicationLimits(int standard, bool vented) const;
  // The rows of an SP 30.13330 table by its name in the file ("Tabelle6_PE" …).
  const std::vector<Sp30Row>* sp30Table(const std::string& name) const;

 private:
  bool parse(const std::wstring& text, const CString& file);

  bool m_loaded = false;
  CString m_error;
  std::vector<StackRow> m_stacks;
  std::vector<SingleRow> m_single;
  std::vector<DinCollectiveRow> m_dinCollective;
  std::vector<KLimit> m_kLimits;
  std::vector<OenormCollectiveRow> m_oenormCollective;
  std::map<int, ApplicationLimits> m_limits;  // key: standard · 2 + vented
  std::map<std::string, std::vector<Sp30Row>> m_sp30;
};

// The tables of the installation, read on first use; a missing or broken file is logged once.
const AwDesignTables& GetAwDesignTables();

}  // namespace awtables
