// Collections: arrays, lists and maps with POSITION iteration.
#pragma once

#include <cstring>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

#include "afx/exception.h"
#include "afx/object.h"
#include "afx/string.h"

// ---------------------------------------------------------------------------
// CArray

template <class TYPE, class ARG_TYPE = const TYPE&>
class CArray : public CObject {
  static_assert(!std::is_same_v<TYPE, bool>, "use BOOL instead of bool in CArray");

 public:
  typedef TYPE BASE_TYPE;
  typedef ARG_TYPE BASE_ARG_TYPE;

  CArray() = default;
  CArray(const CArray& other) : CObject(), m_data(other.m_data) {}
  CArray& operator=(const CArray& other) {
    if (this != &other) m_data = other.m_data;
    return *this;
  }

  INT_PTR GetSize() const { return INT_PTR(m_data.size()); }
  INT_PTR GetCount() const { return INT_PTR(m_data.size()); }
  BOOL IsEmpty() const { return m_data.empty(); }
  INT_PTR GetUpperBound() const { return INT_PTR(m_data.size()) - 1; }
  void SetSize(INT_PTR newSize, INT_PTR growBy = -1) {
    (void)growBy;
    if (newSize < 0) AfxThrowInvalidArgException();
    m_data.resize(size_t(newSize));
  }
  void FreeExtra() { m_data.shrink_to_fit(); }
  void RemoveAll() { m_data.clear(); }

  const TYPE& GetAt(INT_PTR i) const { return m_data[check(i)]; }
  TYPE& GetAt(INT_PTR i) { return m_data[check(i)]; }
  void SetAt(INT_PTR i, ARG_TYPE value) { m_data[check(i)] = value; }
  const TYPE& ElementAt(INT_PTR i) const { return m_data[check(i)]; }
  TYPE& ElementAt(INT_PTR i) { return m_data[check(i)]; }
  const TYPE* GetData() const { return m_data.empty() ? nullptr : m_data.data(); }
  TYPE* GetData() { return m_data.empty() ? nullptr : m_data.data(); }
  const TYPE& operator[](INT_PTR i) const { return m_data[check(i)]; }
  TYPE& operator[](INT_PTR i) { return m_data[check(i)]; }

  void SetAtGrow(INT_PTR i, ARG_TYPE value) {
    if (i < 0) AfxThrowInvalidArgException();
    TYPE copy(value);  // value may live in this array
    if (size_t(i) >= m_data.size()) m_data.resize(size_t(i) + 1);
    m_data[size_t(i)] = std::move(copy);
  }
  INT_PTR Add(ARG_TYPE value) {
    m_data.push_back(TYPE(value));
    return INT_PTR(m_data.size()) - 1;
  }
  // A temporary value is moved in, not copied (arrays that take their values by reference).
  template <class T = TYPE, std::enable_if_t<std::is_same_v<ARG_TYPE, const T&>, int> = 0>
  INT_PTR Add(TYPE&& value) {
    m_data.push_back(std::move(value));
    return INT_PTR(m_data.size()) - 1;
  }
  INT_PTR Append(const CArray& src) {
    INT_PTR old = GetSize();
    if (&src == this) {
      std::vector<TYPE> copy(m_data);
      m_data.insert(m_data.end(), copy.begin(), copy.end());
    } else {
      m_data.insert(m_data.end(), src.m_data.begin(), src.m_data.end());
    }
    return old;
  }
  void Copy(const CArray& src) {
    if (&src != this) m_data = src.m_data;
  }
  void InsertAt(INT_PTR i, ARG_TYPE value, INT_PTR count = 1) {
    if (i < 0 || count < 0) AfxThrowInvalidArgException();
    TYPE copy(value);
    if (size_t(i) > m_data.size()) m_data.resize(size_t(i));
    m_data.insert(m_data.begin() + i, size_t(count), copy);
  }
  void InsertAt(INT_PTR start, const CArray* src) {
    if (!src || start < 0) AfxThrowInvalidArgException();
    std::vector<TYPE> copy(src->m_data);
    if (size_t(start) > m_data.size()) m_data.resize(size_t(start));
    m_data.insert(m_data.begin() + start, copy.begin(), copy.end());
  }
  void RemoveAt(INT_PTR i, INT_PTR count = 1) {
    if (i < 0 || count < 0 || size_t(i) + size_t(count) > m_data.size()) AfxThrowInvalidArgException();
    m_data.erase(m_data.begin() + i, m_data.begin() + i + count);
  }

