// What every medium's component does alike over its owned connection records: put a record at an
// index, count and find the joined ones, and the points of the first two records.
#pragma once

#include <afx/collections.h>
#include <netcommon/vxBaseGeometry.h>

#include "netframework/vxNetAnschluss.h"

using vxNetAnschlussRecords = CArray<vxNetAnschluss*, vxNetAnschluss*>;

// Puts the record at the index (the one there is kept, not deleted); false out of range.
inline bool PutConnectionRecord(vxNetAnschlussRecords& records, int index, vxNetAnschluss* record) {
  if (index < 0 || index >= records.GetSize()) return false;
  records[index] = record;
  return true;
}

// Joins the record at the index to the component; false out of range or without a record.
inline bool JoinConnectionRecord(vxNetAnschlussRecords& records, int index, vxNetBauteil* component) {
  vxNetAnschluss* record = index >= 0 && index < records.GetSize() ? records[index] : nullptr;
  if (!record) return false;
  record->connected = component;
  return true;
}

// The index of the first record joined to the component (null: the first open one); -1 for none.
inline int IndexOfJoinedRecord(const vxNetAnschlussRecords& records, const vxNetBauteil* component) {
  for (int i = 0; i < static_cast<int>(records.GetSize()); ++i)
    if (records[i]->connected == component) return i;
  return -1;
}

// How many records are joined to a component.
inline int JoinedRecordCount(const vxNetAnschlussRecords& records) {
  int count = 0;
  for (INT_PTR i = 0; i < records.GetSize(); ++i)
    if (records[i]->connected) ++count;
  return count;
}

// The point of record 0 (the zero point without one), of record 1 (else of record 0), the middle
// of both (the point of record 0 without a record 1).
inline vxBasePoint3d FirstRecordPoint(const vxNetAnschlussRecords& records) {
  return records.GetSize() > 0 ? records[0]->position : vxBasePoint3d{0.0, 0.0, 0.0};
}
inline vxBasePoint3d SecondRecordPoint(const vxNetAnschlussRecords& records) {
  return records.GetSize() > 1 ? records[1]->position : FirstRecordPoint(records);
}
inline vxBasePoint3d MiddleOfFirstTwoRecords(const vxNetAnschlussRecords& records) {
  if (records.GetSize() < 2) return FirstRecordPoint(records);
  const vxBasePoint3d& a = records[0]->position;
  const vxBasePoint3d& b = records[1]->position;
  return {(a.x + b.x) / 2.0, (a.y + b.y) / 2.0, (a.z + b.z) / 2.0};
}

// Every record's point into the box.
inline void AddRecordPoints(const vxNetAnschlussRecords& records, vxBaseExtents& box) {
  for (INT_PTR i = 0; i < records.GetSize(); ++i) box.addPoint(records[i]->position);
}
