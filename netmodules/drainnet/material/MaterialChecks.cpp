// The checks around the drainage material: the pipe material of every section, the fixing blocks
// against their pipes' sizes and the fixing elements that the bill counts.
#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include <afx/library.h>
#include <afx/wintypes.h>

#include <PipeTab/DimTab.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/ModuleFunctions.h>
#include <netframework/TextHelpers.h>
#include <netframework/vxDbXDataFiler.h>
#include <netframework/vxReportUtil.h>
#include <netframework/vxResbufList.h>

#include "drainnet/AWFormteil.h"
#include "drainnet/AutoBefestigung.h"
#include "drainnet/AwRohr.h"
#include "drainnet/AwStueckliste.h"
#include "drainnet/C12056Config.h"
#include "drainnet/DrainCommands.h"
#include "drainnet/DrainModule.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetFliessweg.h"
#include "netmodel/vxNetTeilstrecke.h"

namespace {

// Checks that pipe sections have a pipe table, compares fixing blocks in the drawing with the
// sizes of their pipes, and collects the fixing elements that bill lines are made from. The fixing
// checks look for block references on the layer given by GetAwFixingLayer and read a handle and a
// size from each block's "Vexaro" record. The size comparison resolves that handle to a section,
// while the count matches it with an installation's id. As long as an AwFixingScanScope lives,
// counts over the whole drawing share one cached read; otherwise each call selects and reads
// afresh. CheckBefestigungselemente fills the handle list in the form GetBefestigungStueckliste
// takes.
constexpr const wchar_t* kDefaultFixingLayer = L"S____ZEICHNEN_FIX";

bool HasPipeTable(const vxNetBauteil* c) {
  if (const auto* pipe = dynamic_cast<const AwRohr*>(c)) return pipe->getDimTab() != nullptr;
  if (const auto* fitting = dynamic_cast<const AWFormteil*>(c)) return fitting->getDimTab() != nullptr;
  // Other component kinds carry no table that could be missing, so they must not fail the material
  // check.
  return true;
}

// The first handle (1005) of the element's "Vexaro" record and its 16-bit size (1070).
bool ReadFixingRecord(CADWrapper& cad, const CString& element, CString& handle, int& dn) {
  vxResbufList data;
  handle.Empty();
  // -1 stands for "no size found". The return value speaks for the handle alone, so a caller that
  // needs the size must test dn as well.
  dn = -1;
  if (!cad.getXData(element, data, L"Vexaro")) return false;
  for (vxResbuf* node = data.Head(); node; node = node->rbnext) {
    if (node->restype == kXdHandle && handle.IsEmpty() && node->resval.rstring) handle = node->resval.rstring;
    // The first size that is not negative wins, and later 1070 entries are ignored: with 100
    // followed by 70, dn stays 100.
    if (node->restype == 1070 && dn < 0) dn = node->resval.rint;
  }
  return !handle.IsEmpty();
}

// Old report symbols go first, so after the call only the given elements are marked. An element
// whose position cannot be read is passed over without stopping the rest.
void MarkElements(CADWrapper& cad, const CStringArray& elements) {
  cad.eraseReportSymbols();
  for (INT_PTR i = 0; i < elements.GetSize(); ++i) {
    vxBasePoint3d point{0, 0, 0};
    if (cad.getObjectPosition(elements[i], point)) cad.insertReportSymbol(point, L"error");
  }
  cad.updateDisplay();
}

}  // namespace

