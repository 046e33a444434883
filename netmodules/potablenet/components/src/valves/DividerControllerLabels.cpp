// Label values and label-element tables of the flow divider and the management controller.
#include <corebase/vxAttribute.h>

#include "ModuleText.h"
#include "netmodel/BauteilLabels.h"
#include "netmodel/TwTWMSController.h"
#include "netmodel/TwVenturiDuese.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "potablenet/ModuleProfile.h"
#include "potablenet/WaterProperties.h"

namespace {
// Bounds both the key loop in fillLabelAttribute and the row loop in getLabelElements of the
// controller, so the table offers exactly the element keys that can be answered.
constexpr int kControllerElements = 15;
}  // namespace

// Gives 0 without a section, because velocity and temperature come from there. Curve data take
// precedence over the zeta formula. With zetaThrough 2, density 1000 and velocity 1 the formula
// gives 2 · 1000 · 1 / 2 = 1000.
double TwVenturiDuese::getLabelThroughLoss() {
  vxNetTeilstrecke* section = getTeilstrecke();
  if (!section) return 0.0;
  if (hasCurveData()) return 100.0 * getThroughPressureLoss(0);
  // ζ · ρ · w² / 2 at the section's velocity
  const double w = section->getDruckverlust().velocity;
  return zetaThrough * GetWasserDichte(section->getTemperature()) * w * w / 2.0;
}

// The lambda reports through its result whether it knew the key: true after setting a value, false
// for a key left to the helper.
bool TwVenturiDuese::fillLabelAttribute(vxAttribute& attribute) {
  return FillBauteilLabelAttribute(*this, attribute, [this](vxAttribute& a) {
    if (IsLabelKey(a, L"VX_PW_ELEMENT_NAME", L"NAME")) {
      // The product name wins. The fallback names the base class explicitly, so an override of
      // getDisplayName is bypassed here.
      const CString product = getProductName();
      a.setText(product.IsEmpty() ? vxNetBauteil::getDisplayName() : product);
    } else if (IsLabelKey(a, L"VX_PW_ELEMENT_DN_X4")) {
      a.setText(getDnText());
    } else if (IsLabelKey(a, L"VX_PW_PRESSURE_DIFFERENCE_TRANSIT")) {
      SetLabelReal(a, getLabelThroughLoss(), 19001, 0);
    } else if (IsLabelKey(a, L"VX_PW_ZETA_DISJUNCT_BRANCH", L"ZETA_AB")) {
      SetLabelReal(a, zetaRing, 22003, 2);
    } else {
      return false;
    }
    return true;
  });
}

// The list is a function-local static: the reference stays valid after the return and is shared by
// the instances. The caption depends on the firm key of the module profile, the rows do not.
CLabelInfoArmaturList& TwVenturiDuese::getLabelElements() {
  static CLabelInfoArmaturList list;
  FillLabelTable(
      list,
      GetModuleProfile().firmKey == L"HARNEK" ? L"@Label-Element@Einpressdüse" : L"@Label-Element@Strömungsteiler",
      BT_VENTURIDUESE, {},
      {{1, 57, L"VX_PW_ELEMENT_DN_X4", L"@Label@Nennweiten"},
       {0, 10, L"VX_PW_PRESSURE_DIFFERENCE_TRANSIT", L"@Label@Druckverlust Durchgang"},
       {0, 22, L"VX_PW_ZETA_DISJUNCT_BRANCH", L"@Label@Zeta-Wert (Trennung, Abzweig)"}});
  return list;
}

// k counts from 1, so k = 1 reads controlled[0]. An element with number 14 in second place gives
// "2: Nr.14 " followed by its display name.
CString TwTWMSController::getControlledElementText(int k) const {
  vxNetContainer* net = GetNetContainer();
  vxNetBauteil* component = nullptr;
  // The order matters: the range check guards the index, and the net is tested before it is used
  // for the lookup. A failed test gives an empty text, so an unoccupied place gets an empty label.
  if (k < 1 || k > controlled.GetSize() || !net || !net->lookupBauteil(controlled[k - 1], component) || !component)
    return CString();
  CString text;
  text.Format(L"%d: Nr.%d %s", k, component->getNumber(), component->getDisplayName().GetString());
  return text;
}

bool TwTWMSController::fillLabelAttribute(vxAttribute& attribute) {
  return FillBauteilLabelAttribute(*this, attribute, [this](vxAttribute& a) {
    if (IsLabelKey(a, L"VX_PW_ELEMENT_MANUFACTURER_NAME")) {
      const CString dataSet = getDataSetName();
      a.setText(dataSet.IsEmpty() ? CString(L"Harnek") : dataSet);
    } else if (IsLabelKey(a, L"VX_PW_ELEMENT_TYPE_NAME")) {
      // Type and model both come from designation, but the type falls back to a fixed text while
      // the model stays empty.
      a.setText(designation.IsEmpty() ? CString(L"Tamsor-Controller") : designation);
    } else if (IsLabelKey(a, L"VX_PW_ELEMENT_MODEL_NAME")) {
      a.setText(designation);
    } else if (IsLabelKey(a, L"VX_PW_ELEMENT_ARTICLE_NUMBER")) {
      a.setText(articleNumber);
    } else if (IsLabelKey(a, L"VX_PW_SURROUNDING_FLATNR")) {
      // Nothing sets the fourth location index, so no surroundings entry is named.
      a.setText(CString());
    } else {
      // The key is rebuilt and compared for k = 1 to 15 instead of parsing its number. A match
      // with an empty place still returns true, since the key itself is known.
      for (int k = 1; k <= kControllerElements; ++k) {
        CString key;
        key.Format(L"VX_PW_CONTROLLER_ELEMENT%d", k);
        if (!IsLabelKey(a, key)) continue;
        a.setText(getControlledElementText(k));
        return true;
      }
      return false;
    }
    return true;
  });
}

CLabelInfoArmaturList& TwTWMSController::getLabelElements() {
  static CLabelInfoArmaturList list;
  // The static table must be built once; without this return a second call would append another
  // entry with the same rows.
  if (list.GetSize() > 0) return list;
  // The controller's own items only, all of them texts.
  LabelInfoArmatur* table = list.addNew();
  table->caption = Translate(L"@Label-Element@Tamsor-Controller");
  table->classType = BT_TWMSCONTROLLER;
  table->subTypes.Add(-1);
  AddLabelRows(table->items, {{1, 0, L"VX_PW_ELEMENT_MANUFACTURER_NAME", L"@Label@Hersteller"},
                              {1, 0, L"VX_PW_ELEMENT_TYPE_NAME", L"@Label@Modell"},
                              {1, 0, L"VX_PW_ELEMENT_MODEL_NAME", L"@Label@Ausführung"},
                              {1, 0, L"VX_PW_ELEMENT_ARTICLE_NUMBER", L"@Label@Artikelnummer"}});
  for (int k = 1; k <= kControllerElements; ++k) {
    // Key and caption are local buffers formatted anew on each pass, which is why these rows are
    // added singly and not in one list like the four above. The key pattern has to match the one
    // in fillLabelAttribute.
    CString key, caption;
    key.Format(L"VX_PW_CONTROLLER_ELEMENT%d", k);
    caption.Format(L"@Label@Kontrolliertes Element %d", k);
    AddLabelRows(table->items, {{0, 0, key.GetString(), caption.GetString()}});
  }
  return list;
}
