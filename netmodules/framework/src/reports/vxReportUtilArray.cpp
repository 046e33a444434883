// The report list's ownership of its reports and the changes of its array,
// which drop the merge index. Kept apart from the rest of the list so that a
// library that only reads a list (and so needs its type) takes in nothing of
// the module functions the list's other members call.
#include "netframework/vxReportUtil.h"

vxReportUtil::~vxReportUtil() {
  for (INT_PTR i = 0; i < GetSize(); ++i) release(GetAt(i));
  RemoveAll();
}

void vxReportUtil::release(report* r) {
  if (!m_repeats.empty())
    if (const auto it = m_repeats.find(r); it != m_repeats.end()) {
      if (--it->second == 0) m_repeats.erase(it);
      return;
    }
  delete r;
}

void vxReportUtil::addRepeat(report* r) {
  if (!r) return;
  Array::Add(r);
  ++m_repeats[r];
}

INT_PTR vxReportUtil::repeatsOf(const report* r) const {
  if (m_repeats.empty()) return 0;
  const auto it = m_repeats.find(r);
  return it == m_repeats.end() ? 0 : it->second;
}

void vxReportUtil::unshare(report* r) {
  const auto it = m_repeats.find(r);
  if (it == m_repeats.end()) return;
  m_repeats.erase(it);
  bool first = true;
  for (INT_PTR i = 0; i < GetSize(); ++i)
    if (GetAt(i) == r) {
      if (!first) Array::SetAt(i, new report(*r));
      first = false;
    }
}

// ---- the array and the merge index

void vxReportUtil::SetAt(INT_PTR i, report* r) {
  Array::SetAt(i, r);
  dropIndex();
}

void vxReportUtil::SetAtGrow(INT_PTR i, report* r) {
  Array::SetAtGrow(i, r);
  dropIndex();
}

void vxReportUtil::InsertAt(INT_PTR i, report* r, INT_PTR count) {
  Array::InsertAt(i, r, count);
  dropIndex();
}

void vxReportUtil::RemoveAt(INT_PTR i, INT_PTR count) {
  Array::RemoveAt(i, count);
  dropIndex();
}

void vxReportUtil::SetSize(INT_PTR size, INT_PTR growBy) {
  Array::SetSize(size, growBy);
  dropIndex();
}

void vxReportUtil::RemoveAll() {
  Array::RemoveAll();
  dropIndex();
}

void vxReportUtil::dropIndex() {
  m_index.clear();
  m_indexCount = 0;
  m_indexed = 0;
}