bool PruefeRohrmaterial(vxNetContainer& net, vxNetAnlage& installation) {
  installation.clearTeilstreckenMarks();
  CArray<vxNetTeilstrecke*, vxNetTeilstrecke*> sections;
  for (INT_PTR i = 0; i < installation.getTeilstrecken().GetSize(); ++i)
    sections.Add(installation.getTeilstrecken()[i]);
  for (INT_PTR p = 0; p < installation.getLuFliesswege().GetSize(); ++p)
    if (const vxNetFliessweg* path = installation.getLuFliesswege()[p])
      for (INT_PTR i = 0; i < path->getTeilstrecken().GetSize(); ++i) sections.Add(path->getTeilstrecken()[i]);
  // A section can belong to the installation and to one or more of its flow paths; the set makes
  // sure it is looked at once.
  std::set<const vxNetTeilstrecke*> seen;
  for (INT_PTR i = 0; i < sections.GetSize(); ++i) {
    const vxNetTeilstrecke* section = sections[i];
    if (!section || !seen.insert(section).second) continue;
    const vxNetBauteil* representative = section->getRohrOrFormteil();
    // A section without any pipe or fitting has nothing to check and does not count as a failure.
    if (!representative || HasPipeTable(representative)) continue;
    const C12056Config* config = GetAwConfig();
    SelPipeSystem system;
    // Without a configuration the system stays as constructed, and an empty catalogue then leads
    // to the general hint instead of one naming catalogue and system.
    if (config) system.FromString(config->defaultStarr);
    CString text = TranslateModuleText(L"Es konnte kein Rohrmaterial ermittelt werden.") + L"\n";
    if (system.sKatalog.IsEmpty()) {
      text += TranslateModuleText(L"Bitte prüfen Sie, ob der verwendete Herstellerdatensatz installiert ist.");
    } else {
      // The translation's argument marks ("1!", "2!") name the order; both come in that order.
      CString format = TranslateModuleText(
          L"Bitte prüfen Sie, ob der Herstellerdatensatz \"1!%s\" mit dem Rohrsystem \"2!%s\" installiert ist.");
      // Format would print the marks literally, so "1!%s" must become plain "%s" before the values
      // are filled in.
      format.Replace(L"1!%s", L"%s");
      format.Replace(L"2!%s", L"%s");
      CString line;
      line.Format(format.GetString(), system.sKatalog.GetString(), system.sSystem.GetString());
      text += line;
    }
    if (vxReportUtil* reports = net.getReports())
      ReportTo(reports, kReportNote, kLevelFirst, TranslateModuleText(L"Rohrmaterial nicht gefunden!"), text,
               {.installation = &installation, .point = vxBasePoint3d{0, 0, 0}}, true);
    // The first section without a table ends the check, so an installation yields at most one
    // report. The result is false even when there is no report utility to take it.
    return false;
  }
  return true;
}

bool PruefeRohrmaterialAlle(vxNetContainer& net) {
  bool all = true;
  // The call stands left of the && on purpose: the other way round, the first failing installation
  // would keep later ones from being checked and reported. An empty array gives true.
  for (INT_PTR i = 0; i < net.getAnlagenArray().GetSize(); ++i)
    if (vxNetAnlage* a = net.getAnlagenArray()[i]) all = PruefeRohrmaterial(net, *a) && all;
  return all;
}

// Falls back to the default layer both when there is no CAD connection and when the variable is
// empty, so callers always get a usable layer name.
CString GetAwFixingLayer() {
  CString layer;
  if (CADWrapper* cad = CadInterface::Get())
    cad->getStringVariable(CADWrapper::MODULE_ABWASSER, L"LAYER_AW_FIX", layer, 0);
  return layer.IsEmpty() ? CString(kDefaultFixingLayer) : layer;
}

// True means "no mismatch found", which includes the cases where nothing can be compared: a
// missing network, configuration or CAD, a netState of 2 or less, or a failed selection. The ask
// flag decides only whether the user is offered the marking; the result does not depend on it.
bool PruefeBefestigungen(vxNetContainer* net, bool ask) {
  const C12056Config* config = GetAwConfig();
  CADWrapper* cad = CadInterface::Get();
  if (!net || !config || config->netState <= 2 || !cad) return true;
  CStringList layers, types;
  layers.AddTail(GetAwFixingLayer());
  types.AddTail(L"INSERT");
  CStringArray elements, mismatches;
  if (!cad->selectObjects(L"X", elements, layers, types, CString())) return true;
  for (INT_PTR i = 0; i < elements.GetSize(); ++i) {
    CString handle;
    int dn = -1;
    if (!ReadFixingRecord(*cad, elements[i], handle, dn) || dn < 0) continue;
    const vxNetTeilstrecke* section = net->findTeilstreckeByBauteilId(handle);
    // A handle that leads to no section is not a mismatch. A block recorded with 70 on a section
    // of nominal size 100 is one.
    if (section && section->getNennweite() != dn) mismatches.Add(elements[i]);
  }
  if (mismatches.IsEmpty()) return true;
  if (ask &&
      ShowModuleMessageBox(
          TranslateModuleText(L"Die Befestigungselemente passen nicht mit den Leitungsdimensionen "
                              L"zusammen.") +
              L"\n\n" + TranslateModuleText(L"Sollen die Befestigungselemente in der Zeichnung markiert werden?"),
          MB_YESNO | MB_ICONQUESTION) == IDYES)
    MarkElements(*cad, mismatches);
  return false;
}

