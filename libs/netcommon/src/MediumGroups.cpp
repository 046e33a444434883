// The medium-group registry: groups, their attributes and media, lookups by medium, and the stored
// text form.
#include "netcommon/MediumGroups.h"

#include <corebase/DataTree.h>

namespace {

// Keeps a process-wide tree of groups, their attributes and each attribute's list of medium codes.
// A parent must exist before its child is added: AddGroup, then AddAttribute, then AddMedium. The
// int methods report 1 for success and 0 for a missing or duplicate entry. Walks use ForEach,
// whose callback returns true to stop; ForEach then returns true as well, which lets a nested walk
// end the outer one.
int FindInArray(const CStringArray& a, const CString& s) {
  for (INT_PTR i = 0; i < a.GetSize(); ++i)
    if (a.GetAt(i) == s) return static_cast<int>(i);
  return -1;
}

// Splits at each ';': two separators in a row give an empty entry, a trailing
// separator gives no empty last entry, entries are not trimmed.
void SplitMediums(const CString& list, CStringArray& out) {
  // "A;;B;" gives "A", "" and "B"; an empty list gives no entries at all.
  out.RemoveAll();
  int pos = 0;
  const int len = list.GetLength();
  while (pos < len) {
    int sep = list.Find(L';', pos);
    // The rest of the text is the last entry; pos then becomes len + 1 and ends the loop.
    if (sep < 0) sep = len;
    out.Add(list.Mid(pos, sep - pos));
    pos = sep + 1;
  }
}

}  // namespace

CMediumGroups& CMediumGroups::GetInstance() {
  static CMediumGroups instance;
  return instance;
}

// Null when either the group or the attribute is unknown. The object found still belongs to the
// registry.
tAttribute* CMediumGroups::LookupAttribute(const CString& group, const CString& attribute) const {
  tMediumGroup* g = m_groups.Lookup(group);
  return g ? g->attributes.Lookup(attribute) : nullptr;
}

// An existing key is refused and its group stays as it was; name and trade are not updated.
int CMediumGroups::AddGroup(const CString& key, const CString& name, const CString& trade) {
  if (m_groups.Lookup(key)) return 0;
  auto g = std::make_unique<tMediumGroup>();
  g->key = key;
  g->name = name;
  g->trade = trade;
  m_groups.Insert(key, std::move(g));
  return 1;
}

// Gives 0 for an unknown group or an attribute key already used in that group. The same attribute
// key may occur in several groups. Codes repeated within the list are kept, unlike in AddMedium.
int CMediumGroups::AddAttribute(const CString& group, const CString& key, const CString& name, const CString& mediums) {
  tMediumGroup* g = m_groups.Lookup(group);
  if (!g || g->attributes.Lookup(key)) return 0;
  auto a = std::make_unique<tAttribute>();
  a->key = key;
  a->name = name;
  SplitMediums(mediums, a->mediums);
  g->attributes.Insert(key, std::move(a));
  return 1;
}

int CMediumGroups::AddMedium(const CString& group, const CString& attribute, const CString& medium) {
  tAttribute* a = LookupAttribute(group, attribute);
  if (!a || FindInArray(a->mediums, medium) >= 0) return 0;
  a->mediums.Add(medium);
  return 1;
}

// If group and attribute lead to an existing attribute, only that one is changed. Otherwise, also
// when just one of the two keys is unknown, the whole registry is searched and the first
// occurrence found is removed.
void CMediumGroups::RemoveMedium(const CString& group, const CString& attribute, const CString& medium) {
  if (tAttribute* a = LookupAttribute(group, attribute)) {
    int i = FindInArray(a->mediums, medium);
    if (i >= 0) a->mediums.RemoveAt(i);
    // Leaves even if the attribute did not hold the medium, so the wide search never follows a
    // successful attribute lookup.
    return;
  }
  m_groups.ForEach([&](const CString&, tMediumGroup& g) {
    return g.attributes.ForEach([&](const CString&, tAttribute& a) {
      int i = FindInArray(a.mediums, medium);
      if (i < 0) return false;
      a.mediums.RemoveAt(i);
      // Stops the walk over the attributes, and through its result the walk over the groups, so
      // one call removes at most one entry.
      return true;
    });
  });
}

int CMediumGroups::RemoveGroup(const CString& key) { return m_groups.Remove(key) ? 1 : 0; }

