// The drainage bill of materials: the material determination over the network, the seven groups
// of an installation and the runner's text file of them.
#include "drainnet/AwStueckliste.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <algorithm>
#include <optional>
#include <set>
#include <utility>
#include <vector>
#include <string>
#include <system_error>

#include <corebase/Translation.h>
#include <corebase/WaitMessage.h>
#include <matdb/matdb.h>
#include <netframework/NetApplication.h>
#include <netframework/TextHelpers.h>

#include "drainnet/AwMaterial.h"
#include "drainnet/C12056Config.h"
#include "drainnet/DrainModule.h"
#include "drainnet/TypeCodes.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetBauteil.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetFliessweg.h"
#include "netmodel/vxNetTeilstrecke.h"

namespace {

typedef CArray<vxNetBauteil*, vxNetBauteil*> Components;
typedef CArray<vxNetTeilstrecke*, vxNetTeilstrecke*> Sections;

// The section's nominal size goes first. Without a section, or when its size is not above 0, the
// size shown at the component is used.
int NominalSize(const vxNetBauteil& c) {
  const vxNetTeilstrecke* s = c.getTeilstrecke();
  const int dn = s ? s->getNennweite() : 0;
  return dn > 0 ? dn : c.getShownDN();
}

// Copies and leaves the component's own list as it is, so the same bill can be collected any
// number of times.
void CopyLines(const StListeClass& from, StListeClass& to) {
  for (INT_PTR i = 0; i < from.GetSize(); ++i) {
    const StLEntry* e = from.GetAt(i);
    to.AddMMDArtikel(e->quantity, e->unit, e->manufacturer, e->catalog, e->articleNumber, e->shortText,
                     e->dimensionText, e->dimensionValue, e->articleKey, e->alternative);
  }
}

// The insertion succeeds only at the first meeting, so a section that lies on several flow paths
// is listed once, at its first place.
void AddSection(vxNetTeilstrecke* s, Sections& sections, std::set<const void*>& seen) {
  if (s && seen.insert(s).second) sections.Add(s);
}

}  // namespace

// The texts must stand in the order of the group constants, since the group number is the index. A
// number out of range gives an empty text.
CString AwStuecklisteGruppen::caption(int index) {
  static const wchar_t* const kCaptions[kAwStlGroupCount] = {L"Verbraucher", L"Rohre",    L"Formteile", L"Befestigung",
                                                             L"Zubehör",     L"Apparate", L"Abläufe"};
  return index >= 0 && index < kAwStlGroupCount ? TranslateModuleText(kCaptions[index]) : CString();
}

// Lists sections and components once each, in the order they are first met. That order matters
// later: it decides between components of equal size in the bill. Without an installation the
// sections of the whole network are taken, ventilation included.
void CollectBauteileUndTeilstrecken(const vxNetContainer& net, const vxNetAnlage* installation, Components& components,
                                    Sections& sections) {
  components.RemoveAll();
  sections.RemoveAll();
  std::set<const void*> seen;
  if (installation) {
    for (const vxNetFliesswegArray* paths : {&installation->getFliesswege(), &installation->getLuFliesswege()})
      for (INT_PTR p = 0; p < paths->GetSize(); ++p)
        if (const vxNetFliessweg* path = paths->GetAt(p))
          for (INT_PTR i = 0; i < path->getTeilstrecken().GetSize(); ++i)
            AddSection(path->getTeilstrecken()[i], sections, seen);
    // Adds the sections that lie on none of the flow paths; the others have been seen already.
    for (INT_PTR i = 0; i < installation->getTeilstrecken().GetSize(); ++i)
      AddSection(installation->getTeilstrecken()[i], sections, seen);
  } else {
    for (const vxNetTeilstreckeArray* all : {&net.getTeilstrecken(), &net.getLuTeilstrecken()})
      for (INT_PTR i = 0; i < all->GetSize(); ++i) AddSection(all->GetAt(i), sections, seen);
  }
  // A component that lies on two sections is kept at the first. It can share `seen` with the
  // sections because two live objects never have the same address.
  for (INT_PTR i = 0; i < sections.GetSize(); ++i)
    for (INT_PTR k = 0; k < sections[i]->getBauteile().GetSize(); ++k) {
      vxNetBauteil* c = sections[i]->getBauteile()[k];
      if (c && seen.insert(c).second) components.Add(c);
    }
}

