// Fluid property tables: rows by temperature, values interpolated between rows and held at the ends,
// and the media files and their text form as data trees.
#include "PipeTab/MediumTab.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>
#include <stdexcept>

#include <corebase/CheckedNumber.h>
#include <corebase/DataTree.h>
#include <corebase/RefusedValues.h>
#include <corebase/Translation.h>

namespace {

const wchar_t* const kComment =
    L"Temperaturabhängige Stoffwerte für Fluide. Spaltenaufbau; [t] = °C, [rho] = kg/m³, "
    L"[cp] = J/(kg K), [ny] = 1e-009 m²/s";

}  // namespace

MediumTabClass::MediumTabClass() = default;
MediumTabClass::~MediumTabClass() = default;

const MediumTabClass::Row& MediumTabClass::At(int i) const {
  if (i < 0 || i >= GetTablen()) throw std::invalid_argument("MediumTabClass: row index");
  return m_rows[static_cast<size_t>(i)];
}

MediumTabClass::Row& MediumTabClass::At(int i) {
  if (i < 0 || i >= GetTablen()) throw std::invalid_argument("MediumTabClass: row index");
  return m_rows[static_cast<size_t>(i)];
}

int MediumTabClass::GetTemp(int i) const { return At(i).t; }
double MediumTabClass::GetRho(int i) const { return At(i).rho; }
double MediumTabClass::GetCp(int i) const { return At(i).cp; }
double MediumTabClass::GetNy(int i) const { return At(i).ny; }
void MediumTabClass::SetTemp(int i, int t) { At(i).t = t; }
void MediumTabClass::SetRho(int i, double v) { At(i).rho = v; }
void MediumTabClass::SetCp(int i, double v) { At(i).cp = v; }
void MediumTabClass::SetNy(int i, double v) { At(i).ny = v; }

void MediumTabClass::InsertRow(int i, const Row& row) {
  if (i < 0 || i >= GetTablen())
    m_rows.push_back(row);
  else
    m_rows.insert(m_rows.begin() + i, row);
}

void MediumTabClass::RemoveRow(int i) {
  if (i >= 0 && i < GetTablen()) m_rows.erase(m_rows.begin() + i);
}

void MediumTabClass::removeData() {
  m_nID = -1;
  m_rows.clear();
  m_sName.Empty();
}

void MediumTabClass::SortRows() {
  std::stable_sort(m_rows.begin(), m_rows.end(), [](const Row& a, const Row& b) { return a.t < b.t; });
}

double MediumTabClass::Value(double T, Prop p) const {
  auto get = [p](const Row& r) { return p == kRho ? r.rho : p == kCp ? r.cp : r.ny; };
  if (m_rows.empty()) return 0.0;
  const double t = T - 273.15;
  // The rows may stand in any order (SetTemp does not sort): find the neighbours of t by value,
  // as a walk over the rows sorted stably by temperature would.
  const Row* lower = nullptr;  // highest temperature below t (the last such row)
  const Row* upper = nullptr;  // lowest temperature above t (the first such row)
  for (const Row& r : m_rows) {
    if (r.t == t) return get(r);
    if (r.t < t && (!lower || r.t >= lower->t)) lower = &r;
    if (r.t > t && (!upper || r.t < upper->t)) upper = &r;
  }
  if (!upper) return get(*lower);
  if (!lower) return get(*upper);
  // In double: the temperatures of a file may lie the whole int range apart.
  const double span = static_cast<double>(upper->t) - lower->t;
  const double a = get(*lower), d = get(*upper) - a;
  const double v = a + (t - lower->t) * d / span;
  // Values near the end of the double range: the share of the span first, so that the step stays
  // within the two rows' difference.
  return std::isfinite(v) ? v : a + d * ((t - lower->t) / span);
}

double MediumTabClass::Rho(double T) const { return Value(T, kRho); }
double MediumTabClass::Cp(double T) const { return Value(T, kCp); }
double MediumTabClass::Ny(double T) const { return Value(T, kNy) * 1e-9; }
double MediumTabClass::Alpha(double T1, double T2) const { return Rho(T1) / Rho(T2) - 1.0; }

const wchar_t* MediumTabClass::GetName() {
  m_sNameShown = CTranslationManager::GetInstance().GetDataText(m_sName, PipeTabTranslationModule());
  return m_sNameShown;
}