  typename std::vector<TYPE>::iterator begin() { return m_data.begin(); }
  typename std::vector<TYPE>::iterator end() { return m_data.end(); }
  typename std::vector<TYPE>::const_iterator begin() const { return m_data.begin(); }
  typename std::vector<TYPE>::const_iterator end() const { return m_data.end(); }

 protected:
  size_t check(INT_PTR i) const {
    if (i < 0 || size_t(i) >= m_data.size()) AfxThrowInvalidArgException();
    return size_t(i);
  }
  std::vector<TYPE> m_data;
};

// ---------------------------------------------------------------------------
// CList

template <class TYPE, class ARG_TYPE = const TYPE&>
class CList : public CObject {
  struct CNode {
    CNode* pNext;
    CNode* pPrev;
    TYPE data;
  };

 public:
  typedef TYPE BASE_TYPE;
  typedef ARG_TYPE BASE_ARG_TYPE;

  explicit CList(INT_PTR blockSize = 10) { (void)blockSize; }
  CList(const CList& other) : CObject() { AddTail(const_cast<CList*>(&other)); }
  CList& operator=(const CList& other) {
    if (this != &other) {
      RemoveAll();
      AddTail(const_cast<CList*>(&other));
    }
    return *this;
  }
  ~CList() override { RemoveAll(); }

  INT_PTR GetCount() const { return m_count; }
  INT_PTR GetSize() const { return m_count; }
  BOOL IsEmpty() const { return m_count == 0; }

  TYPE& GetHead() { return nonEmpty(m_head)->data; }
  const TYPE& GetHead() const { return nonEmpty(m_head)->data; }
  TYPE& GetTail() { return nonEmpty(m_tail)->data; }
  const TYPE& GetTail() const { return nonEmpty(m_tail)->data; }

  TYPE RemoveHead() {
    CNode* n = nonEmpty(m_head);
    TYPE value(std::move(n->data));
    unlink(n);
    return value;
  }
  TYPE RemoveTail() {
    CNode* n = nonEmpty(m_tail);
    TYPE value(std::move(n->data));
    unlink(n);
    return value;
  }
  POSITION AddHead(ARG_TYPE value) { return InsertBefore(GetHeadPosition(), value); }
  POSITION AddTail(ARG_TYPE value) { return InsertAfter(GetTailPosition(), value); }
  void AddHead(CList* other) {
    if (!other) return;
    CList copy(*other);
    for (CNode* n = copy.m_tail; n; n = n->pPrev) AddHead(n->data);
  }
  void AddTail(CList* other) {
    if (!other) return;
    INT_PTR count = other->m_count;  // the list may be this one
    CNode* n = other->m_head;
    for (INT_PTR k = 0; k < count; ++k, n = n->pNext) AddTail(n->data);
  }
  void RemoveAll() {
    CNode* n = m_head;
    while (n) {
      CNode* next = n->pNext;
      delete n;
      n = next;
    }
    m_head = m_tail = nullptr;
    m_count = 0;
  }