// Searches the component of the kind with the smallest nominal size; on a tie the first in the
// list stays, because only a smaller size replaces it. A subType of -1 stands for any. The caller
// has to mark the result as visited, or the next call returns it again.
vxNetBauteil* FindUnvisitedBauteil(const Components& components, int type, int subType) {
  vxNetBauteil* best = nullptr;
  int bestDn = 0;
  for (INT_PTR i = 0; i < components.GetSize(); ++i) {
    vxNetBauteil* c = components[i];
    if (!c || c->isVisited() || c->getTypeCode() != type || (subType != -1 && c->getSubType() != subType)) continue;
    const int dn = NominalSize(*c);
    if (!best || dn < bestDn) {
      best = c;
      bestDn = dn;
    }
  }
  return best;
}

// Uses the visited marks of the components as its working memory, so two collections over the same
// network must not run into each other. The old content of `groups` is dropped. Returns the number
// of lines over all groups.
int CollectAwStueckliste(const vxNetContainer& net, const vxNetAnlage* installation, const CStringArray* selected,
                         AwStuecklisteGruppen& groups) {
  groups.clear();
  std::set<CString> chosen;
  if (selected)
    for (INT_PTR i = 0; i < selected->GetSize(); ++i) chosen.insert(selected->GetAt(i));
  // No list means every component, while an empty list means none.
  const auto isSelected = [&](const vxNetBauteil& c) { return !selected || chosen.count(c.getId()) > 0; };

  Components components;
  Sections sections;
  CollectBauteileUndTeilstrecken(net, installation, components, sections);
  // Marks left by an earlier run would keep their components out of this bill.
  for (INT_PTR i = 0; i < components.GetSize(); ++i) components[i]->setVisited(false);

  // The mark is set before the selection is checked, so a component that is not selected is done
  // with too. Its joint lines always go to the fittings, whatever group its own lines belong to.
  const auto take = [&](vxNetBauteil* c, int group) {
    c->setVisited(true);
    if (!isSelected(*c)) return;
    CopyLines(c->getStueckliste(), groups.group(group));
    CopyLines(c->getAnschlussStueckliste(), groups.group(kAwStlFormteile));
  };
  // The components of a kind, smallest nominal size first and in list order on ties: the order in
  // which FindUnvisitedBauteil would hand them out one by one (a component visited meanwhile is
  // passed over), without a search over the whole list for each.
  const auto all = [&](int type, int subType, int group) {
    // The sizes are read once before sorting. Components of sizes 100, 50 and 100 come out as 50,
    // then the two of 100 in their list order, which the stable sort preserves.
    std::vector<std::pair<int, vxNetBauteil*>> kind;
    for (INT_PTR i = 0; i < components.GetSize(); ++i) {
      vxNetBauteil* c = components[i];
      if (c && c->getTypeCode() == type && (subType == -1 || c->getSubType() == subType))
        kind.emplace_back(NominalSize(*c), c);
    }
    std::stable_sort(kind.begin(), kind.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& entry : kind)
      if (!entry.second->isVisited()) take(entry.second, group);
  };
  // From here on the order of the calls assigns the groups: the first call that matches a
  // component takes it, and the mark hides it from those that follow.
  all(AW_VERBRAUCHER, -1, kAwStlVerbraucher);
  all(AW_ABLAUF, -1, kAwStlAblaeufe);
  all(AW_DRUCKABLAUF, -1, kAwStlAblaeufe);
  all(AW_PUMPE, -1, kAwStlApparate);
  all(AW_APPARAT, -1, kAwStlApparate);
  // Pipes by size, then whatever pipe class is left.
  all(AW_ROHR, -1, kAwStlRohre);
  for (INT_PTR i = 0; i < components.GetSize(); ++i)
    if (components[i]->isRohr() && !components[i]->isVisited()) take(components[i], kAwStlRohre);
  for (const int type : {AW_BOGEN, AW_ABZWEIG, AW_DOPPELABZWEIG, AW_ENTLUEFTER, AW_BELUEFTUNGSVENTIL, AW_ABSCHLUSS})
    all(type, -1, kAwStlFormteile);
  for (const int sub : {AW_APP_DRUCKUEBERGANG}) all(AW_APPARAT, sub, kAwStlFormteile);
  all(AW_DRUCKABLAUF, -1, kAwStlFormteile);
  for (const int sub : {AW_APP_ENTSPANNUNG, AW_APP_BRANDSCHUTZ, AW_APP_REINIGUNG, AW_APP_SCHIEBEMUFFE, AW_APP_TRENNUNG})
    all(AW_APPARAT, sub, kAwStlFormteile);
  for (const int sub : {AW_HAUSANSCHLUSS_NORMAL, AW_NOTUEBERLAUF}) all(AW_HAUSANSCHLUSS, sub, kAwStlFormteile);
  all(AW_SCHLAUCH, -1, kAwStlFormteile);

  // This material belongs to an installation and not to a component, so a bill of selected
  // components leaves it out. Without an installation, those of the whole network contribute.
  if (!selected) {
    if (installation) {
      installation->addZusatzmaterialLines(groups.group(kAwStlZubehoer));
    } else {
      for (INT_PTR i = 0; i < net.getAnlagenArray().GetSize(); ++i)
        if (const vxNetAnlage* a = net.getAnlagenArray()[i]) a->addZusatzmaterialLines(groups.group(kAwStlZubehoer));
    }
  }
  // The fixing material: the electro-fusion sleeves and the fixing module's lines of the fixing
  // elements that belong to the installation.
  CStringArray fixings;
  if (CheckBefestigungselemente(installation, selected != nullptr, selected, fixings, true) > 0) {
    // The sleeve catalogue is built only when there are fixing elements, as this means walking
    // through all the drainage catalogues.
    const std::vector<ElektromuffenItem> sleeves = BuildElektromuffenKatalog();
    AddElektromuffenStueckliste(sleeves, fixings, groups.group(kAwStlBefestigung));
    GetBefestigungStueckliste(fixings, groups.group(kAwStlBefestigung));
    // The sleeve functions have selected other catalogues by now. The configured one is selected
    // again for whatever reads next.
    if (const C12056Config* config = GetAwConfig(); config && !config->catalogueKey.IsEmpty())
      matdbSelectCatalog(config->catalogueKey);
  }
  // Rounded, by manufacturer, with the manufacturer headings; the module key counts as none.
  int lines = 0;
  // The lines are counted after the sort, because sorting can change their number.
  for (StListeClass& g : groups.groups) {
    g.Sort(CString(), L"12056");
    lines += static_cast<int>(g.GetSize());
  }
  return lines;
}