// Reaches every attribute of every group, since both callbacks return false. The code keeps its
// position: renaming "VL" to "V1" turns "VL;RL" into "V1;RL". Only the first match in each
// attribute is replaced.
void CMediumGroups::RenameMedium(const CString& oldCode, const CString& newCode) {
  m_groups.ForEach([&](const CString&, tMediumGroup& g) {
    g.attributes.ForEach([&](const CString&, tAttribute& a) {
      int i = FindInArray(a.mediums, oldCode);
      if (i >= 0) a.mediums.SetAt(i, newCode);
      return false;
    });
    return false;
  });
}

void CMediumGroups::GetGroups(CStringArray& keys) const {
  keys.RemoveAll();
  m_groups.ForEach([&](const CString& k, tMediumGroup&) {
    keys.Add(k);
    return false;
  });
}

// The output list is emptied even when the group is unknown and the result is 0.
int CMediumGroups::GetAttributes(const CString& group, CStringArray& keys) const {
  keys.RemoveAll();
  tMediumGroup* g = m_groups.Lookup(group);
  if (!g) return 0;
  g->attributes.ForEach([&](const CString& k, tAttribute&) {
    keys.Add(k);
    return false;
  });
  return 1;
}

int CMediumGroups::GetAttributeName(const CString& group, const CString& attribute, CString& name) const {
  tAttribute* a = LookupAttribute(group, attribute);
  if (!a) return 0;
  name = a->name;
  return 1;
}

// Hands out the registry's own array, not a copy, so later changes show through the pointer and it
// must not be used after the attribute is gone. On 0 the caller's pointer is left unchanged.
int CMediumGroups::GetMediums(const CString& group, const CString& attribute, const CStringArray*& mediums) const {
  tAttribute* a = LookupAttribute(group, attribute);
  if (!a) return 0;
  mediums = &a->mediums;
  return 1;
}

int CMediumGroups::GetTrade(const CString& group, CString& trade) const {
  tMediumGroup* g = m_groups.Lookup(group);
  if (!g) return 0;
  trade = g->trade;
  return 1;
}

int CMediumGroups::GetGroupName(const CString& group, CString& name) const {
  tMediumGroup* g = m_groups.Lookup(group);
  if (!g) return 0;
  name = g->name;
  return 1;
}

// The attribute takes precedence: if it is given, the medium is ignored, even when no group has
// that attribute. The first match in walking order wins. With both empty the result is 0 and group
// keeps its value.
int CMediumGroups::FindGroup(CString& group, const CString& attribute, const CString& medium) const {
  const CString* found = nullptr;
  if (!attribute.IsEmpty()) {
    m_groups.ForEach([&](const CString& k, tMediumGroup& g) {
      if (!g.attributes.Lookup(attribute)) return false;
      found = &k;
      return true;
    });
  } else if (!medium.IsEmpty()) {
    m_groups.ForEach([&](const CString& k, tMediumGroup& g) {
      bool holds =
          g.attributes.ForEach([&](const CString&, tAttribute& a) { return FindInArray(a.mediums, medium) >= 0; });
      if (holds) found = &k;
      return holds;
    });
  }
  if (!found) return 0;
  group = *found;
  return 1;
}

// Here group is an input and attribute the output, set only on success.
int CMediumGroups::FindAttribute(const CString& group, CString& attribute, const CString& medium) const {
  tMediumGroup* g = m_groups.Lookup(group);
  if (!g) return 0;
  const CString* found = nullptr;
  g->attributes.ForEach([&](const CString& k, tAttribute& a) {
    if (FindInArray(a.mediums, medium) < 0) return false;
    found = &k;
    return true;
  });
  if (!found) return 0;
  attribute = *found;
  return 1;
}

// Writes one "Grp" node per group with one "Att" node per attribute. Only the keys and the media
// go into the text; group names, attribute names and trades do not.
CString CMediumGroups::StoreGroups() const {
  CNode root(L"Groups");
  m_groups.ForEach([&](const CString& gk, tMediumGroup& g) {
    CNode* grp = root.AddChild(L"Grp");
    grp->AddLeaf(L"Id", gk);
    g.attributes.ForEach([&](const CString& ak, tAttribute& a) {
      CNode* att = grp->AddChild(L"Att");
      att->AddLeaf(L"Id", ak);
      CString joined;
      // Reverses SplitMediums: "VL" and "RL" become "VL;RL".
      for (INT_PTR i = 0; i < a.mediums.GetSize(); ++i) {
        if (i > 0) joined += L";";
        joined += a.mediums.GetAt(i);
      }
      att->AddLeaf(L"MedIds", joined);
      return false;
    });
    return false;
  });
  CString text;
  root.WriteToString(text, false, false, false, 0, L':');
  return text;
}
