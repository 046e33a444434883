// RESBUFCLASS: builds, searches and walks a chain of result buffers (group
// code or result type and value) and hands it over when finished.
#pragma once

#include "arx/ge.h"
#include "arx/resbuf.h"

class RESBUFCLASS {
 public:
  RESBUFCLASS() = default;
  // Takes over a chain (freed with this object unless detached).
  explicit RESBUFCLASS(resbuf* chain);
  ~RESBUFCLASS();
  RESBUFCLASS(const RESBUFCLASS&) = delete;
  RESBUFCLASS& operator=(const RESBUFCLASS&) = delete;

  // Frees the whole chain; head, current and last become null.
  void Empty();
  bool IsEmpty() const { return m_head == nullptr; }
  int Count() const;
  resbuf* Head() const { return m_head; }
  resbuf* Last() const { return m_last; }
  // The walking position (the head after building, or after Reset).
  resbuf* Current() const { return m_current; }
  void Reset() { m_current = m_head; }

  // Appends one item and answers it. A value that the type cannot hold
  // (a text for a real group ...) adds nothing and answers null. Integers
  // go into 16-, 32- or 64-bit values as the type wants, and into a real
  // for a real type.
  resbuf* Add(int type, const wchar_t* text);
  resbuf* Add(int type, int value);
  resbuf* Add(int type, std::int64_t value);
  resbuf* Add(int type, double value);
  resbuf* Add(int type, const AcGePoint3d& point);
  resbuf* Add(int type, const ads_name name);
  // Appends a copy of one node (texts and binary chunks copied too).
  resbuf* Add(const resbuf* node);
  // Appends a chain and takes it over; answers its first node.
  resbuf* AddChain(resbuf* chain);

  // First node of the type after `startAfter` (from the head when null).
  resbuf* Find(int type, const resbuf* startAfter = nullptr) const;
  // False when there is no current node or no node after it (nothing
  // moves); else moves to the next node and answers whether it has the type.
  bool testedStep(int type);

  // Hands the chain to the caller (who frees it with acutRelRb); this
  // object is empty afterwards.
  resbuf* Detach();

  // A copy of the text on the heap, as result buffers hold texts.
  static wchar_t* AllocString(const wchar_t* text);

 private:
  resbuf* append(resbuf* node);
  resbuf* m_head = nullptr;
  resbuf* m_last = nullptr;
  resbuf* m_current = nullptr;
};
