// The drainage labelling manager: the label command, the default legends by calculation standard,
// the labelling by the options and the drawing scale the label dialog keeps.
#include "drainnet/AwLabel.h"

#include <afxwin.h>
#include <corebase/Translation.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/ModuleTranslate.h>
#include <netframework/model/vxNetBauteilPool.h>

#include "drainnet/AwVocabulary.h"
#include "drainnet/C12056Config.h"
#include "drainnet/CDachflaeche.h"
#include "drainnet/DrainModule.h"
#include "drainnet/TypeCodes.h"
#include "netmodel/vxNetBauteil.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetFliessweg.h"
#include "netmodel/vxNetTeilstrecke.h"

namespace {

// The drawing scale is stored under module number 0 rather than under the drainage module's
// number. Reading and writing must use the same one, or a stored scale would not be found again.
constexpr CADWrapper::enModuletype kScaleModule = static_cast<CADWrapper::enModuletype>(0);

// Without a configuration the answer is no, so the general default legends are used.
bool UnderSp30() {
  const C12056Config* config = GetAwConfig();
  return config && config->verfahren == 3;
}

}  // namespace

// A single labelling object for the whole run, so its options last from one call to the next. It
// is handed out as the base type; RunAwLabelling casts it back to reach the dialog parent.
vxNetLabel& GetNetLabel() {
  static AwNetLabel label;
  return label;
}

// The position in the list is the filter number that AwLabelFilterMediumMask decodes: 0 to 2 are
// general, 3 to 5 the three media and 6 the pressure pipe. A change of order here needs the same
// change there.
void GetAwLabelFilters(CStringList& filters) {
  filters.RemoveAll();
  for (const wchar_t* f : {L"kein Filter", L"schon beschriftet", L"noch nicht beschriftet"})
    filters.AddTail(ModuleTranslate(f));
  for (int code : {1, 2, 4}) filters.AddTail(ModuleTranslate(GetMediumName(code)));
  filters.AddTail(ModuleTranslate(L"Druckleitung (SW)"));
}

int AwLabelFilterMediumMask(int filter) {
  switch (filter) {
    case 3: return AW_MED_SCHMUTZ;
    case 4: return AW_MED_REGEN;
    case 5: return AW_MED_LUEFTUNG;
    case 6: return AW_MED_DRUCKLEITUNG;
    default: return 0;
  }
}

double GetZeichnungsMassstab() {
  double scale = 1.0;
  CADWrapper* cad = CadInterface::Get();
  // The value is set again on failure, so the result is 1.0 whatever the failed read may have left
  // in it.
  if (!cad || !cad->getDoubleVariable(kScaleModule, L"MASSSTAB", scale, 0)) scale = 1.0;
  return scale;
}

void SetZeichnungsMassstab(double scale) {
  if (CADWrapper* cad = CadInterface::Get()) cad->storeDoubleVariable(kScaleModule, L"MASSSTAB", scale, 0);
}

void AwNetLabel::collectSections(vxNetTeilstreckeArray& sections) const {
  sections.RemoveAll();
  const vxNetContainer* net = GetNetContainer();
  if (!net) return;
  // The filter by medium works only in modes 0 and 1 and from filter 3 on; in all other cases
  // every drainage section is taken.
  const bool byMedium = (options.mode == 0 || options.mode == 1) && options.filter >= 3;
  const int mask = byMedium ? AwLabelFilterMediumMask(options.filter) : 0;
  for (INT_PTR i = 0; i < net->getTeilstrecken().GetSize(); ++i) {
    vxNetTeilstrecke* section = net->getTeilstrecken()[i];
    if (!section) continue;
    // All bits of the mask must be present, so a mixed section passes the foul filter as well as
    // the rain filter. The test for 0 is needed because an empty mask would otherwise let every
    // section through.
    if (byMedium && (mask == 0 || (section->getMedium() & mask) != mask)) continue;
    sections.Add(section);
  }
  // Vent sections are added whatever the filter says.
  for (INT_PTR i = 0; i < net->getLuTeilstrecken().GetSize(); ++i)
    if (net->getLuTeilstrecken()[i]) sections.Add(net->getLuTeilstrecken()[i]);
}

