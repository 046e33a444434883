// The small exports of the planning interface and the construction entry.
#include "interface/IfIwand.h"

#include <algorithm>
#include <vector>

#include "afx/ui/wnd.h"
#include "catalogue/IwProduct.h"
#include "catalogue/ModulVarianten.h"
#include "model/IwTolerance.h"
#include "model/Ridarud.h"
#include "shell/BathShell.h"

namespace {

bool g_variantsLoaded = false;

std::vector<CInstWandModulVariante*> variantsFor(const CString& elementKey) {
  ensureModuleVariantsLoaded();
  std::vector<CInstWandModulVariante*> found;
  findModulVarianten(found, elementKey, InstWall::RIDARUD, -1, -1);
  return found;
}

CIfIwandEinbauvariante* recordOf(const CInstWandModulVariante& v, const CString& elementKey, const CString& name) {
  auto* record = new CIfIwandEinbauvariante;
  record->elementKey = elementKey;
  record->variantName = name;
  record->barrierFree = v.barrierefrei;
  record->referenceHeight = v.defaultBezugshoehe;
  record->wallDistance = v.defaultWandabstand;
  record->halfMovementWidth = v.halbeBewegungsbreite;
  record->defaultActuation = v.defaultBetaetigung;
  return record;
}

}  // namespace

CRidarud* newInterfacePrewall(const CIfIwand& d, const CIfIwandSettings* settings, int number) {
  auto* w = new CRidarud;
  w->m_isInterfaceWall = 1;
  *w->makeDescription() = d;
  if (settings) *w->makeSettings() = *settings;
  w->m_shape = d.type <= 1 ? 0 : d.type == 2 ? 1 : 2;
  w->m_mounting = (d.mounting == 1 || d.mounting == 2) ? 0 : 1;
  w->m_height[0] = d.height1;
  w->m_height[1] = d.height2;
  w->m_height[2] = d.height3;
  w->m_height[3] = d.height4;
  w->m_length = d.length1 + d.length2 + d.length3;
  w->m_posStart = 0;
  w->m_posEnd = w->m_length;
  w->m_posRidge1 = d.length1;
  w->m_posRidge2 = d.length1 + d.length2;
  w->m_depth = d.depth;
  w->m_inclination = 0;
  w->m_roomHeight = d.roomHigh1 ? std::max({d.height1, d.height2, d.height3, d.height4}) : 99999999.9;
  w->m_roomHigh[0] = d.roomHigh1;
  w->m_roomHigh[1] = d.roomHigh2;
  w->m_roomHigh[2] = d.roomHigh3;
  w->m_endState[0] = d.fixedLeft ? 1 : 0;
  w->m_endState[1] = d.fixedRight ? 1 : 0;
  w->m_endValue[0] = d.fixedLeft;
  w->m_endValue[1] = d.fixedRight;
  w->m_onLowerWallAtStart = d.onPartnerAtStart;
  w->m_onLowerWallAtEnd = d.onPartnerAtEnd;
  w->m_preAssembly = settings ? settings->preAssembly : 0;
  w->m_startPoint = AcGePoint3d::kOrigin;
  w->m_endPoint = w->m_startPoint + AcGeVector3d::kXAxis * w->m_length;
  w->m_lengthDir = AcGeVector3d::kXAxis;
  w->m_upDir = AcGeVector3d::kZAxis;
  w->m_depthDir = AcGeVector3d::kXAxis.crossProduct(AcGeVector3d::kZAxis);
  if (isLessOrEqualTol(w->getFrameDepth(), 144, 1e-10)) {
    w->m_slimFrame = 1;
    if (w->m_shape == 0 && w->checkVormontage()) w->m_slimPreassembly = 1;
  }
  w->setNumber(number);
  return w;
}

void ensureModuleVariantsLoaded() {
  if (g_variantsLoaded) return;
  g_variantsLoaded = true;
  loadModulVarianten(false);
}

void resetModuleVariantsLoaded() { g_variantsLoaded = false; }

namespace IfIwand {

bool checkEinbauHoehe(const CIfIwandEinbauvariante* variant, double height) {
  if (!variant) return true;
  CIwProduct* product = findIwProduct(getWallSystemCatalogue(), variant->elementKey);
  if (!product) return true;
  // "RH" mounts at the reference height: the height is checked as given.
  const double checked = height - (variant->referenceHeight - product->mountingHeightAt(variant->referenceHeight));
  if (product->isFixingHeightAllowed(checked)) return true;
  const CString question =
      bathTranslate(L"Die Montagehöhe ist außerhalb des zulässigen Bereichs. Wollen Sie trotzdem fortfahren?");
  return AfxMessageBox(question, MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) == IDYES;
}

CIfIwandEinbauvariante* getEinbauVariante(const CString& elementKey, const CString& variantName) {
  for (CInstWandModulVariante* v : variantsFor(elementKey)) {
    if (normaliseVariantText(v->name) != variantName) continue;
    CIfIwandEinbauvariante* record = recordOf(*v, elementKey, variantName);
    if (!v->modules.empty()) record->firstModuleArticle = v->modules.front()->articleNumber;
    return record;
  }
  return nullptr;
}

void getPossibleVariantenForSaniElem(CIfIwandEinbauvarianteList& list, const CString& elementKey) {
  const std::vector<CInstWandModulVariante*> found = variantsFor(elementKey);
  list.RemoveAll();
  for (CInstWandModulVariante* v : found) list.AddTail(recordOf(*v, elementKey, normaliseVariantText(v->name)));
}

void reloadConfigFiles() {
  loadMontageBesonderheiten(true);
  loadModulVarianten(true);
  g_variantsLoaded = true;
}

bool create(CIfIwandReportList& reports, CIfIwandStListe&, CIfIwandStListe&, CIfIwandStListe&, double&,
            const CIfIwandSettings*, const CIfIwand* wall1, const CIfIwand*, const CIfIwandEinbauvarianteList&, bool) {
  CIwandReportScope scope(reports);
  ensureModuleVariantsLoaded();
  addIwandReport(bathTranslate(L"Die Konstruktion von Installationswänden ist in dieser Version nicht enthalten."), 2,
                 wall1 ? wall1->number : 0, 0, 0, 0);
  return false;
}

}  // namespace IfIwand