namespace {

// Every section of the flow paths not yet determined in this run determines its material; the
// wait message follows the flow paths of the installation.
void DetermineAlongPaths(const vxNetFliesswegArray& paths, CWaitMessage* wait, std::set<const void*>& done) {
  const INT_PTR count = paths.GetSize();
  for (INT_PTR p = 0; p < count; ++p) {
    if (const vxNetFliessweg* path = paths[p])
      for (INT_PTR i = 0; i < path->getTeilstrecken().GetSize(); ++i) {
        // `done` is shared by all calls of a run, so a section used by several paths or
        // installations is determined once, by the first path that reaches it.
        vxNetTeilstrecke* section = path->getTeilstrecken()[i];
        if (!section || !done.insert(section).second) continue;
        section->passRohrsystem();
      }
    // With 4 paths the message shows 0, 25, 50 and 75; ErmittleMaterial sets the 100 at the end.
    // With no path the loop is not entered, so there is no division by zero.
    if (wait) wait->SetProzent(static_cast<int>(p * 100 / count));
  }
}

}  // namespace

// The caller must pass the same `done` for the whole run, here and to ErmittleMaterialLueftung,
// else shared sections are determined twice.
void ErmittleMaterialFliesswege(vxNetAnlage& installation, CWaitMessage* wait, std::set<const void*>& done) {
  DetermineAlongPaths(installation.getFliesswege(), wait, done);
}

void ErmittleMaterialLueftung(vxNetAnlage& installation, CWaitMessage* wait, std::set<const void*>& done) {
  DetermineAlongPaths(installation.getLuFliesswege(), wait, done);
}

