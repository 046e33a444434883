// Process-wide registry of medium groups: which media belong to which network
// module, under which heading and to which trade.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include <afx/collections.h>
#include <afx/string.h>

#include "netcommon/NetcommonExport.h"

namespace MediumGroupsDetail {

// String-keyed hash map with a fixed table of 17 buckets (h = 33*h + c over the
// UTF-16 code units, new entries at the front of their bucket). Every walk goes
// bucket by bucket, newest entry first, which is the order callers observe.
template <class T>
class COwningStringMap {
 public:
  static constexpr unsigned kBuckets = 17;

  static unsigned HashKey(const CString& key) {
    uint32_t h = 0;
    const wchar_t* p = static_cast<const wchar_t*>(key);
    for (int i = 0; i < key.GetLength(); ++i) {
      uint32_t c = static_cast<uint32_t>(p[i]);
      if (c > 0xFFFF) {  // outside the basic plane: two UTF-16 code units
        c -= 0x10000;
        h = 33 * h + (0xD800 + (c >> 10));
        h = 33 * h + (0xDC00 + (c & 0x3FF));
      } else {
        h = 33 * h + c;
      }
    }
    return h % kBuckets;
  }

  T* Lookup(const CString& key) const {
    for (const auto& e : m_buckets[HashKey(key)])
      if (e.first == key) return e.second.get();
    return nullptr;
  }

  // Adds a new entry at the front of its bucket; the key must not exist yet.
  T* Insert(const CString& key, std::unique_ptr<T> value) {
    auto& bucket = m_buckets[HashKey(key)];
    bucket.insert(bucket.begin(), std::make_pair(key, std::move(value)));
    return bucket.front().second.get();
  }

  bool Remove(const CString& key) {
    auto& bucket = m_buckets[HashKey(key)];
    for (auto it = bucket.begin(); it != bucket.end(); ++it) {
      if (it->first == key) {
        bucket.erase(it);
        return true;
      }
    }
    return false;
  }

  // Calls f(key, value) in map order; stops early when f returns true.
  template <class F>
  bool ForEach(F&& f) const {
    for (const auto& bucket : m_buckets)
      for (const auto& e : bucket)
        if (f(e.first, *e.second)) return true;
    return false;
  }

 private:
  std::vector<std::pair<CString, std::unique_ptr<T>>> m_buckets[kBuckets];
};

}  // namespace MediumGroupsDetail

// A heading within a medium group and the media listed under it.
struct tAttribute {
  CString key;
  CString name;
  CStringArray mediums;  // in order, duplicates possible
};

// The media of one network module's group, by heading.
struct tMediumGroup {
  CString key;  // "MG_TW", "MG_HE" ...
  CString name;
  CString trade;  // "S" ...
  MediumGroupsDetail::COwningStringMap<tAttribute> attributes;
};

// The registry; the functions answering int give 1 when found or done and 0 otherwise.
class NETCOMMON_API CMediumGroups {
 public:
  static CMediumGroups& GetInstance();

  int AddGroup(const CString& key, const CString& name, const CString& trade);
  int AddAttribute(const CString& group, const CString& key, const CString& name, const CString& mediums);
  int AddMedium(const CString& group, const CString& attribute, const CString& medium);
  void RemoveMedium(const CString& group, const CString& attribute, const CString& medium);
  int RemoveGroup(const CString& key);
  void RenameMedium(const CString& oldCode, const CString& newCode);

  void GetGroups(CStringArray& keys) const;
  int GetAttributes(const CString& group, CStringArray& keys) const;
  int GetAttributeName(const CString& group, const CString& attribute, CString& name) const;
  // Hands out the attribute's own medium array (valid until the group is removed).
  int GetMediums(const CString& group, const CString& attribute, const CStringArray*& mediums) const;
  int GetTrade(const CString& group, CString& trade) const;
  int GetGroupName(const CString& group, CString& name) const;
  int FindGroup(CString& group, const CString& attribute, const CString& medium) const;
  int FindAttribute(const CString& group, CString& attribute, const CString& medium) const;

  CString StoreGroups() const;

  CMediumGroups() = default;
  CMediumGroups(const CMediumGroups&) = delete;
  CMediumGroups& operator=(const CMediumGroups&) = delete;

 private:
  tAttribute* LookupAttribute(const CString& group, const CString& attribute) const;

  MediumGroupsDetail::COwningStringMap<tMediumGroup> m_groups;
};