  POSITION GetHeadPosition() const { return pos(m_head); }
  POSITION GetTailPosition() const { return pos(m_tail); }
  TYPE& GetNext(POSITION& position) {
    CNode* n = node(position);
    position = pos(n->pNext);
    return n->data;
  }
  const TYPE& GetNext(POSITION& position) const {
    CNode* n = node(position);
    position = pos(n->pNext);
    return n->data;
  }
  TYPE& GetPrev(POSITION& position) {
    CNode* n = node(position);
    position = pos(n->pPrev);
    return n->data;
  }
  const TYPE& GetPrev(POSITION& position) const {
    CNode* n = node(position);
    position = pos(n->pPrev);
    return n->data;
  }
  TYPE& GetAt(POSITION position) { return node(position)->data; }
  const TYPE& GetAt(POSITION position) const { return node(position)->data; }
  void SetAt(POSITION position, ARG_TYPE value) { node(position)->data = value; }
  void RemoveAt(POSITION position) { unlink(node(position)); }

  POSITION InsertBefore(POSITION position, ARG_TYPE value) {
    CNode* next = position ? node(position) : m_head;
    CNode* n = new CNode{next, next ? next->pPrev : nullptr, TYPE(value)};
    if (!next) {  // empty list
      m_head = m_tail = n;
    } else {
      if (next->pPrev)
        next->pPrev->pNext = n;
      else
        m_head = n;
      next->pPrev = n;
    }
    ++m_count;
    return pos(n);
  }
  POSITION InsertAfter(POSITION position, ARG_TYPE value) {
    CNode* prev = position ? node(position) : m_tail;
    CNode* n = new CNode{prev ? prev->pNext : nullptr, prev, TYPE(value)};
    if (!prev) {
      m_head = m_tail = n;
    } else {
      if (prev->pNext)
        prev->pNext->pPrev = n;
      else
        m_tail = n;
      prev->pNext = n;
    }
    ++m_count;
    return pos(n);
  }

  POSITION Find(ARG_TYPE value, POSITION startAfter = nullptr) const {
    CNode* n = startAfter ? node(startAfter)->pNext : m_head;
    for (; n; n = n->pNext)
      if (n->data == value) return pos(n);
    return nullptr;
  }
  POSITION FindIndex(INT_PTR index) const {
    if (index < 0 || index >= m_count) return nullptr;
    CNode* n = m_head;
    while (index--) n = n->pNext;
    return pos(n);
  }
  void MoveToHead(POSITION position) {
    CNode* n = node(position);
    if (n == m_head) return;
    detach(n);
    n->pPrev = nullptr;
    n->pNext = m_head;
    m_head->pPrev = n;
    m_head = n;
  }
  void MoveToTail(POSITION position) {
    CNode* n = node(position);
    if (n == m_tail) return;
    detach(n);
    n->pNext = nullptr;
    n->pPrev = m_tail;
    m_tail->pNext = n;
    m_tail = n;
  }

 private:
  static POSITION pos(CNode* n) { return reinterpret_cast<POSITION>(n); }
  static CNode* node(POSITION p) {
    if (!p) AfxThrowInvalidArgException();
    return reinterpret_cast<CNode*>(p);
  }
  static CNode* nonEmpty(CNode* n) {
    if (!n) AfxThrowInvalidArgException();
    return n;
  }
  void detach(CNode* n) {
    if (n->pPrev)
      n->pPrev->pNext = n->pNext;
    else
      m_head = n->pNext;
    if (n->pNext)
      n->pNext->pPrev = n->pPrev;
    else
      m_tail = n->pPrev;
  }
  void unlink(CNode* n) {
    detach(n);
    delete n;
    --m_count;
  }

  CNode* m_head = nullptr;
  CNode* m_tail = nullptr;
  INT_PTR m_count = 0;
};

// ---------------------------------------------------------------------------
// CMap

