// Valve size variants filled from "DN:value" entries of technical data, the lookups by DN and by
// pressure loss, and the check that reports missing or conflicting values.
#include "netframework/TecArmatur.h"

#include <cmath>
#include <climits>
#include <cstdlib>
#include <cwchar>
#include <limits>

#include <afx/module.h>
#include <afx/ui/controls.h>
#include <corebase/CheckedNumber.h>
#include <corebase/Translation.h>

namespace {

// Builds a list of valve sizes keyed by DN from "DN:value" texts and answers lookups over it. Each
// setter passes its entry to findOrAddVariant, which parses the DN and finds or creates the
// variant; the setter then stores the text, or has Number convert it. The variants are heap
// objects owned by the list, and the lookups hand out borrowed pointers. The list keeps insertion
// order until checkData sorts it, which matters to the lookups that take the first, last or first
// fitting variant. Reports go to one function shared by all objects.
CTecArmatur::ReportFunc& ReportSink() {
  static CTecArmatur::ReportFunc s_func;
  return s_func;
}

// The module is registered on the first call and its pointer reused afterwards.
CString Tr(const wchar_t* text) {
  static CTranslationModule* module =
      CTranslationManager::GetInstance().AddModule(AfxGetStaticModuleState()->m_hCurrentInstanceHandle);
  return module->TranslateText(text);
}

// Field n (from 1) of a ':'-separated entry; empty past the end.
CString Field(const CString& entry, int n) {
  // For "50:6.3:20" and n = 2 the loop moves start to 3, the next colon is at 6, and Mid(3, 3)
  // gives "6.3".
  int start = 0;
  for (int i = 1; i < n; ++i) {
    const int sep = entry.Find(L':', start);
    if (sep < 0) return CString();
    start = sep + 1;
  }
  const int end = entry.Find(L':', start);
  return end < 0 ? entry.Mid(start) : entry.Mid(start, end - start);
}

// The number of a variant's value; an absent one is 0, one that is no finite number (kvs and
// dp(min) at least 0) is reported with its entry and left 0.
double Number(const CString& s, const wchar_t* field, const CString& entry) {
  // The field name is more than a label: just the exact spelling "Zeta" admits negative values.
  const vxNumber::Rule rule = std::wcscmp(field, L"Zeta") == 0 ? vxNumber::Rule::Any() : vxNumber::Rule::NonNegative();
  CString text = s;
  text.Trim();
  if (text.IsEmpty()) return 0.0;
  double v = 0.0;
  std::wstring why;
  if (vxNumber::Parse(std::wstring_view(text.GetString(), static_cast<size_t>(text.GetLength())), v, rule, &why))
    return v;
  // Without a report function the refusal goes unreported, and the value is still 0.
  if (ReportSink())
    ReportSink()(1, 20, Tr(L"Fehlerahafte Armaturdaten"),
                 CString(vxNumber::Refusal(entry.GetString(), field, s.GetString(), why).c_str()));
  return 0.0;
}

}  // namespace

// An empty function switches the reports off, as both places that report test it first.
void CTecArmatur::setReportFunc(ReportFunc func) { ReportSink() = std::move(func); }

CTecArmatur::CTecArmatur() {
  // Minus infinity lies below each finite number, so an unset limit differs from a real 0.
  for (double& d : m_dLimit) d = -std::numeric_limits<double>::infinity();
}

CTecArmatur::~CTecArmatur() { clear(); }

// Pointers obtained from the lookups dangle after this call.
void CTecArmatur::clear() {
  for (INT_PTR i = 0; i < m_variants.GetSize(); ++i) delete m_variants.GetAt(i);
  m_variants.RemoveAll();
}

// Returns nullptr with an empty value for an ignored entry. An entry such as "50:" still creates
// DN 50, with nothing in value.
CArmatur* CTecArmatur::findOrAddVariant(const CString& entry, CString& value) {
  value.Empty();
  // "DN:value": an entry without a colon, or whose DN is no positive whole number, is ignored.
  if (entry.Find(L':') < 0) return nullptr;
  CString dnText = Field(entry, 1);
  dnText.Trim();
  wchar_t* end = nullptr;
  const long parsed = std::wcstol(dnText.GetString(), &end, 10);
  // A leftover character refuses the text, so "50a" is ignored. The range test keeps the cast to
  // int from changing the number.
  if (dnText.IsEmpty() || !end || *end != L'\0' || parsed <= 0 || parsed > INT_MAX) return nullptr;
  const int dn = static_cast<int>(parsed);
  value = Field(entry, 2);
  // Entries of the same DN meet in one variant, so kvs, zeta and connections given separately add
  // up, and a repeated value replaces the earlier one.
  if (CArmatur* v = findByDn(dn)) return v;
  auto* v = new CArmatur;
  v->m_nDN = dn;
  m_variants.Add(v);
  return v;
}

