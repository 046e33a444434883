// Reading the gravity design tables and the lookups of the standards' tables.
#include "drainnet/DrainDesignTables.h"

#include <cmath>
#include <limits>
#include <mutex>
#include <sstream>

#include <afx/textfile.h>
#include <corebase/InstallRoot.h>
#include <corebase/Logger.h>
#include <netframework/NumericHelpers.h>

namespace awtables {

namespace {

// Infinity lets an ordinary "value <= limit" accept every finite value, so most lookups need no
// special case for "-". The stack table is different: there it marks the end of the column.
constexpr double kNone = std::numeric_limits<double>::infinity();

// One number of a table: "-" is no limit; false for anything that is not a finite number.
bool ReadCell(const std::wstring& cell, double& value) {
  if (cell == L"-") {
    value = kNone;
    return true;
  }
  try {
    size_t used = 0;
    value = std::stod(cell, &used);
    // The whole cell must be consumed, so "12x" is refused although its beginning is a number.
    // Words that stod reads as infinity or NaN are refused too; "-" is the only way to write no
    // limit.
    return used == cell.size() && std::isfinite(value);
  } catch (...) {
    return false;
  }
}

// The expected number of cells of a row in a section; 0 for any count of at least 4 (the unvented
// SP 30.13330 curves), −1 for an unknown section.
int ExpectedCells(const std::wstring& section) {
  if (section == L"Fallleitungen") return 8;
  if (section == L"Einzelanschluss") return 4;
  if (section == L"SammelanschlussDIN") return 7;
  if (section == L"SammelanschlussGrenzeK") return 2;
  if (section == L"SammelanschlussOENORM") return 9;
  if (section == L"Anwendungsgrenzen") return 10;
  // The number after "Tabelle" decides: "Tabelle6" needs exactly 5 cells, "Tabelle12" at least 4.
  if (section.rfind(L"Tabelle", 0) == 0) return std::wcstol(section.c_str() + 7, nullptr, 10) < 10 ? 5 : 0;
  return -1;
}

}  // namespace

// Adds the rows of one text to the tables, so several files can be read in turn. Rows keep the
// order of the file, and the lookups depend on it because they return the first row that fits. The
// first bad line ends the reading with its number in m_error; rows read before it remain.
bool AwDesignTables::parse(const std::wstring& text, const CString& file) {
  std::wistringstream lines(text);
  std::wstring line, section;
  int number = 0;
  const auto fail = [&](const wchar_t* what) {
    m_error.Format(L"%s, Zeile %d: %s", file.GetString(), number, what);
    return false;
  };
  while (std::getline(lines, line)) {
    ++number;
    if (const size_t hash = line.find(L'#'); hash != std::wstring::npos) line.erase(hash);
    std::wistringstream words(line);
    std::vector<std::wstring> cells;
    for (std::wstring w; words >> w;) cells.push_back(w);
    if (cells.empty()) continue;
    if (cells[0].front() == L'[') {
      if (cells.size() != 1 || cells[0].back() != L']' || cells[0].size() < 3) return fail(L"Abschnitt ungültig");
      section = cells[0].substr(1, cells[0].size() - 2);
      if (ExpectedCells(section) < 0) return fail(L"Abschnitt unbekannt");
      continue;
    }
    // Before the first heading the section name is empty, which counts as unknown and rejects the
    // row.
    const int expected = ExpectedCells(section);
    if (expected < 0) return fail(L"Zeile außerhalb eines Abschnitts");
    if ((expected > 0 && static_cast<int>(cells.size()) != expected) || (expected == 0 && cells.size() < 4))
      return fail(L"falsche Anzahl von Werten");
    std::vector<double> v(cells.size());
    for (size_t i = 0; i < cells.size(); ++i)
      if (!ReadCell(cells[i], v[i])) return fail(L"kein Zahlenwert");
    const auto size = static_cast<int>(v[0] == kNone ? 0 : v[0]);
    if (section == L"Fallleitungen") {
      StackRow r;
      r.size = size;
      for (int c = 0; c < kStackColumns; ++c) r.limit[c] = v[1 + c];
      r.wc = static_cast<int>(v[7]);
      m_stacks.push_back(r);
    } else if (section == L"Einzelanschluss") {
      m_single.push_back(SingleRow{size, v[1], v[2], static_cast<int>(v[3])});
    } else if (section == L"SammelanschlussDIN") {
      DinCollectiveRow r;
      r.size = size;
      // Three pairs of sum and WC count follow the size: c = 1 reads cells 3 and 4.
      for (int c = 0; c < 3; ++c) {
        r.sum[c] = v[1 + 2 * c];
        r.wcs[c] = v[2 + 2 * c];
      }
      m_dinCollective.push_back(r);
    } else if (section == L"SammelanschlussGrenzeK") {
      m_kLimits.push_back(KLimit{v[0], v[1]});
    } else if (section == L"SammelanschlussOENORM") {
      OenormCollectiveRow r;
      r.size = size;
      // Two groups of four cells, first vented, then unvented, as oenormCollectiveSize selects
      // them: c = 1 reads cells 5 to 8.
      for (int c = 0; c < 2; ++c) {
        r.sum[c] = v[1 + 4 * c];
        r.duMax[c] = v[2 + 4 * c];
        r.wcs[c] = v[3 + 4 * c];
        r.bends[c] = v[4 + 4 * c];
      }
      m_oenormCollective.push_back(r);
    } else if (section == L"Anwendungsgrenzen") {
      // Standard and ventilation share one key: standard 2 gives 4 unvented and 5 vented.
      // applicationLimits must build the key in the same way. A repeated row replaces the earlier
      // one.
      m_limits[size * 2 + (v[1] != 0.0 ? 1 : 0)] = ApplicationLimits{v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9]};
    } else {
      Sp30Row r;
      // Rows of the vented tables have no angle cell, so all following cells move one place to the
      // left and the angle is set to 0.
      const bool vented = expected == 5;
      r.angle = vented ? 0 : static_cast<int>(v[0]);
      r.floorLimit = static_cast<int>(v[vented ? 0 : 1]);
      r.stack = static_cast<int>(v[vented ? 1 : 2]);
      r.values.assign(v.begin() + (vented ? 2 : 3), v.end());
      m_sp30[std::string(section.begin(), section.end())].push_back(std::move(r));
    }
  }
  return true;
}