// Hash of a key; specialise for own key types. Texts hash as h = 33*h + c
// over their UTF-16 code units, other keys as their value shifted right by 4.
template <class ARG_KEY>
inline UINT HashKey(ARG_KEY key) {
  using K = std::remove_cv_t<std::remove_reference_t<ARG_KEY>>;
  if constexpr (std::is_convertible_v<const K&, const wchar_t*>) {
    const wchar_t* s = static_cast<const wchar_t*>(key);
    UINT h = 0;
    for (; s && *s; ++s) {
      UINT c = UINT(*s);
      if (c > 0xFFFF) {  // surrogate pair
        c -= 0x10000;
        h = (h << 5) + h + (0xD800 + (c >> 10));
        h = (h << 5) + h + (0xDC00 + (c & 0x3FF));
      } else {
        h = (h << 5) + h + c;
      }
    }
    return h;
  } else if constexpr (std::is_convertible_v<const K&, const char*>) {
    const char* s = static_cast<const char*>(key);
    UINT h = 0;
    for (; s && *s; ++s) h = (h << 5) + h + UINT(static_cast<unsigned char>(*s));
    return h;
  } else if constexpr (std::is_pointer_v<K>) {
    return UINT(reinterpret_cast<uintptr_t>(key) >> 4);
  } else if constexpr (std::is_integral_v<K> || std::is_enum_v<K>) {
    return UINT(static_cast<uintptr_t>(key) >> 4);
  } else {
    return UINT(std::hash<K>()(key));
  }
}

// Hash map with MFC's order: a fixed number of buckets (17 unless
// InitHashTable says otherwise, only while the map is empty), a new entry at
// the front of its bucket, walks in rising bucket order.
template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
class CMap : public CObject {
 public:
  typedef KEY BASE_KEY;
  typedef ARG_KEY BASE_ARG_KEY;
  typedef VALUE BASE_VALUE;
  typedef ARG_VALUE BASE_ARG_VALUE;

  struct CPair {
    const KEY key;
    VALUE value;
    explicit CPair(ARG_KEY k) : key(k), value() {}
  };

 private:
  struct CAssoc : CPair {
    explicit CAssoc(ARG_KEY k, UINT h) : CPair(k), pNext(nullptr), nHashValue(h) {}
    CAssoc* pNext;
    UINT nHashValue;
  };

 public:
  explicit CMap(INT_PTR blockSize = 10) { (void)blockSize; }
  CMap(const CMap& other) : CObject() { copyFrom(other); }
  CMap& operator=(const CMap& other) {
    if (this != &other) {
      RemoveAll();
      copyFrom(other);
    }
    return *this;
  }
  ~CMap() override { RemoveAll(); }

  INT_PTR GetCount() const { return m_count; }
  INT_PTR GetSize() const { return m_count; }
  BOOL IsEmpty() const { return m_count == 0; }

  BOOL Lookup(ARG_KEY key, VALUE& value) const {
    const CAssoc* a = find(key);
    if (!a) return FALSE;
    value = a->value;
    return TRUE;
  }
  const CPair* PLookup(ARG_KEY key) const { return find(key); }
  CPair* PLookup(ARG_KEY key) { return find(key); }
  VALUE& operator[](ARG_KEY key) {
    CAssoc* a = find(key);
    if (!a) a = insert(key);
    return a->value;
  }
  void SetAt(ARG_KEY key, ARG_VALUE value) { (*this)[key] = value; }
  BOOL RemoveKey(ARG_KEY key) {
    if (m_buckets.empty()) return FALSE;
    UINT h = HashKey<ARG_KEY>(key);
    CAssoc** link = &m_buckets[h % m_buckets.size()];
    for (; *link; link = &(*link)->pNext) {
      if ((*link)->nHashValue == h && (*link)->key == key) {
        CAssoc* dead = *link;
        *link = dead->pNext;
        delete dead;
        --m_count;
        return TRUE;
      }
    }
    return FALSE;
  }
  void RemoveAll() {
    for (CAssoc*& head : m_buckets) {
      while (head) {
        CAssoc* next = head->pNext;
        delete head;
        head = next;
      }
    }
    m_count = 0;
  }