// Determines the material of all installations and returns the number of sections left incomplete,
// so 0 is the good result. It switches the language, the current installation and the message
// window for the run and puts them back before the sections are counted.
int ErmittleMaterial(vxNetContainer& net) {
  CTranslationManager& translation = CTranslationManager::GetInstance();
  // Units and descriptions are stored in the lines as translated text, so the print language has
  // to be set before the first line is made.
  translation.SetLanguage(translation.GetActualPrintLanguage());
  CWaitMessage* wait = GetWaitMessage();
  if (wait) wait->Show(TranslateModuleText(L"Material ermitteln...").GetString(), 0);
  std::set<const void*> done;
  // The loop below makes each installation the current one in turn; the user's choice is
  // remembered here and restored afterwards.
  vxNetAnlage* current = net.getCurrentAnlage();
  matdbBeginReadScope();
  // Held in an optional so that it can be ended by hand before the database read scope closes. As
  // a plain local object it would keep its table handles until the function returns.
  std::optional<AwMaterialTablesScope> tables(std::in_place);
  const vxNetAnlageArray& installations = net.getAnlagenArray();
  // The components' own section decides their sizes, joints and settings: the capture leaves the
  // owners unset, so they are told here.
  for (INT_PTR i = 0; i < installations.GetSize(); ++i)
    if (vxNetAnlage* a = installations[i]) a->assignOwnership();
  // Installations without pressure drainage go first. A section shared with a pressure
  // installation is therefore determined while the other one is current.
  for (const bool pressure : {false, true})
    for (INT_PTR i = 0; i < installations.GetSize(); ++i)
      if (vxNetAnlage* a = installations[i]; a && a->isDruckentwaesserung() == pressure) {
        net.setCurrentAnlage(a);
        ErmittleMaterialFliesswege(*a, wait, done);
      }
  // Ventilation comes after the flow paths of all installations, so a section found in both has
  // already been determined as part of a flow path.
  for (INT_PTR i = 0; i < installations.GetSize(); ++i)
    if (vxNetAnlage* a = installations[i]) ErmittleMaterialLueftung(*a, wait, done);
  tables.reset();
  matdbEndReadScope();
  net.setCurrentAnlage(current);
  if (wait) {
    wait->SetProzent(100);
    wait->Hide();
  }
  translation.ResetLanguage();

  // Sections whose components found no pipe system. The printouts rely on state 3 also then; the
  // count tells the caller that the material is incomplete.
  int incomplete = 0;
  for (const vxNetTeilstreckeArray* all : {&net.getTeilstrecken(), &net.getLuTeilstrecken()})
    for (INT_PTR i = 0; i < all->GetSize(); ++i) {
      const vxNetTeilstrecke* section = all->GetAt(i);
      if (!section) continue;
      // A section that no path reached counts as incomplete even if its components have a pipe
      // system. Otherwise one component without a system is enough, and the section still counts
      // once: three such components on it add 1, not 3.
      bool complete = done.count(section) > 0;
      for (INT_PTR k = 0; complete && k < section->getBauteile().GetSize(); ++k)
        if (const vxNetBauteil* c = section->getBauteile()[k]) complete = AwMaterialSystem(*c) != nullptr;
      incomplete += complete ? 0 : 1;
    }
  if (C12056Config* config = GetAwConfig()) config->netState = 3;
  return incomplete;
}

namespace {

// Tabs and line ends separate the columns and rows of the file, so inside a text they become
// spaces; a description of two lines would otherwise break its row.
void PutText(std::u16string& out, const CString& text) {
  for (int i = 0; i < text.GetLength(); ++i) {
    const wchar_t c = text[i];
    const uint32_t cp = static_cast<uint32_t>(c);
    if (c == L'\n' || c == L'\r' || c == L'\t') {
      out += u' ';
    } else if (cp > 0xFFFF) {
      // Characters above 0xFFFF need two UTF-16 units. 0x1F600 less 0x10000 is 0xF600; its upper
      // bits give 0xD83D and its lower ten bits 0xDE00.
      out += static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
      out += static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
    } else {
      out += static_cast<char16_t>(cp);
    }
  }
}

// Writes the name in brackets, then for each group with lines its caption after "#" and one row
// per line: article number, text, quantity and unit, separated by tabs.
void PutGroups(std::u16string& out, const CString& name, const AwStuecklisteGruppen& groups) {
  PutText(out, L"[" + name + L"]");
  out += u"\r\n";
  for (int g = 0; g < kAwStlGroupCount; ++g) {
    const StListeClass& list = groups.group(g);
    if (list.GetSize() == 0) continue;
    PutText(out, L"#" + AwStuecklisteGruppen::caption(g));
    out += u"\r\n";
    for (INT_PTR i = 0; i < list.GetSize(); ++i) {
      const StLEntry* e = list.GetAt(i);
      // Lines with this unit are left out of the file, though they count in the number
      // CollectAwStueckliste returns.
      if (e->unit == L"_VT") continue;
      CString quantity;
      quantity.Format(L"%.2f", static_cast<double>(e->quantity));
      PutText(out, e->articleNumber);
      out += u'\t';
      PutText(out, e->shortText);
      out += u'\t';
      PutText(out, quantity);
      out += u'\t';
      PutText(out, e->unit);
      out += u"\r\n";
    }
  }
}

}  // namespace