void CTecArmatur::setBestellnummerFromEntry(const CString& entry) {
  CString value;
  if (CArmatur* v = findOrAddVariant(entry, value)) v->m_sBestellnummer = value;
}

void CTecArmatur::setKvsFromEntry(const CString& entry) {
  CString value;
  if (CArmatur* v = findOrAddVariant(entry, value)) v->m_dKvs = Number(value, L"kvs", entry);
}

void CTecArmatur::setZetaFromEntry(const CString& entry) {
  CString value;
  if (CArmatur* v = findOrAddVariant(entry, value)) v->m_dZeta = Number(value, L"Zeta", entry);
}

// "50:0.5:20" sets zeta 0.5 and dp(min) 20. Without a third field dp(min) is set to 0, even if it
// had a value before.
void CTecArmatur::setZetaAndDpMinFromEntry(const CString& entry) {
  CString value;
  if (CArmatur* v = findOrAddVariant(entry, value)) {
    v->m_dZeta = Number(value, L"Zeta", entry);
    v->m_dDpMin = Number(Field(entry, 3), L"dp(min)", entry);
  }
}

void CTecArmatur::setConnectionsFromEntry(const CString& entry) {
  CString value;
  // Keeps the whole entry, DN included, whereas setAnschluss1FromEntry stores the second field
  // alone in the same member.
  if (CArmatur* v = findOrAddVariant(entry, value)) v->m_sAnschluss1 = entry;
}

void CTecArmatur::setDpMinFromEntry(const CString& entry) {
  CString value;
  if (CArmatur* v = findOrAddVariant(entry, value)) v->m_dDpMin = Number(value, L"dp(min)", entry);
}

void CTecArmatur::setAnschluss1FromEntry(const CString& entry) {
  CString value;
  if (CArmatur* v = findOrAddVariant(entry, value)) v->m_sAnschluss1 = value;
}

void CTecArmatur::setAnschluss2FromEntry(const CString& entry) {
  CString value;
  if (CArmatur* v = findOrAddVariant(entry, value)) v->m_sAnschluss2 = value;
}

void CTecArmatur::setEntryText(const CString& entry) {
  CString value;
  if (CArmatur* v = findOrAddVariant(entry, value)) v->m_sEntry = entry;
}

CArmatur* CTecArmatur::findByDn(int dn) const {
  for (INT_PTR i = 0; i < m_variants.GetSize(); ++i)
    if (m_variants.GetAt(i)->m_nDN == dn) return m_variants.GetAt(i);
  return nullptr;
}

// This is the smallest DN only once sortByDn has run.
CArmatur* CTecArmatur::firstVariant() const { return m_variants.GetSize() > 0 ? m_variants.GetAt(0) : nullptr; }

CArmatur* CTecArmatur::lastVariant() const {
  return m_variants.GetSize() > 0 ? m_variants.GetAt(m_variants.GetSize() - 1) : nullptr;
}

void CTecArmatur::sortByDn() {
  // Insertion sort: variants of the same DN keep their order.
  for (INT_PTR i = 1; i < m_variants.GetSize(); ++i) {
    // The variant is held aside because the shifting overwrites its slot. With 50, 20, 32 the
    // first pass gives 20, 50, 32 and the second 20, 32, 50.
    CArmatur* v = m_variants.GetAt(i);
    INT_PTR j = i;
    while (j > 0 && m_variants.GetAt(j - 1)->m_nDN > v->m_nDN) {
      m_variants.SetAt(j, m_variants.GetAt(j - 1));
      --j;
    }
    m_variants.SetAt(j, v);
  }
}

// Takes the first fit in list order, which is the smallest DN only in a sorted list. The pointer
// is nullptr if no variant fits.
CArmatur* CTecArmatur::findByPressureLoss(double limit, double Q, int dnMin) const {
  for (INT_PTR i = 0; i < m_variants.GetSize(); ++i) {
    CArmatur* v = m_variants.GetAt(i);
    // A dnMin of 0 or less switches the lower bound off.
    if (dnMin > 0 && v->m_nDN < dnMin) continue;
    // With Q = 2, kvs = 4 and dp(min) = 20 the loss is 1000 * 0.5 * 0.5 + 20 = 270. A variant
    // without kvs counts as loss 0, which also avoids the division by zero.
    const double loss = v->m_dKvs > 0 ? 1000.0 * (Q / v->m_dKvs) * (Q / v->m_dKvs) + v->m_dDpMin : 0.0;
    if (loss <= limit) return v;
  }
  return nullptr;
}

