// The drinking-water labelling manager: default label blocks per calculation
// standard, the label filters, labelling by options and the label command.
#include "dialogs/TwLabelDialog.h"
#include "potablenet/TwNetLabel.h"

#include <afx/ui/driver.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/ModuleFunctions.h>
#include <netframework/model/vxNetBauteilPool.h>

#include "ModuleText.h"
#include "netmodel/BauteilLabels.h"
#include "netmodel/vxNetBauteil.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetFliessweg.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "netmodel/vxZirkAnlage.h"
#include "potablenet/C1988Config.h"
#include "potablenet/PotableModule.h"
#include "potablenet/Standards.h"

#include <unordered_set>

namespace {

// The position in this table is the filter number, and kFilterMedia is read with the same number.
// A new filter needs an entry at the same place in both tables.
const wchar_t* const kFilterTexts[] = {L"kein Filter", L"schon beschriftet", L"noch nicht beschriftet",
                                       L"Kaltwasser",  L"Warmwasser",        L"Zirkulation",
                                       L"Mischwasser", L"Ringschluss",       L"Zirkulation (kalt)"};
// Positions 0 to 2 are no media filters and therefore hold 0. Position 6 combines two bits: 1 | 2
// = 3.
const uint32_t kFilterMedia[] = {0, 0, 0, 1, 2, 8, 3, 32, 64};

// Appends the section unless `held` (the sections of the list) has it.
void AddOnce(vxNetTeilstreckeArray& list, std::unordered_set<const vxNetTeilstrecke*>& held,
             vxNetTeilstrecke* section) {
  // insert reports true in second only for a section not seen before, so one hash lookup both
  // tests and records it. Null sections never enter the list.
  if (section && held.insert(section).second) list.Add(section);
}

}  // namespace

// The table and the user's settings fill an attribute before the component does.
void LabelAttributePreparer::prepare(const vxNetBauteil& component, vxAttribute& attribute) {
  GetNetLabel().fillAttributeFromTable(attribute, LabelKeyOf(component.getTypeKey()));
}

int LabelAttributeWriter::write(vxNetBauteil* component, bool showMarked, int first, int second) {
  return component ? GetNetLabel().writeAttributeData(*component, showMarked, first, second) : 0;
}

vxNetLabel& GetNetLabel() {
  // Created on the first call and shared by all callers, so options chosen in one call are still
  // there for the next.
  static TwNetLabel label;
  return label;
}

CStringArray TwNetLabel::getFilterList() {
  CStringArray list;
  for (const wchar_t* text : kFilterTexts) list.Add(Translate(text));
  return list;
}

uint32_t TwNetLabel::filterMedium(int32_t filter) {
  // The range test keeps negative and too large numbers away from the table. Filter 5 gives 8,
  // while 2 and 9 both give 0, which labelByOptions takes as no restriction by medium.
  return filter >= 3 && filter < static_cast<int32_t>(std::size(kFilterMedia)) ? kFilterMedia[filter] : 0;
}

// Gathers the ordinary sections, then the ring sections, then those of the circulation systems. A
// section found in more than one of these lists stays at its first place and appears once.
void TwNetLabel::collectNetSections(vxNetTeilstreckeArray& sections) {
  // Emptied before the network is looked up, so a caller without a network gets an empty list and
  // no leftovers.
  sections.RemoveAll();
  vxNetContainer* net = GetNetContainer();
  if (!net) return;
  std::unordered_set<const vxNetTeilstrecke*> held;
  held.reserve(static_cast<size_t>(net->getTeilstrecken().GetSize() + net->getRingTeilstrecken().GetSize()));
  for (INT_PTR i = 0; i < net->getTeilstrecken().GetSize(); ++i) AddOnce(sections, held, net->getTeilstrecken()[i]);
  for (INT_PTR i = 0; i < net->getRingTeilstrecken().GetSize(); ++i)
    AddOnce(sections, held, net->getRingTeilstrecken()[i]);
  for (INT_PTR z = 0; z < net->getZirkAnlagen().GetSize(); ++z) {
    vxZirkAnlage* circ = net->getZirkAnlagen()[z];
    if (!circ) continue;
    for (INT_PTR i = 0; i < circ->getZirkTeilstrecken().GetSize(); ++i)
      AddOnce(sections, held, circ->getZirkTeilstrecken()[i]);
  }
}