// Builds the whole text in memory, writes it to a ".part" file beside the target and renames that
// at the end. A failed write thus leaves an earlier file untouched. The network's material has to
// be determined before, as the lines are only collected here.
bool WriteMaterialAbwasser(const vxNetContainer& net, const CString& path) {
  // The byte order mark comes first; written with the low byte first, as below, it marks the file
  // as little-endian UTF-16.
  std::u16string text(1, u'\xFEFF');
  AwStuecklisteGruppen groups;
  const AwFixingScanScope fixingScan;
  const vxNetAnlageArray& installations = net.getAnlagenArray();
  // A network without installations still gets one block, with all its sections under the name for
  // an unnamed installation.
  if (installations.GetSize() == 0) {
    CollectAwStueckliste(net, nullptr, nullptr, groups);
    PutGroups(text, TranslateModuleText(L"Unbenannte Anlage"), groups);
  }
  for (INT_PTR i = 0; i < installations.GetSize(); ++i) {
    const vxNetAnlage* a = installations[i];
    if (!a) continue;
    // `groups` can be used again for each installation because the collection empties it first.
    CollectAwStueckliste(net, a, nullptr, groups);
    const CString name = a->getDisplayName();
    PutGroups(text, name.IsEmpty() ? TranslateModuleText(L"Unbenannte Anlage") : name, groups);
  }
  const std::filesystem::path target(std::wstring(path.GetString()));
  std::filesystem::path temporary = target;
  temporary += ".part";
  {
    // The enclosing block closes the stream before the rename, which some systems refuse for an
    // open file.
    std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
    if (!file) return false;
    for (const char16_t unit : text) {
      // The bytes are split by hand, so the file is the same whatever the byte order of the
      // machine: 0x20AC is written as AC 20.
      const char bytes[2] = {static_cast<char>(unit & 0xFF), static_cast<char>((unit >> 8) & 0xFF)};
      file.write(bytes, 2);
    }
    // A stream stays in its failed state, so this one check also covers all the writes before it.
    // The file is closed first so that it can be removed.
    if (!file.flush()) {
      file.close();
      std::error_code ignored;
      std::filesystem::remove(temporary, ignored);
      return false;
    }
  }
  std::error_code error;
  std::filesystem::rename(temporary, target, error);
  if (error) {
    // The reason of the failed rename is overwritten here, which does no harm because the caller
    // learns only that it failed.
    std::filesystem::remove(temporary, error);
    return false;
  }
  return true;
}

// The runner's material step over the captured network of the open drawing: the material
// determination, the pipe-material check and "Material_Abwasser.txt" in the folder. `counts` (two
// values, when given) takes the sections without material and the installations whose pipe material
// was not found. 1 complete, 0 material incomplete or no network, -1 when the file could not be
// written.
extern "C" __attribute__((visibility("default"))) int AwMaterialForBatch(const wchar_t* folder, int* counts) {
  // Without a folder nothing is determined and `counts` keeps its old values.
  if (!folder) return -1;
  vxNetContainer* net = GetNetContainer();
  int missing = 0, unfound = 0;
  if (net) {
    // The material is determined before the pipe material is checked and the file written, since
    // the bill lines come from this step.
    missing = ErmittleMaterial(*net);
    for (INT_PTR i = 0; i < net->getAnlagenArray().GetSize(); ++i)
      if (vxNetAnlage* a = net->getAnlagenArray()[i]; a && !PruefeRohrmaterial(*net, *a)) ++unfound;
  }
  // Filled before the file is written, so the numbers also hold when the result is -1. Without a
  // network both are 0, and only the result tells that case from a complete one.
  if (counts) {
    counts[0] = missing;
    counts[1] = unfound;
  }
  if (!net) return 0;
  std::filesystem::path path{std::wstring(folder)};
  path /= L"Material_Abwasser.txt";
  if (!WriteMaterialAbwasser(*net, CString(path.wstring().c_str()))) return -1;
  // The file is written for incomplete material too, so a 0 with a network means that it exists
  // but may lack articles.
  return missing == 0 && unfound == 0 ? 1 : 0;
}
