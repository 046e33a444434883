// Groups of a riser side around its tees, and the symbol property table of a
// trade's symbol files.
#include "VexaroKDUI/SgSymbolGroups.h"

#include <cwchar>
#include <vector>

#include "VexaroPlanungUI/symbols/SymbolFile.h"
#include "VexaroPlanungUI/symbols/SymbolFileManager.h"
#include "afx/exception.h"
#include "corebase/DataTree.h"
#include "corebase/Logger.h"

using namespace SG;

namespace {

// Walks of one side: which symbols are taken, and where a walk stopped.
class CGroupBuilder {
 public:
  // One flag per symbol, shared by the walks of this builder, so a symbol lands in at most one
  // group. The flags are sized here, so the side's symbol count must not change while Build runs.
  explicit CGroupBuilder(tStrangSide& side) : m_side(side), m_visited(size_t(side.GetSymbolCount()), false) {}

  // Starts from an empty list and opens one group for each tee that no earlier walk has reached. A
  // tee met during another tee's walk is nested there and gets no group of its own here.
  void Build() {
    m_side.Groups.RemoveAll();
    const int n = m_side.GetSymbolCount();
    for (int i = 0; i < n; ++i) {
      if (m_visited[size_t(i)] || !Sym(i).Is(SymTee)) continue;
      m_side.Groups.Add(tSymbolGroup());
      // The group is filled in a copy: collecting may not hold a reference
      // into the side's array of groups.
      tSymbolGroup group;
      Collect(i, group);
      m_side.Groups[m_side.Groups.GetSize() - 1] = group;
    }
    // Only a side without a tee gets here with no groups. It receives a single group with its
    // symbols in index order, which is empty when the side has no symbols.
    if (m_side.Groups.IsEmpty()) {
      tSymbolGroup all;
      for (int i = 0; i < n; ++i)
        if (!m_visited[size_t(i)]) all.AddRef(i);
      m_side.Groups.Add(all);
    }
  }

 private:
  // The result of a walk: whether the group gained entries, and the index from which the caller
  // continues beyond the walked part.
  struct tWalk {
    bool grew;
    int stop;
  };

  const tSymbol& Sym(int i) const { return m_side.Symbols[i]; }
  bool Inside(int i) const { return i >= 0 && i < m_side.GetSymbolCount(); }
  // Whether the side shows mode m for the symbol (modes are seen from the right).
  bool HasMode(int i, int m) const {
    // Side 1 compares the stored mode as it is and side 0 compares it mirrored. For another side
    // value no mode matches, so its tees collect nothing.
    const int stored = Sym(i).ConnMode;
    if (m_side.Side == 1) return stored == m;
    if (m_side.Side == 0) return stored == OppositeConnMode(m);
    return false;
  }

  static void Put(tSymbolGroup& group, const tSymbolRef& ref, bool front) {
    if (front)
      group.InsertCopy(0, ref);
    else
      group.Add(ref);
  }

  // Splits the surroundings of a tee into the branch, which becomes the tee's subgroup, and the
  // run that continues in the group itself. The tee is marked before the walks, otherwise a walk
  // coming back to it would collect it again.
  bool Collect(int tee, tSymbolGroup& group) {
    const INT_PTR before = group.GetSize();
    tSymbolGroup branch;
    group.AddRef(tee);
    m_visited[size_t(tee)] = true;
    if (HasMode(tee, 3)) {
      // With mode 3 the branch lies towards lower indices. For a tee at 4 whose branch ends at
      // symbol 3, the next walk starts at 2 and puts 2 and then 1 in front, so the group reads 1,
      // 2, 4 and then what follows the tee. If the branch did not grow, nothing beyond it is
      // walked.
      if (const tWalk w = Walk(tee - 1, -1, branch, false); w.grew) Walk(w.stop - 1, -1, group, true);
      Walk(tee + 1, +1, group, false);
    } else if (HasMode(tee, 5)) {
      Walk(tee - 1, -1, group, true);
      if (const tWalk w = Walk(tee + 1, +1, branch, false); w.grew) Walk(w.stop + 1, +1, group, false);
    } else if (Sym(tee).ConnMode == 4) {
      if (const tWalk w = Walk(tee - 1, -1, branch, false); w.grew) Walk(w.stop - 1, -1, group, true);
      if (const tWalk w = Walk(tee + 1, +1, branch, false); w.grew) Walk(w.stop + 1, +1, group, false);
    }
    // The tee's entry has to be searched for, because the walks that insert at the front have
    // moved it.
    int entry = -1;
    for (int k = 0; k < int(group.GetSize()); ++k)
      if (group[k].SymbolInd == tee) entry = k;
    if (branch.IsEmpty()) {
      // A tee without a branch loses its entry but stays marked, so Build does not take it up
      // again.
      group.RemoveAt(entry);
      return group.GetSize() > before;
    }
    group[entry].SubGroup = std::make_unique<tSymbolGroup>(branch);
    return group.GetSize() > before + 1;
  }