  POSITION GetStartPosition() const { return reinterpret_cast<POSITION>(first()); }
  void GetNextAssoc(POSITION& position, KEY& key, VALUE& value) const {
    if (!position) AfxThrowInvalidArgException();
    CAssoc* a = reinterpret_cast<CAssoc*>(position);
    key = a->key;
    value = a->value;
    position = reinterpret_cast<POSITION>(after(a));
  }
  const CPair* PGetFirstAssoc() const { return first(); }
  CPair* PGetFirstAssoc() { return first(); }
  const CPair* PGetNextAssoc(const CPair* pair) const {
    return pair ? after(static_cast<const CAssoc*>(pair)) : nullptr;
  }
  CPair* PGetNextAssoc(const CPair* pair) { return pair ? after(static_cast<const CAssoc*>(pair)) : nullptr; }

  void InitHashTable(UINT size, BOOL allocNow = TRUE) {
    if (m_count != 0 || size == 0) return;
    m_hashSize = size;
    m_buckets.clear();
    if (allocNow) rehash(size);
  }
  UINT GetHashTableSize() const { return m_hashSize; }

 private:
  CAssoc* find(ARG_KEY key) const {
    if (m_buckets.empty()) return nullptr;
    UINT h = HashKey<ARG_KEY>(key);
    for (CAssoc* a = m_buckets[h % m_buckets.size()]; a; a = a->pNext)
      if (a->nHashValue == h && a->key == key) return a;
    return nullptr;
  }
  CAssoc* insert(ARG_KEY key) {
    if (m_buckets.empty()) rehash(m_hashSize);
    UINT h = HashKey<ARG_KEY>(key);
    CAssoc* a = new CAssoc(key, h);
    CAssoc*& head = m_buckets[h % m_buckets.size()];
    a->pNext = head;
    head = a;
    ++m_count;
    return a;
  }
  void rehash(UINT size) {
    std::vector<CAssoc*> buckets(size, nullptr);
    for (CAssoc* head : m_buckets) {
      while (head) {
        CAssoc* next = head->pNext;
        CAssoc*& slot = buckets[head->nHashValue % size];
        head->pNext = slot;
        slot = head;
        head = next;
      }
    }
    m_buckets.swap(buckets);
  }
  CAssoc* first() const {
    for (CAssoc* head : m_buckets)
      if (head) return head;
    return nullptr;
  }
  CAssoc* after(const CAssoc* a) const {
    if (a->pNext) return a->pNext;
    for (size_t b = a->nHashValue % m_buckets.size() + 1; b < m_buckets.size(); ++b)
      if (m_buckets[b]) return m_buckets[b];
    return nullptr;
  }
  void copyFrom(const CMap& other) {
    // Inserted in reverse so that every bucket keeps its order.
    std::vector<const CPair*> pairs;
    for (const CPair* p = other.PGetFirstAssoc(); p; p = other.PGetNextAssoc(p)) pairs.push_back(p);
    m_hashSize = other.m_hashSize;
    for (auto it = pairs.rbegin(); it != pairs.rend(); ++it) (*this)[(*it)->key] = (*it)->value;
  }

  std::vector<CAssoc*> m_buckets;
  INT_PTR m_count = 0;
  UINT m_hashSize = 17;
};

// ---------------------------------------------------------------------------
// Concrete collections

typedef CArray<CString, const CString&> CStringArrayBase_;
typedef CArray<void*, void*> CPtrArrayBase_;
typedef CArray<CObject*, CObject*> CObArrayBase_;
typedef CArray<DWORD, DWORD> CDWordArrayBase_;
typedef CArray<UINT, UINT> CUIntArrayBase_;
typedef CArray<WORD, WORD> CWordArrayBase_;
typedef CArray<BYTE, BYTE> CByteArrayBase_;
typedef CList<CString, const CString&> CStringListBase_;
typedef CList<void*, void*> CPtrListBase_;
typedef CList<CObject*, CObject*> CObListBase_;
typedef CMap<CString, LPCTSTR, CString, LPCTSTR> CMapStringToStringBase_;
typedef CMap<CString, LPCTSTR, void*, void*> CMapStringToPtrBase_;
typedef CMap<CString, LPCTSTR, CObject*, CObject*> CMapStringToObBase_;
typedef CMap<WORD, WORD, void*, void*> CMapWordToPtrBase_;
typedef CMap<WORD, WORD, CObject*, CObject*> CMapWordToObBase_;
typedef CMap<void*, void*, void*, void*> CMapPtrToPtrBase_;
typedef CMap<void*, void*, WORD, WORD> CMapPtrToWordBase_;