namespace {

// The fixing layer's block references of the whole drawing as a scan scope keeps them: each with
// its record's installation handle (empty: no record), whether that handle is a drawing object,
// and the elements by installation handle, in drawing order.
struct FixingScan {
  // Number of living scopes. They may be nested, and the cache is dropped when the last one ends.
  int scopes = 0;
  bool read = false;
  // The layer the cached data was read for; a request for another layer forces a new read.
  CString layer;
  CStringArray candidates;
  // owners and ownerValid run parallel to candidates: index i means the same element in all three.
  std::vector<std::wstring> owners;
  std::vector<bool> ownerValid;
  // Holds indices into candidates, not handles, so it is valid only together with that array.
  std::unordered_map<std::wstring, std::vector<INT_PTR>> byOwner;
};

FixingScan& Scan() {
  static FixingScan scan;
  return scan;
}

void SelectFixingElements(CADWrapper& cad, const CString& layer, CStringArray& candidates) {
  CStringList layers, types;
  layers.AddTail(layer);
  types.AddTail(L"INSERT");
  cad.selectObjects(L"X", candidates, layers, types, CString());
}

// Reads the drawing at the first request and then answers from the cache, so blocks added or
// changed later within the scope are not seen. The returned reference points to the shared scan:
// its contents go when the last scope ends or another layer is asked for.
const FixingScan& ScannedFixingElements(CADWrapper& cad, const CString& layer) {
  FixingScan& scan = Scan();
  if (scan.read && scan.layer == layer) return scan;
  scan.layer = layer;
  scan.candidates.RemoveAll();
  scan.owners.clear();
  scan.ownerValid.clear();
  scan.byOwner.clear();
  SelectFixingElements(cad, layer, scan.candidates);
  std::unordered_map<std::wstring, bool> valid;
  for (INT_PTR i = 0; i < scan.candidates.GetSize(); ++i) {
    CString handle;
    int dn = 0;
    const bool recorded = ReadFixingRecord(cad, scan.candidates[i], handle, dn);
    const std::wstring owner = recorded ? std::wstring(handle.GetString()) : std::wstring();
    bool ownerValid = false;
    if (recorded) {
      // Many blocks share one installation, so the drawing is asked once per distinct handle: 40
      // blocks of 2 installations cost 2 isValidObject calls.
      auto [it, added] = valid.try_emplace(owner, false);
      if (added) it->second = cad.isValidObject(handle);
      ownerValid = it->second;
      scan.byOwner[owner].push_back(i);
    }
    // Pushed for blocks without a record too, otherwise the indices would drift away from
    // candidates. An empty owner is a sure sign of a missing record, as ReadFixingRecord succeeds
    // only with a non-empty handle.
    scan.owners.push_back(owner);
    scan.ownerValid.push_back(ownerValid);
  }
  scan.read = true;
  return scan;
}

}  // namespace

AwFixingScanScope::AwFixingScanScope() { ++Scan().scopes; }

AwFixingScanScope::~AwFixingScanScope() {
  FixingScan& scan = Scan();
  if (--scan.scopes > 0) return;
  // Clearing this flag is what forces the next scope to read again; the layer name may stay, as it
  // is compared only when the flag is set.
  scan.read = false;
  scan.candidates.RemoveAll();
  scan.owners.clear();
  scan.ownerValid.clear();
  scan.byOwner.clear();
}