bool AwDesignTables::load(const CString& folder) {
  *this = AwDesignTables();
  for (const wchar_t* name : {L"Bemessungstabellen.txt", L"SP30_Fallleitungen.txt"}) {
    CString text;
    if (!afx::ReadTextFile(folder + name, text)) {
      m_error = folder + name + L": Datei fehlt";
      return false;
    }
    if (!parse(std::wstring(text.GetString()), CString(name))) return false;
  }
  // A file can be readable and still lack a section; without this check such a gap would show up
  // only as lookups without a result.
  if (m_stacks.empty() || m_single.empty() || m_dinCollective.empty() || m_oenormCollective.empty() ||
      m_kLimits.empty() || m_limits.empty() || m_sp30.empty()) {
    m_error = folder + L": Bemessungstabellen unvollständig";
    return false;
  }
  // Set last, so a load that stopped halfway does not count as loaded.
  m_loaded = true;
  return true;
}

// Goes down the rows and returns the first size whose limit in the column carries the flow. Two
// results mean failure: exceeded with the size of the row where the column ends, or 0 without
// exceeded when the rows run out.
int AwDesignTables::stackSize(StackColumn column, double qtot, int wcs, double flushVolume, bool din,
                              bool& exceeded) const {
  exceeded = false;
  for (size_t i = 0; i < m_stacks.size(); ++i) {
    const StackRow& r = m_stacks[i];
    const double limit = r.limit[column];
    if (limit == kNone) {  // beyond the table
      exceeded = true;
      return r.size;
    }
    if (r.wc == 1 && wcs > 0) continue;
    // Rows marked 2 are open to stacks with WCs only under DIN and with at most 6 l of flush
    // volume; rows marked 1 are closed to them altogether.
    if (r.wc == 2 && wcs > 0 && !(din && flushVolume <= 6.0)) continue;
    // Only the last limit of a column is compared with a rounded flow. With a last limit of 16.0,
    // a flow of 16.04 still fits and 16.06 does not; on an earlier row the smallest excess already
    // leads to the next size.
    const bool last = i + 1 == m_stacks.size() || m_stacks[i + 1].limit[column] == kNone;
    if ((last ? RoundToDecimals(qtot, 1) : qtot) <= limit) return r.size;
  }
  return 0;
}