#define VX_DECLARE_COLLECTION_(name)              \
  class AFX_EXT_CLASS name : public name##Base_ { \
    DECLARE_SERIAL(name)                          \
   public:                                        \
    using name##Base_::name##Base_;               \
    name() = default;                             \
  };

VX_DECLARE_COLLECTION_(CStringArray)
VX_DECLARE_COLLECTION_(CPtrArray)
VX_DECLARE_COLLECTION_(CObArray)
VX_DECLARE_COLLECTION_(CDWordArray)
VX_DECLARE_COLLECTION_(CUIntArray)
VX_DECLARE_COLLECTION_(CWordArray)
VX_DECLARE_COLLECTION_(CByteArray)
VX_DECLARE_COLLECTION_(CStringList)
VX_DECLARE_COLLECTION_(CPtrList)
VX_DECLARE_COLLECTION_(CObList)
VX_DECLARE_COLLECTION_(CMapStringToString)
VX_DECLARE_COLLECTION_(CMapStringToPtr)
VX_DECLARE_COLLECTION_(CMapStringToOb)
VX_DECLARE_COLLECTION_(CMapWordToPtr)
VX_DECLARE_COLLECTION_(CMapWordToOb)
VX_DECLARE_COLLECTION_(CMapPtrToPtr)
VX_DECLARE_COLLECTION_(CMapPtrToWord)
#undef VX_DECLARE_COLLECTION_

// ---------------------------------------------------------------------------
// Typed pointer collections over the collections of void* or CObject*

template <class BASE_CLASS, class TYPE>
class CTypedPtrArray : public BASE_CLASS {
  typedef typename BASE_CLASS::BASE_TYPE Base;

 public:
  TYPE GetAt(INT_PTR i) const { return (TYPE)BASE_CLASS::GetAt(i); }
  TYPE& ElementAt(INT_PTR i) { return reinterpret_cast<TYPE&>(BASE_CLASS::ElementAt(i)); }
  void SetAt(INT_PTR i, TYPE p) { BASE_CLASS::SetAt(i, (Base)p); }
  void SetAtGrow(INT_PTR i, TYPE p) { BASE_CLASS::SetAtGrow(i, (Base)p); }
  INT_PTR Add(TYPE p) { return BASE_CLASS::Add((Base)p); }
  INT_PTR Append(const CTypedPtrArray& src) { return BASE_CLASS::Append(src); }
  void Copy(const CTypedPtrArray& src) { BASE_CLASS::Copy(src); }
  void InsertAt(INT_PTR i, TYPE p, INT_PTR count = 1) { BASE_CLASS::InsertAt(i, (Base)p, count); }
  void InsertAt(INT_PTR start, CTypedPtrArray* src) { BASE_CLASS::InsertAt(start, src); }
  TYPE& operator[](INT_PTR i) { return reinterpret_cast<TYPE&>(BASE_CLASS::operator[](i)); }
  TYPE operator[](INT_PTR i) const { return (TYPE)BASE_CLASS::operator[](i); }
  TYPE* GetData() { return reinterpret_cast<TYPE*>(BASE_CLASS::GetData()); }
  const TYPE* GetData() const { return reinterpret_cast<const TYPE*>(BASE_CLASS::GetData()); }
};

