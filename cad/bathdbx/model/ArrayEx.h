// An array of values for the wall's module lists and the constructions'
// blocker lists: it grows by one eighth of its size, at least 4 and at most
// 1024 elements at a time; removal shifts the tail down. Elements are moved
// (never copied) when the array grows or shifts, so a record that owns parts
// keeps them.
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
  CArrayEx(const CArrayEx& other) = default;
  CArrayEx& operator=(const CArrayEx& other) = default;
  CArrayEx(CArrayEx&& other) noexcept : Base() { this->m_data.swap(other.m_data); }
  CArrayEx& operator=(CArrayEx&& other) noexcept {
    if (this != &other) {
      this->m_data = std::move(other.m_data);
      other.m_data.clear();
    }
    return *this;
  }

  // Elements that a growth step adds at the current size.
  static INT_PTR growStep(INT_PTR size) { return std::clamp<INT_PTR>(size / 8, 4, 1024); }

  void SetSize(INT_PTR newSize) {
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
};
