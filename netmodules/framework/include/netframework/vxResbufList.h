// The modules' own list of extended-data nodes (group code and value), filled
// by CADWrapper::getXData and handed to CADWrapper::setXData.
#pragma once

#include <cstdint>

#include <afx/collections.h>
#include <afx/string.h>

// The byte chunk that a node of a binary group holds.
struct vxResbufBinary {
  short clen;          // number of bytes
  unsigned char* buf;  // owned; null when clen < 1
};

// A node's value; which member is in use follows from the group code.
union vxResbufValue {
  short rint;
  int32_t rlong;
  double rreal;
  double rpoint[3];
  wchar_t* rstring;  // owned, zero-terminated
  vxResbufBinary rbinary;
};

// One node of a chain; its group code says which member of the value it holds (ResbufKindOf).
struct vxResbuf {
  vxResbuf* rbnext;
  short restype;  // group code
  vxResbufValue resval;
};

// Which value a node of this group code holds.
enum class vxResbufKind { Text, Binary, Short, Long, Real, InPlace };
vxResbufKind ResbufKindOf(int groupCode);

// Frees the node and every node after it, with the texts and bytes they own.
void FreeResbufChain(vxResbuf* first);

// Owns a chain of nodes and keeps a cursor on one of them for the readers; the appends copy what
// they are given.
class vxResbufList {
 public:
  vxResbufList() = default;
  ~vxResbufList();
  vxResbufList(const vxResbufList&) = delete;
  vxResbufList& operator=(const vxResbufList&) = delete;

  void Empty();
  bool IsEmpty() const { return m_head == nullptr; }

  vxResbuf* Find(int groupCode);
  vxResbuf* FindAgain(int groupCode);
  vxResbuf* Step();
  bool testedStep(int groupCode);
  vxResbuf* SetLast();
  // Group code of the node after the current one; 0 when there is none.
  int PeekNext() const { return m_current && m_current->rbnext ? m_current->rbnext->restype : 0; }

  static bool AllocString(vxResbufValue& slot, const wchar_t* text);

  bool AddCopy(const vxResbuf* node);
  bool AddString(int groupCode, const CString& text);
  bool AddShort(int groupCode, short value);
  bool AddLong(int groupCode, int32_t value);
  bool AddDouble(int groupCode, double value);
  bool AddPoint(int groupCode, double x, double y, double z);
  bool AddBinary(int groupCode, const unsigned char* bytes, short length);

  vxResbuf* Head() const { return m_head; }
  vxResbuf* Current() const { return m_current; }
  vxResbuf* Last() const { return m_last; }
  // Makes the head the current node (null for an empty list).
  void Rewind() { m_current = m_head; }
  // Takes over a chain built elsewhere (the old nodes are freed); the head
  // becomes current and the last node is recomputed.
  void Attach(vxResbuf* chain);

 private:
  vxResbuf* NewNode(int groupCode);
  void Append(vxResbuf* node);

  vxResbuf* m_head = nullptr;
  vxResbuf* m_current = nullptr;
  vxResbuf* m_last = nullptr;
};