CString TwNetLabel::getDefaultLegendKeyLeft() {
  const C1988Config* settings = GetModuleSettings();
  // With no settings, -1 stands in for the standard.
  switch (settings ? settings->calculationStandard : -1) {
    case kStdVewin: return L"VX_PW_LEG_DEFAULT_VEWIN_L";
    case kStdSnip: return L"VX_PW_LEG_DEFAULT_SP30_L";
    case kStdDin1988_300: return L"VX_PW_LEG_DEFAULT_300_L";
    case kStdSvgwW3: return L"VX_PW_LEG_DEFAULT_W3_L";
    default: return L"VX_PW_LEG_DEFAULT_L";
  }
}

CString TwNetLabel::getDefaultLegendKeyRight() {
  CString left = getDefaultLegendKeyLeft();
  // Swaps only the last letter, so VX_PW_LEG_DEFAULT_300_L becomes VX_PW_LEG_DEFAULT_300_R. Each
  // left key must therefore end in L as its side mark.
  return left.Left(left.GetLength() - 1) + L"R";
}

// Both arguments are ignored: the components come from the pool and the sections from
// collectNetSections. What is labelled depends on the stored options.
bool TwNetLabel::labelByOptions(const vxNetTeilstreckeArray&, const vxNetBauteilArray&) {
  vxNetBauteilArray components;
  if (vxNetBauteilPool* pool = ModuleComponentPool()) components.Copy(pool->getBauteile());
  vxNetTeilstreckeArray all, sections;
  collectNetSections(all);
  const uint32_t medium = filterMedium(options.filter);
  // The medium narrows the list only in modes 0 and 1 and only for filters that have one. With
  // filter 4 (medium 2) in mode 0, sections failing isMedium(2) are left out; in mode 2 all stay.
  // Entries need no null test, since AddOnce has dropped nulls.
  for (INT_PTR i = 0; i < all.GetSize(); ++i)
    if ((options.mode != 0 && options.mode != 1) || medium == 0 || all[i]->isMedium(medium)) sections.Add(all[i]);
  // A local object that must stay alive until the labelling below has finished, hence a named
  // variable and not a temporary.
  CPrintLanguageScope language;
  removeStaleLabelRefs(components);
  // The pool's list holds the network's controllers (type 127) already.
  runLabelling(sections, components);
  return true;
}

// Returns 1 when the options were accepted or the labelling was run, and 0 without a CAD interface
// or after a cancelled dialog. With a dialog it only stores the options; without an editor it
// labels at once.
int TwNetLabel::runLabelDialog(const vxNetTeilstreckeArray& dialogSections, const vxNetBauteilArray& dialogComponents) {
  CADWrapper* cad = CadInterface::Get();
  if (!cad) return 0;
  if (cad->getHostKind() != HostKind::Editorless) {
    TwLabelDialog dialog(cad->getMainWindow());
    // The dialog edits its own copy, which is taken back only after OK, so cancelling leaves the
    // stored options untouched.
    dialog.m_options = options;
    dialog.setNetwork(&dialogSections, &dialogComponents);
    if (dialog.DoModal() != IDOK) return 0;
    options = dialog.m_options;
    return 1;
  }
  vxNetContainer* net = GetNetContainer();
  if (net) {
    for (INT_PTR i = 0; i < net->getFliesswege().GetSize(); ++i) {
      vxNetFliessweg* path = net->getFliesswege()[i];
      if (path && path->getEndBauteil()) path->getEndBauteil()->updateLabels(CString());
    }
  }
  // These fixed values overwrite the shared options and remain set after the call, so a later
  // labelByOptions starts from them.
  options.labelLayer = L"TEXTE_TW";
  options.minLength = 0.2;
  options.mode = 0;
  options.viewLabels = 0;
  options.leaderLine = 1;
  options.multipleLabels = 0;
  options.filter = 0;
  vxNetTeilstreckeArray sections;
  collectNetSections(sections);
  CPrintLanguageScope language;
  // Mode 0 with filter 0 restricts nothing, so the collected sections go in unfiltered, together
  // with an empty component list.
  runLabelling(sections, vxNetBauteilArray());
  return 1;
}