template <class BASE_CLASS, class TYPE>
class CTypedPtrList : public BASE_CLASS {
  typedef typename BASE_CLASS::BASE_TYPE Base;

 public:
  explicit CTypedPtrList(INT_PTR blockSize = 10) : BASE_CLASS(blockSize) {}
  TYPE& GetHead() { return reinterpret_cast<TYPE&>(BASE_CLASS::GetHead()); }
  TYPE GetHead() const { return (TYPE)BASE_CLASS::GetHead(); }
  TYPE& GetTail() { return reinterpret_cast<TYPE&>(BASE_CLASS::GetTail()); }
  TYPE GetTail() const { return (TYPE)BASE_CLASS::GetTail(); }
  TYPE RemoveHead() { return (TYPE)BASE_CLASS::RemoveHead(); }
  TYPE RemoveTail() { return (TYPE)BASE_CLASS::RemoveTail(); }
  TYPE& GetNext(POSITION& pos) { return reinterpret_cast<TYPE&>(BASE_CLASS::GetNext(pos)); }
  TYPE GetNext(POSITION& pos) const { return (TYPE)BASE_CLASS::GetNext(pos); }
  TYPE& GetPrev(POSITION& pos) { return reinterpret_cast<TYPE&>(BASE_CLASS::GetPrev(pos)); }
  TYPE GetPrev(POSITION& pos) const { return (TYPE)BASE_CLASS::GetPrev(pos); }
  TYPE& GetAt(POSITION pos) { return reinterpret_cast<TYPE&>(BASE_CLASS::GetAt(pos)); }
  TYPE GetAt(POSITION pos) const { return (TYPE)BASE_CLASS::GetAt(pos); }
  void SetAt(POSITION pos, TYPE p) { BASE_CLASS::SetAt(pos, (Base)p); }
  POSITION AddHead(TYPE p) { return BASE_CLASS::AddHead((Base)p); }
  POSITION AddTail(TYPE p) { return BASE_CLASS::AddTail((Base)p); }
  void AddHead(CTypedPtrList* list) { BASE_CLASS::AddHead(list); }
  void AddTail(CTypedPtrList* list) { BASE_CLASS::AddTail(list); }
  POSITION InsertBefore(POSITION pos, TYPE p) { return BASE_CLASS::InsertBefore(pos, (Base)p); }
  POSITION InsertAfter(POSITION pos, TYPE p) { return BASE_CLASS::InsertAfter(pos, (Base)p); }
  POSITION Find(TYPE p, POSITION startAfter = nullptr) const { return BASE_CLASS::Find((Base)p, startAfter); }
};

template <class BASE_CLASS, class KEY, class VALUE>
class CTypedPtrMap : public BASE_CLASS {
  typedef typename BASE_CLASS::BASE_KEY BaseKey;
  typedef typename BASE_CLASS::BASE_ARG_KEY BaseArgKey;
  typedef typename BASE_CLASS::BASE_VALUE BaseValue;

 public:
  explicit CTypedPtrMap(INT_PTR blockSize = 10) : BASE_CLASS(blockSize) {}
  BOOL Lookup(BaseArgKey key, VALUE& value) const {
    BaseValue v{};
    if (!BASE_CLASS::Lookup(key, v)) return FALSE;
    value = (VALUE)v;
    return TRUE;
  }
  VALUE& operator[](BaseArgKey key) { return reinterpret_cast<VALUE&>(BASE_CLASS::operator[](key)); }
  void SetAt(KEY key, VALUE value) { BASE_CLASS::SetAt((BaseArgKey)key, (BaseValue)value); }
  BOOL RemoveKey(KEY key) { return BASE_CLASS::RemoveKey((BaseArgKey)key); }
  void GetNextAssoc(POSITION& pos, KEY& key, VALUE& value) const {
    BaseKey k{};
    BaseValue v{};
    BASE_CLASS::GetNextAssoc(pos, k, v);
    key = (KEY)k;
    value = (VALUE)v;
  }
};