  tWalk Walk(int i, int d, tSymbolGroup& group, bool front) {
    const INT_PTR before = group.GetSize();
    // The two modes swap roles with the direction: walking down, mode 2 faces the walk and mode 0
    // ends it; walking up, it is the other way round.
    const int facing = d < 0 ? 2 : 0, end = d < 0 ? 0 : 2;
    int stop = i;
    for (;; i += d) {
      stop = i;
      if (!Inside(i) || m_visited[size_t(i)]) break;
      if (Sym(i).Is(SymTee)) {
        // Collect runs its own walks from this tee, so this walk ends here and leaves the rest to
        // it.
        Collect(i, group);
        break;
      }
      if (HasMode(i, facing)) {
        // The symbol faces the walk: skip on to a tee, or stop before it.
        stop = i - d;
        // Symbols passed on the way to the tee are neither added nor marked here, so the walks of
        // that tee can still take them.
        for (int j = i + d; Inside(j) && !m_visited[size_t(j)]; j += d) {
          if (Sym(j).Is(SymTee)) {
            stop = j;
            Collect(j, group);
            break;
          }
          if (Sym(j).ConnMode == 0 || Sym(j).ConnMode == 2) break;
        }
        break;
      }
      // An invalid symbol is passed over without being added or marked, and the walk goes on
      // behind it.
      if (Sym(i).IsValid()) {
        Put(group, tSymbolRef(i), front);
        m_visited[size_t(i)] = true;
        if (HasMode(i, end) || !Inside(i + d)) break;
      }
    }
    return {group.GetSize() > before, stop};
  }

  tStrangSide& m_side;
  std::vector<bool> m_visited;
};

}  // namespace

void SG::BuildSymbolGroups(tStrangSide& side) {
  try {
    CGroupBuilder(side).Build();
  } catch (CException* e) {
    // The groups made until then stay.
    CLogger::Log(L"SchemeGenerator\\SgSymbolGroups: the groups of a side could not be built");
    // MFC exceptions arrive as pointers, and the handler that ends them has to release them with
    // Delete.
    e->Delete();
  }
}

// Maps a connection tag to one pipe bit by its beginning, so TWW1 gives 16. Null, a tag shorter
// than two characters and an unknown beginning give 0.
int GetConnTagPipeKind(const wchar_t* tag) {
  static const struct {
    const wchar_t* key;
    int bit;
  } kKeys[] = {
      // longest keys first
      {L"TWR", 4},    {L"TWK", 8},     {L"TWW", 16},     {L"TWZ", 32}, {L"TWM", 64}, {L"DRL", 2048}, {L"SWL", 4096},
      {L"GAS", 8192}, {L"VLK", 65536}, {L"RLK", 131072}, {L"VL", 1},   {L"RL", 2},   {L"SW", 128},   {L"RW", 256},
  };
  const CString t = tag ? tag : L"";
  // These exclusions must come before the table, where SWP would match SW and give 128, and RLV_
  // would match RL and give 2.
  if (t.GetLength() < 2 || t.Find(L"SWP") == 0 || t.Find(L"RLV_") == 0) return 0;
  if (t[0] == L'P' && std::iswdigit(t[1])) return 1024;
  // The first match wins, hence the order of the keys: VLK2 has to meet VLK (65536) before VL (1).
  for (const auto& k : kKeys)
    if (t.Find(k.key) == 0) return k.bit;
  return 0;
}

// Adds to the table without emptying it first. Files without a tree or a Pages node and symbols
// without a BlockName are skipped.
void CSymbolPropsTable::Build(const wchar_t* trade, const wchar_t* subFolder) {
  std::vector<CSymbolFile*> files;
  CSymbolFileManager::GetInstance()->GetFilesForTrade(trade, files, subFolder, 1);
  for (const CSymbolFile* file : files) {
    const CNode* pages = file->tree ? file->tree->FindChild(L"Pages") : nullptr;
    if (!pages) continue;
    for (const CNode* page = pages->FindChild(L"Page"); page; page = pages->FindChild(L"Page", page))
      for (const CNode* symbol = page->FindChild(L"Symbol"); symbol; symbol = page->FindChild(L"Symbol", symbol)) {
        const CLeaf* block = symbol->FindLeaf(L"BlockName");
        if (!block) continue;
        tSymbolProps props;
        auto value = [&](const wchar_t* name) {
          return int(std::wcstol(file->GetSymbolValue(symbol, name), nullptr, 10));
        };
        props.UseSymbolFactor = value(L"UseSymbolFactor");
        props.UseMedium = value(L"UseMedium");
        props.Explode = value(L"Explode");
        props.Height = value(L"Height");
        if (const CLeaf* layer = symbol->FindLeaf(L"LayerComponent")) props.LayerComponent = layer->GetValue(1);
        if (const CLeaf* tags = symbol->FindLeaf(L"AttrTags"))
          for (int k = 1; k <= tags->GetValueCount(); ++k) props.MediaFlags |= GetConnTagPipeKind(tags->GetValue(k));
        // A block name that occurs again replaces the whole earlier entry; the flags of the two
        // are not merged.
        m_props[block->GetOnlyValue()] = props;
      }
  }
  // These never count as hot-water consumers.
  for (const wchar_t* name : {L"S_94", L"S_95", L"EN806_94", L"EN806_95", L"S_Geschirrspueler_CHE"})
    if (auto* pair = m_props.PLookup(CString(name))) pair->value.MediaFlags &= ~16;
}

// An unknown or null name yields a shared empty entry, so callers need no check for a missing one.
const tSymbolProps& CSymbolPropsTable::Lookup(const wchar_t* blockName) const {
  static const tSymbolProps empty;
  const auto* pair = m_props.PLookup(CString(blockName ? blockName : L""));
  return pair ? pair->value : empty;
}
