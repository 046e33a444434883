// What the components of every module read the same way from their records: counts checked
// against the values that follow, finite reals, and their label references.
#pragma once

#include <cmath>
#include <cstdint>

#include "netframework/CurrentReports.h"
#include "netframework/LabelRefs.h"
#include "netframework/TextHelpers.h"
#include "netframework/vxDbXDataFiler.h"
#include "netframework/vxReportUtil.h"

class vxNetBauteil;

// A count of a record (read in whatever width the record stores it): not negative and no more
// entries than values follow, each entry `width` values.
inline bool RecordCountFits(const vxDbXDataFiler& filer, size_t width, int32_t count) {
  return count >= 0 && static_cast<size_t>(count) * width <= filer.remainingValues();
}

// A count read from a record: not negative and no more entries than values follow, each entry
// `width` values (checked before anything is made for them).
inline bool ReadRecordCount(vxDbXDataFiler& filer, size_t width, int32_t& count) {
  if (!filer.readInt32(count)) return false;
  return RecordCountFits(filer, width, count);
}

// A real that is finite; the value is left as it was otherwise.
inline bool ReadFiniteFloat(vxDbXDataFiler& filer, float& value) {
  float v = 0.0f;
  if (!filer.readFloat(v) || !std::isfinite(v)) return false;
  value = v;
  return true;
}

// A checked count and that many texts; the texts replace `texts` as they are read, so that a
// record that ends early keeps those read before.
inline bool ReadRecordTexts(vxDbXDataFiler& filer, CStringArray& texts) {
  int32_t n = 0;
  if (!ReadRecordCount(filer, 1, n)) return false;
  texts.RemoveAll();
  for (int32_t i = 0; i < n; ++i) {
    CString text;
    if (!filer.readString(text)) return false;
    texts.Add(text);
  }
  return true;
}

// The handle of the last reference of the kind; empty when none.
inline CString LastLabelRef(const labelIDArray& ids, const CString& kind) {
  for (INT_PTR i = ids.GetSize() - 1; i >= 0; --i)
    if (ids[i].kind == kind) return ids[i].handle;
  return CString();
}

// Appends the references of the kind; true when there was one.
inline bool AppendLabelRefs(const labelIDArray& ids, const CString& kind, labelIDArray& out) {
  bool any = false;
  for (INT_PTR i = 0; i < ids.GetSize(); ++i)
    if (ids[i].kind == kind) {
      out.Add(ids[i]);
      any = true;
    }
  return any;
}

// Removes every reference of the kind; true when one went.
inline bool RemoveLabelRefsOfKind(labelIDArray& ids, const CString& kind) {
  INT_PTR kept = 0;
  for (INT_PTR i = 0; i < ids.GetSize(); ++i)
    if (ids[i].kind != kind) ids[kept++] = ids[i];
  if (kept == ids.GetSize()) return false;
  ids.SetSize(kept);
  return true;
}

// Removes the last reference equal to the pair; true when one went.
inline bool RemoveLastLabelRef(labelIDArray& ids, const CString& handle, const CString& kind) {
  for (INT_PTR i = ids.GetSize() - 1; i >= 0; --i)
    if (ids[i].handle == handle && ids[i].kind == kind) {
      ids.RemoveAt(i);
      return true;
    }
  return false;
}

// The record kinds of a component read from a record newer than its own layout: saving leaves
// them as they are (this layout would lose what the newer one wrote); the first such record of
// the component is reported in the current network's list.
class NewerRecordKinds {
 public:
  void note(Vexaro::FilerType kind, int32_t version, int32_t own, vxNetBauteil* component, const CString& title) {
    if (version <= own) return;
    m_kinds |= bit(kind);
    vxReportUtil* reports = GetCurrentNetReports();
    if (m_reported || !reports) return;
    ReportTo(reports, kReportError, kLevelFirst, TranslateModuleText(title),
             TranslateModuleText(L"Die Daten der Elemente dieser Zeichnung wurden mit höherer "
                                 L"Versionsnummer gespeichert.\nDas Abspeichern dieses Projekts kann zu "
                                 L"Datenverlust führen!"),
             {.component = component});
    m_reported = true;
  }
  bool keeps(Vexaro::FilerType kind) const { return (m_kinds & bit(kind)) != 0; }

 private:
  static uint32_t bit(Vexaro::FilerType kind) { return 1u << (static_cast<uint32_t>(kind) & 31u); }
  uint32_t m_kinds = 0;
  bool m_reported = false;
};
