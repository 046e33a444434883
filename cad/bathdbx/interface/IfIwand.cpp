// The small exports of the planning interface and the construction entry.
#include "interface/IfIwand.h"

#include <vector>

#include "afx/ui/wnd.h"
#include "catalogue/IwProduct.h"
#include "catalogue/ModulVarianten.h"
#include "model/IwTolerance.h"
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