// A kvs of 0 means not given, matching what Number returns for an absent value.
bool CTecArmatur::hasKvsValues() const {
  for (INT_PTR i = 0; i < m_variants.GetSize(); ++i)
    if (m_variants.GetAt(i)->m_dKvs > 0) return true;
  return false;
}

bool CTecArmatur::hasBestellnummern() const {
  for (INT_PTR i = 0; i < m_variants.GetSize(); ++i)
    if (!m_variants.GetAt(i)->m_sBestellnummer.IsEmpty()) return true;
  return false;
}

bool CTecArmatur::hasZetaValues() const {
  for (INT_PTR i = 0; i < m_variants.GetSize(); ++i)
    if (m_variants.GetAt(i)->m_dZeta > 0) return true;
  return false;
}

bool CTecArmatur::hasDpMinValues() const {
  for (INT_PTR i = 0; i < m_variants.GetSize(); ++i)
    if (m_variants.GetAt(i)->m_dDpMin > 0) return true;
  return false;
}

// Adds to what the box already holds; it does not empty it first.
void CTecArmatur::fillSizeCombo(CComboBox* box) const {
  if (!box) return;
  const CString kvsUnit = vxTranslation::TranslateUnits(L"m³/h");
  const CString dpUnit = vxTranslation::TranslateUnits(L"hPa");
  for (INT_PTR i = 0; i < m_variants.GetSize(); ++i) {
    const CArmatur* v = m_variants.GetAt(i);
    CString dn, rest, line;
    dn.Format(Tr(L"DN %d").GetString(), v->m_nDN);
    if (v->m_dDpMin <= 0)
      rest.Format(L"kvs = %.1f %s", v->m_dKvs, kvsUnit.GetString());
    else
      rest.Format(L"kvs = %.1f %s, dp(min) = %.1f %s", v->m_dKvs, kvsUnit.GetString(), v->m_dDpMin, dpUnit.GetString());
    line = dn + L", " + rest;
    const int index = box->AddString(line);
    // The DN goes to the index AddString returned, since a sorted box may place the line elsewhere
    // than at the end.
    box->SetItemData(index, static_cast<DWORD_PTR>(v->m_nDN));
  }
}

// The result is false only for an empty list; faults in the data are reported but still give true.
// The call also changes the object: it sorts the variants and fills in connections.
bool CTecArmatur::checkData(bool bCheckKvsZeta) {
  if (m_variants.GetSize() == 0) return false;
  sortByDn();
  // Taken after the sort, so the order number of the smallest DN names the valve in the messages.
  const CString name = firstVariant()->m_sBestellnummer;
  CString text, line;
  if (m_sHersteller.IsEmpty() || m_sMmdKuerzel.IsEmpty()) {
    line.Format(Tr(L"Hersteller oder MMD-Kürzel fehlt in der tec Datei zur Armatur \"%s\".\n").GetString(),
                name.GetString());
    text += line;
  }
  if (bCheckKvsZeta) {
    const bool zeta = hasZetaValues(), kvs = hasKvsValues();
    // Exactly one of the two kinds is expected, so both together and neither are each reported.
    if (zeta && kvs) {
      line.Format(Tr(L"Es wurden Zeta und kvs-Werte zur Armatur \"%s\" angegeben.\n").GetString(), name.GetString());
      text += line;
    } else if (!zeta && !kvs) {
      line.Format(Tr(L"Es wurden keine Zeta und keine kvs-Werte zur Armatur \"%s\" angegeben.\n").GetString(),
                  name.GetString());
      text += line;
    }
  }
  for (INT_PTR i = 0; i < m_variants.GetSize(); ++i) {
    CArmatur* v = m_variants.GetAt(i);
    // A single given connection serves for both sides; if both are empty they stay empty.
    if (v->m_sAnschluss1.IsEmpty() && !v->m_sAnschluss2.IsEmpty()) v->m_sAnschluss1 = v->m_sAnschluss2;
    if (v->m_sAnschluss2.IsEmpty() && !v->m_sAnschluss1.IsEmpty()) v->m_sAnschluss2 = v->m_sAnschluss1;
  }
  // The lines are gathered first so that one valve causes one report.
  if (!text.IsEmpty() && ReportSink()) ReportSink()(1, 20, Tr(L"Fehlerahafte Armaturdaten"), text);
  return true;
}
