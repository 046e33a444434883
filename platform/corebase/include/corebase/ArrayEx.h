// CArrayEx: an array with a growth value. Without one (or with 0 or less) it
// grows by one eighth of its size, at least 4 and at most 1024 elements at a
// time; with one, by that many. Removal shifts the tail down. Elements are
// moved (never copied) when the array grows or shifts, so records that own
// parts keep them.
// CMemPtr: the owning pointer of such arrays' elements; it deletes what it
// holds and is moved, never copied.
#pragma once

#include <algorithm>
#include <type_traits>
#include <utility>

#include "afx/collections.h"

template <class TYPE, class ARG_TYPE = const TYPE&>
class CArrayEx : public CArray<TYPE, ARG_TYPE> {
  using Base = CArray<TYPE, ARG_TYPE>;

 public:
  CArrayEx() = default;
  explicit CArrayEx(INT_PTR growBy) : m_growBy(growBy) {}
  CArrayEx(const CArrayEx& other) = default;
  CArrayEx& operator=(const CArrayEx& other) = default;
  CArrayEx(CArrayEx&& other) noexcept : Base(), m_growBy(other.m_growBy) { this->m_data.swap(other.m_data); }
  CArrayEx& operator=(CArrayEx&& other) noexcept {
    if (this != &other) {
      this->m_data = std::move(other.m_data);
      other.m_data.clear();
      m_growBy = other.m_growBy;
    }
    return *this;
  }

  // Elements that a growth step adds at the given size.
  INT_PTR growStep(INT_PTR size) const { return m_growBy > 0 ? m_growBy : std::clamp<INT_PTR>(size / 8, 4, 1024); }
  INT_PTR GetGrowBy() const { return m_growBy; }

  // A growBy other than -1 becomes the growth value.
  void SetSize(INT_PTR newSize, INT_PTR growBy = -1) {
    if (growBy != -1) m_growBy = growBy;
    if (newSize > 0) reserveFor(size_t(newSize));
    Base::SetSize(newSize);
  }
  void SetAtGrow(INT_PTR i, ARG_TYPE value) {
    if (i < 0) AfxThrowInvalidArgException();
    TYPE copy(value);  // value may live in this array
    reserveFor(std::max(this->m_data.size(), size_t(i) + 1));
    Base::SetAtGrow(i, copy);
  }
  INT_PTR Add(ARG_TYPE value) {
    TYPE copy(value);
    reserveFor(this->m_data.size() + 1);
    this->m_data.push_back(std::move(copy));
    return INT_PTR(this->m_data.size()) - 1;
  }
  // Moves the value in, with what it owns.
  INT_PTR Add(TYPE&& value) requires std::is_reference_v<ARG_TYPE> {
    TYPE moved(std::move(value));
    reserveFor(this->m_data.size() + 1);
    this->m_data.push_back(std::move(moved));
    return INT_PTR(this->m_data.size()) - 1;
  }
  INT_PTR Append(const Base& src) {
    reserveFor(this->m_data.size() + size_t(src.GetSize()));
    return Base::Append(src);
  }
  void InsertAt(INT_PTR i, ARG_TYPE value, INT_PTR count = 1) {
    if (i < 0 || count < 0) AfxThrowInvalidArgException();
    TYPE copy(value);
    reserveFor(std::max(this->m_data.size(), size_t(i)) + size_t(count));
    Base::InsertAt(i, copy, count);
  }
  void InsertAt(INT_PTR start, const Base* src) {
    if (!src || start < 0) AfxThrowInvalidArgException();
    reserveFor(std::max(this->m_data.size(), size_t(start)) + size_t(src->GetSize()));
    Base::InsertAt(start, src);
  }

 protected:
  // Room for needed elements: one growth step beyond the present room, or
  // exactly what is needed when that is more.
  void reserveFor(size_t needed) {
    const size_t room = this->m_data.capacity();
    if (needed <= room) return;
    this->m_data.reserve(std::max(needed, room + size_t(growStep(INT_PTR(this->m_data.size())))));
  }

 private:
  INT_PTR m_growBy = -1;
};

template <class T>
class CMemPtr {
 public:
  CMemPtr() = default;
  explicit CMemPtr(T* p) : m_p(p) {}
  CMemPtr(CMemPtr&& other) noexcept : m_p(other.Detach()) {}
  CMemPtr& operator=(CMemPtr&& other) noexcept {
    if (this != &other) Attach(other.Detach());
    return *this;
  }
  CMemPtr(const CMemPtr&) = delete;
  CMemPtr& operator=(const CMemPtr&) = delete;
  ~CMemPtr() { delete m_p; }

  T* Get() const { return m_p; }
  T* get() const { return m_p; }
  T* operator->() const { return m_p; }
  T& operator*() const { return *m_p; }
  explicit operator bool() const { return m_p != nullptr; }

  // Deletes what it held and takes the pointer.
  void Attach(T* p) {
    if (p == m_p) return;
    T* old = m_p;
    m_p = p;
    delete old;
  }
  // Gives the pointer up without deleting it.
  T* Detach() {
    T* p = m_p;
    m_p = nullptr;
    return p;
  }

 private:
  T* m_p = nullptr;
};