int MediumTabClass::ReadTree(const CNode& root) {
  removeData();
  if (root.GetName() != L"FLUIDDATEN") return 0;
  const CLeaf* version = root.FindLeaf(L"VERSION");
  const CLeaf* name = root.FindLeaf(L"DISPLAYNAME");
  if (!version || !name) return 0;
  m_nVersion = version->GetIntLeafValue();
  m_sName = name->GetOnlyValue();
  if (const CLeaf* file = root.FindLeaf(L"FILENAME")) m_sFileName = file->GetOnlyValue();
  if (const CLeaf* id = root.FindLeaf(L"ID")) m_nID = id->GetIntLeafValue(-1);
  const CNode* data = root.FindChild(L"FLUIDDATA");
  if (!data) return 0;

  // A row's four fields: the temperature clamped to int's range, the properties finite. A field
  // that is no finite number refuses the whole text (nothing half read), named in the log.
  bool refused = false;
  auto field = [&](const CString& text, const wchar_t* name, double& out) {
    if (text.IsEmpty()) {
      out = 0.0;
      return;
    }
    if (!vxNumber::ReadOrRefuse(
            std::wstring_view(text.GetString(), size_t(text.GetLength())), out, vxNumber::Rule::Any(),
            [this] { return L"Medium \"" + std::wstring(m_sName.GetString()) + L"\""; }, name))
      refused = true;
  };
  auto take = [&](const CString& t, const CString& rho, const CString& cp, const CString& ny) {
    double temperature = 0.0;
    Row r;
    field(t, L"TEMP", temperature);
    field(rho, L"RHO", r.rho);
    field(cp, L"CP", r.cp);
    field(ny, L"NY", r.ny);
    r.t = static_cast<int>(std::clamp(temperature, double(INT_MIN), double(INT_MAX)));
    if (!r.IsEmpty()) m_rows.push_back(r);
  };
  if (m_nVersion == 1) {
    for (const CNode* d = data->FindChild(L"DATA"); d; d = data->FindChild(L"DATA", d)) {
      const CLeaf* t = d->FindLeaf(L"TEMP");
      const CLeaf* rho = d->FindLeaf(L"RHO");
      const CLeaf* cp = d->FindLeaf(L"CP");
      const CLeaf* ny = d->FindLeaf(L"NY");
      if (!t || !rho || !cp || !ny) continue;
      take(t->GetOnlyValue(), rho->GetOnlyValue(), cp->GetOnlyValue(), ny->GetOnlyValue());
    }
  } else if (m_nVersion == 2) {
    for (const CLeaf* fd = data->FindLeaf(L"FD"); fd; fd = data->FindLeaf(L"FD", fd)) {
      CString values[4];
      if (fd->GetFirstValue(values[0]))
        for (int k = 1; k < 4 && fd->GetNextValue(values[k]); ++k) {}
      take(values[0], values[1], values[2], values[3]);
    }
  } else {
    return 0;
  }
  if (refused) {
    m_rows.clear();
    return 0;
  }
  SortRows();
  return m_rows.empty() ? 0 : 1;
}

CNode* MediumTabClass::BuildTree(bool bFile) {
  SortRows();
  m_nVersion = 2;
  auto* root = new CNode(L"FLUIDDATEN");
  root->AddLeaf(L"VERSION", m_nVersion);
  if (bFile) root->AddLeaf(L"COMMENT", L"")->SetOnlyValue(kComment);
  if (!bFile) root->AddLeaf(L"FILENAME", L"")->SetOnlyValue(m_sFileName);
  root->AddLeaf(L"DISPLAYNAME", L"")->SetOnlyValue(m_sName);
  if (!bFile) root->AddLeaf(L"ID", m_nID);
  CNode* data = root->AddChild(L"FLUIDDATA");
  for (const Row& r : m_rows) {
    if (r.IsEmpty()) continue;
    CLeaf* fd = data->AddLeaf(L"FD", L"");
    fd->InitSetValues(L':');
    CString t;
    t.Format(L"%i", r.t);
    fd->SetFirstValue(t.GetString());
    fd->SetNextValue(r.rho, L"%f");
    fd->SetNextValue(r.cp, L"%f");
    fd->SetNextValue(r.ny, L"%f");
    fd->ExitSetValues();
  }
  return root;
}

int MediumTabClass::LoadMedium(const wchar_t* path) {
  std::unique_ptr<CNode> root(TreeItems::ReadFromFile(path, 1));
  if (!root) return 0;
  m_sFileName = path;
  return ReadTree(*root);
}

int MediumTabClass::SaveMedium(const wchar_t* path) {
  std::unique_ptr<CNode> root(BuildTree(true));
  return root->WriteToFile(path, false, true, true, 0, L':') ? 1 : 0;
}

int MediumTabClass::readFromString(const CString& text) {
  if (text.IsEmpty()) return 0;
  std::unique_ptr<CNode> root(TreeItems::ReadFromString(text, 1));
  if (!root) return 0;
  return ReadTree(*root);
}

int MediumTabClass::writeToString(CString& text) {
  text.Empty();
  std::unique_ptr<CNode> root(BuildTree(false));
  return root->WriteToString(text, false, false, true, 0, L':') ? 1 : 0;
}