// Returns the number of handles collected: those of the given installation, or every candidate
// when installation is null. Blocks without a valid owner are not counted for an installation,
// only mentioned when ask is set. Both branches must sort the blocks by the same rules, so that a
// scope changes the cost and not the result.
int CheckBefestigungselemente(const vxNetAnlage* installation, bool selection, const CStringArray* selected,
                              CStringArray& handles, bool ask) {
  // Emptied before selected is read, so the two must not be the same array.
  handles.RemoveAll();
  CADWrapper* cad = CadInterface::Get();
  if (!cad) return 0;
  const CString layer = GetAwFixingLayer();
  CStringArray candidates;
  CStringArray without, deleted;
  if (!selection && Scan().scopes > 0) {
    // One read of the drawing for every installation of the scope.
    const FixingScan& scan = ScannedFixingElements(*cad, layer);
    candidates.Copy(scan.candidates);
    if (!installation) {
      handles.Copy(candidates);
      return static_cast<int>(handles.GetSize());
    }
    const std::wstring id(installation->getId().GetString());
    if (auto it = scan.byOwner.find(id); it != scan.byOwner.end())
      for (const INT_PTR i : it->second) handles.Add(candidates[i]);
    // These two lists serve the message alone, so the pass over all candidates is saved when
    // nobody is to be asked.
    if (ask)
      for (INT_PTR i = 0; i < candidates.GetSize(); ++i) {
        const size_t k = static_cast<size_t>(i);
        if (scan.owners[k].empty())
          without.Add(candidates[i]);
        else if (scan.owners[k] != id && !scan.ownerValid[k])
          deleted.Add(candidates[i]);
      }
  } else {
    if (selection) {
      // A null selected array counts as an empty selection.
      for (INT_PTR i = 0; selected && i < selected->GetSize(); ++i)
        if (cad->getObjectLayer(selected->GetAt(i)) == layer) candidates.Add(selected->GetAt(i));
    } else {
      SelectFixingElements(*cad, layer, candidates);
    }
    if (!installation) {
      handles.Copy(candidates);
      return static_cast<int>(handles.GetSize());
    }
    for (INT_PTR i = 0; i < candidates.GetSize(); ++i) {
      CString handle;
      int dn = 0;
      if (!ReadFixingRecord(*cad, candidates[i], handle, dn))
        without.Add(candidates[i]);
      else if (handle == installation->getId())
        handles.Add(candidates[i]);
      else if (!cad->isValidObject(handle))
        deleted.Add(candidates[i]);
    }
  }
  const INT_PTR problems = without.GetSize() + deleted.GetSize();
  if (ask && problems > 0) {
    // The installation cannot be null here: both branches have already returned in that case.
    CString name = installation->getDisplayName();
    if (name.IsEmpty()) name = TranslateModuleText(L"Unbenannte Anlage");
    CString intro;
    intro.Format(TranslateModuleText(L"Es wurden Befestigungselemente auf dem Layer \"%s\" gefunden, die keinen "
                                     L"Bezug zu einer Anlage haben:")
                     .GetString(),
                 layer.GetString());
    CString text = name + L": " + intro;
    const auto line = [&](INT_PTR count, const wchar_t* what) {
      if (count <= 0) return;
      CString l;
      l.Format(L"\n- %d %s", static_cast<int>(count), TranslateModuleText(what).GetString());
      text += l;
    };
    line(without.GetSize(), L"@Davor kommt die Anzahl@Befestigungselement(e) ohne Bezug zu einer Anlage");
    line(deleted.GetSize(), L"@Davor kommt die Anzahl@Befestigungselement(e) mit Bezug zu einer gelöschten Anlage");
    text += L"\n\n" + TranslateModuleText(L"Das könnte zu einer fehlerhaften Stückzahl führen.") + L"\n\n";
    // Marking is offered only if some candidates are in order. With 10 candidates and 5 problems
    // the user is asked; with 5 out of 5 there is nothing to tell apart, and only the remedy is
    // shown.
    if (problems < candidates.GetSize()) {
      text += TranslateModuleText(L"Sollen diese Elemente markiert werden?");
      if (ShowModuleMessageBox(text, MB_YESNO | MB_ICONQUESTION) == IDYES) {
        CStringArray marked;
        marked.Append(without);
        marked.Append(deleted);
        MarkElements(*cad, marked);
      }
    } else {
      text += TranslateModuleText(L"Abhilfe: Die Befestigungen bzw. E-Muffen müssen neu eingefügt werden.");
      ShowModuleMessageBox(text, MB_OK | MB_ICONINFORMATION);
    }
  }
  return static_cast<int>(handles.GetSize());
}

bool GetBefestigungStueckliste(const CStringArray& handles, StListeClass& list) {
  HMODULE library = FixingModuleHandle();
  const auto entry =
      library ? reinterpret_cast<StueckListeDatenFunc>(::GetProcAddress(library, "getStueckListeDaten_DLL")) : nullptr;
  if (!entry) return false;
  // The handles and the lines cross in the module's fixed layouts; both arrays stay ours.
  std::vector<FixingHandle> fields(static_cast<size_t>(handles.GetSize()));
  for (size_t i = 0; i < fields.size(); ++i) PutFieldText(fields[i].handle, handles[static_cast<INT_PTR>(i)]);
  const int32_t count = static_cast<int32_t>(fields.size());
  std::vector<FixingBillLine> lines(fields.size());
  int32_t n = entry(fields.data(), count, lines.data(), static_cast<int32_t>(lines.size()));
  // The module may need more lines than there are handles and then returns the number required.
  // For 2 handles and a result of 5, the buffer grows to 5 and the call is repeated; min keeps a
  // differing second result from exceeding that buffer.
  if (n > static_cast<int32_t>(lines.size())) {
    lines.resize(static_cast<size_t>(n));
    n = std::min(entry(fields.data(), count, lines.data(), static_cast<int32_t>(lines.size())), n);
  }
  for (int32_t i = 0; i < n && i < static_cast<int32_t>(lines.size()); ++i) {
    const FixingBillLine& l = lines[static_cast<size_t>(i)];
    // Written as a negation so that a NaN quantity is dropped along with zero and negative ones.
    if (!(l.quantity > 0.0)) continue;
    list.AddMMDArtikel(static_cast<float>(l.quantity), GetFieldText(l.unit), GetFieldText(l.manufacturer), CString(),
                       GetFieldText(l.articleNumber), GetFieldText(l.shortText), GetFieldText(l.dimensionText), l.dn,
                       GetFieldText(l.articleNumber), 0);
  }
  // True says that the module was called, not that it delivered lines; a zero or negative count
  // simply adds nothing.
  return true;
}