double AwDesignTables::stackLimit(StackColumn column) const {
  double limit = 0.0;
  for (const StackRow& r : m_stacks)
    if (r.limit[column] != kNone) limit = r.limit[column];
  return limit;
}

int AwDesignTables::singleSize(bool vented, double q, int wcs, double flushVolume, double bends) const {
  for (const SingleRow& r : m_single) {
    const double limit = vented ? r.vented : r.unvented;
    // A negative limit means that the size is not offered for this kind of ventilation.
    if (limit < 0.0) continue;
    if (r.condition == 1 && !(wcs <= 0 || flushVolume <= 6.0)) continue;
    if (r.condition == 2 && !(wcs <= 2 && bends <= 90.0)) continue;
    if (q <= limit) return r.size;
  }
  return 0;
}

int AwDesignTables::dinCollectiveSize(double k, double sum, int wcs) const {
  // The boundaries belong to the lower column: 0.5 uses the first, 0.6 and 0.7 the second, larger
  // values the third.
  const int c = k <= 0.5 ? 0 : k <= 0.7 ? 1 : 2;
  for (const DinCollectiveRow& r : m_dinCollective)
    if (r.sum[c] >= 0.0 && sum <= r.sum[c] && wcs <= r.wcs[c]) return r.size;
  return 0;
}

double AwDesignTables::dinCollectiveLimit(double k) const {
  for (const KLimit& l : m_kLimits)
    if (k <= l.kUpTo) return l.limit;
  // For a k beyond the last row the limit is 0, so any positive sum counts as exceeding it.
  return 0.0;
}

int AwDesignTables::oenormCollectiveSize(bool vented, double sum, double duMax, int wcs, double bends) const {
  const int c = vented ? 0 : 1;
  for (const OenormCollectiveRow& r : m_oenormCollective)
    if (sum <= r.sum[c] && duMax <= r.duMax[c] && wcs <= r.wcs[c] && bends <= r.bends[c]) return r.size;
  return 0;
}

ApplicationLimits AwDesignTables::applicationLimits(int standard, bool vented) const {
  const auto it = m_limits.find(standard * 2 + (vented ? 1 : 0));
  if (it != m_limits.end()) return it->second;
  // A pair of standard and ventilation without a row has no limits; comparisons with infinity then
  // accept every finite value.
  return ApplicationLimits{kNone, kNone, kNone, kNone, kNone, kNone, kNone, kNone};
}

// Returns null for an unknown table. The pointer refers to rows owned by this object.
const std::vector<Sp30Row>* AwDesignTables::sp30Table(const std::string& name) const {
  const auto it = m_sp30.find(name);
  return it == m_sp30.end() ? nullptr : &it->second;
}

const AwDesignTables& GetAwDesignTables() {
  static AwDesignTables tables;
  static std::once_flag once;
  // Loading happens at the first call and only once, even with several threads. A failed load is
  // logged and not repeated; callers still get the object and must check isLoaded() before they
  // use a lookup.
  std::call_once(once, [] {
    if (!tables.load(vxInstall::GetInstallRoot() + L"Rodevuze Abwasser\\Calculation\\"))
      CLogger::Log((L"Rodevuze Abwasser: " + tables.getError()).GetString());
  });
  return tables;
}

}  // namespace awtables
