// RESBUFCLASS: a chain of result buffers built node by node, searched,
// stepped through and handed over.
#include "cadcommon/Resbuf.h"

#include <cstdlib>

// Builds and owns a linked chain of result buffers. The Add overloads make a node when the type
// code's value kind fits and otherwise return null with the chain unchanged; they and AddChain go
// through append, which keeps head, tail and cursor in step. A chain given to the constructor or
// AddChain is owned from then on and released by Empty or the destructor, unless Detach hands it
// to the caller.
RESBUFCLASS::RESBUFCLASS(resbuf* chain) { AddChain(chain); }

RESBUFCLASS::~RESBUFCLASS() { Empty(); }

void RESBUFCLASS::Empty() {
  if (m_head) acutRelRb(m_head);
  m_head = m_last = m_current = nullptr;
}

int RESBUFCLASS::Count() const {
  int n = 0;
  for (resbuf* rb = m_head; rb; rb = rb->rbnext) ++n;
  return n;
}

resbuf* RESBUFCLASS::append(resbuf* node) {
  if (!node) return nullptr;
  if (m_last)
    m_last->rbnext = node;
  else
    m_head = m_current = node;
  // The node may bring a chain of its own, so the tail moves on to its real end; otherwise the
  // next append would cut off the remaining nodes.
  m_last = node;
  while (m_last->rbnext) m_last = m_last->rbnext;
  return node;
}

resbuf* RESBUFCLASS::Add(int type, const wchar_t* text) {
  if (acdbRbValueKind(type) != RTSTR) return nullptr;
  resbuf* rb = acutNewRb(type);
  rb->resval.rstring = acutNewString(text ? text : L"");
  return append(rb);
}

resbuf* RESBUFCLASS::Add(int type, int value) { return Add(type, static_cast<std::int64_t>(value)); }

// The type code, not the argument, picks the field: an integer under a real code is stored as a
// double. The caller keeps the value within the field, which is 16 bits for RTSHORT and 32 for
// RTLONG.
resbuf* RESBUFCLASS::Add(int type, std::int64_t value) {
  resbuf* rb = nullptr;
  switch (acdbRbValueKind(type)) {
    case RTSHORT:
      rb = acutNewRb(type);
      rb->resval.rint = static_cast<short>(value);
      break;
    case RTLONG:
      rb = acutNewRb(type);
      rb->resval.rlong = static_cast<std::int32_t>(value);
      break;
    case RTINT64:
      rb = acutNewRb(type);
      rb->resval.mnInt64 = value;
      break;
    case RTREAL:
      rb = acutNewRb(type);
      rb->resval.rreal = static_cast<double>(value);
      break;
    default: return nullptr;
  }
  return append(rb);
}

resbuf* RESBUFCLASS::Add(int type, double value) {
  if (acdbRbValueKind(type) != RTREAL) return nullptr;
  resbuf* rb = acutNewRb(type);
  rb->resval.rreal = value;
  return append(rb);
}

resbuf* RESBUFCLASS::Add(int type, const AcGePoint3d& point) {
  if (acdbRbValueKind(type) != RT3DPOINT) return nullptr;
  resbuf* rb = acutNewRb(type);
  rb->resval.rpoint[0] = point.x;
  rb->resval.rpoint[1] = point.y;
  rb->resval.rpoint[2] = point.z;
  return append(rb);
}

resbuf* RESBUFCLASS::Add(int type, const ads_name name) {
  if (acdbRbValueKind(type) != RTENAME) return nullptr;
  resbuf* rb = acutNewRb(type);
  rb->resval.rlname[0] = name[0];
  rb->resval.rlname[1] = name[1];
  return append(rb);
}

resbuf* RESBUFCLASS::Add(const resbuf* node) {
  if (!node) return nullptr;
  return append(acutCopyRb(node));
}

resbuf* RESBUFCLASS::AddChain(resbuf* chain) { return append(chain); }

// Passing the last match as startAfter finds the next one; null starts again at the head.
resbuf* RESBUFCLASS::Find(int type, const resbuf* startAfter) const {
  for (resbuf* rb = startAfter ? startAfter->rbnext : m_head; rb; rb = rb->rbnext)
    if (rb->restype == type) return rb;
  return nullptr;
}

// The cursor moves on even when the type differs, and stays put at the last node. It starts on the
// head, so the first step tests the second node.
bool RESBUFCLASS::testedStep(int type) {
  if (!m_current || !m_current->rbnext) return false;
  m_current = m_current->rbnext;
  return m_current->restype == type;
}

resbuf* RESBUFCLASS::Detach() {
  resbuf* chain = m_head;
  // Cleared so that the destructor does not release the chain the caller now holds.
  m_head = m_last = m_current = nullptr;
  return chain;
}

wchar_t* RESBUFCLASS::AllocString(const wchar_t* text) { return acutNewString(text); }
