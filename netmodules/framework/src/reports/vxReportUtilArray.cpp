// The report list's ownership of its reports and the changes of its array,
// which drop the merge index. Kept apart from the rest of the list so that a
// library that only reads a list (and so needs its type) takes in nothing of
// the module functions the list's other members call.
#include "netframework/vxReportUtil.h"

vxReportUtil::~vxReportUtil() {
  for (INT_PTR i = 0; i < GetSize(); ++i) delete GetAt(i);
  RemoveAll();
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