void AwNetLabel::collectComponents(vxNetBauteilArray& components) {
  components.RemoveAll();
  if (const vxNetBauteilPool* pool = ModuleComponentPool())
    for (INT_PTR i = 0; i < pool->getBauteile().GetSize(); ++i)
      if (pool->getBauteile()[i]) components.Add(pool->getBauteile()[i]);
  // The network's roof areas and gutters are labelled too, so their labels are no foreign ones.
  if (const vxNetContainer* net = GetNetContainer())
    for (INT_PTR i = 0; i < net->getDachflaechenArray().GetSize(); ++i)
      if (net->getDachflaechenArray()[i]) components.Add(net->getDachflaechenArray()[i]);
}

CString AwNetLabel::getDefaultLegendKeyLeft() {
  return UnderSp30() ? L"VX_WW_LEG_DEFAULT_SP30_L" : L"VX_WW_LEG_DEFAULT_L";
}

CString AwNetLabel::getDefaultLegendKeyRight() {
  return UnderSp30() ? L"VX_WW_LEG_DEFAULT_SP30_R" : L"VX_WW_LEG_DEFAULT_R";
}

// The arrays passed in are ignored; sections and components are collected anew from the network
// and the pool.
bool AwNetLabel::labelByOptions(const vxNetTeilstreckeArray&, const vxNetBauteilArray&) {
  vxNetBauteilArray components;
  collectComponents(components);
  vxNetTeilstreckeArray sections;
  collectSections(sections);
  removeStaleLabelRefs(components);
  // The print language applies for as long as this object lives, so it must stand before the
  // labelling.
  CPrintLanguageScope language;
  runLabelling(sections, components);
  return true;
}

int AwNetLabel::runLabelDialog(const vxNetTeilstreckeArray&, const vxNetBauteilArray&) {
  CStringList filters;
  GetAwLabelFilters(filters);
  vxNetContainer* net = GetNetContainer();
  // Done before the host is looked up, so the text layers are updated for both ways below.
  if (net) net->updateTextLayers();
  CADWrapper* cad = CadInterface::Get();
  if (!cad) return 0;
  if (cad->getHostKind() == HostKind::Editorless) {
    if (net)
      for (INT_PTR i = 0; i < net->getFliesswege().GetSize(); ++i)
        if (vxNetFliessweg* path = net->getFliesswege()[i])
          if (vxNetBauteil* start = path->getStartBauteil()) start->updateLabels(CString());
    // Without an editor there is no window to ask, so fixed values replace the loaded options.
    // They must be set before collectSections reads them; filter 0 then selects all sections. The
    // result IDOK makes RunAwLabelling save these values.
    options.labelLayer = L"TEXTE_AW";
    options.mode = 0;
    options.filter = 0;
    options.viewLabels = 0;
    options.multipleLabels = 0;
    vxNetTeilstreckeArray sections;
    collectSections(sections);
    CPrintLanguageScope language;
    runLabelling(sections, vxNetBauteilArray());
    return IDOK;
  }
  // The CAD main window stands in as owner if no parent was given.
  return RunAwLabelDialogWindow(m_parent ? m_parent : cad->getMainWindow(), filters);
}

int RunAwLabelling(CWnd* parent) {
  vxNetLabel& label = GetNetLabel();
  label.loadOptions(L"AW");
  auto* drainage = dynamic_cast<AwNetLabel*>(&label);
  // The parent is set only for the duration of the dialog and taken back afterwards, so no pointer
  // to a closed window remains in the long-lived object.
  if (drainage) drainage->setDialogParent(parent);
  const int result = label.runLabelDialog(vxNetTeilstreckeArray(), vxNetBauteilArray());
  if (drainage) drainage->setDialogParent(nullptr);
  // A cancelled dialog leaves the stored options as they were.
  if (result == IDOK) label.saveOptions(L"AW");
  return result;
}
