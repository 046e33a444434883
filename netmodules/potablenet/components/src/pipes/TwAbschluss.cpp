// The end part and safety valve: technical data with its size variants, the safety valve's DN from
// the storage volume of its heater, records, labels, bill of materials and the property dialog.
#include "netmodel/TwAbschluss.h"

#include <algorithm>
#include <new>

#include <corebase/Units.h>
#include <corebase/vxAttribute.h>
#include <netcommon/UnitSettings.h>
#include <netframework/LabelInfo.h>
#include <netframework/UnitFactors.h>
#include <netframework/NetModule.h>
#include <netframework/vxNetTecManager.h>

#include "ModuleText.h"
#include "netmodel/BauteilFamilies.h"
#include "netmodel/BauteilLabels.h"
#include "netmodel/TwKatalogArmatur.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetFliessweg.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "potablenet/C1988Config.h"
#include "potablenet/Standards.h"
#include "sizing/Rounding.h"

namespace {
constexpr int kCalculated = 99;  // the answer of every calculate

// The safety valve's DN for the heater's storage volume (l).
int32_t DnForStorage(double litres, bool svgw) {
  // The limits belong to the smaller size: 200 l give DN 15, 201 l give DN 20. Only above 5000 l
  // does the standard matter, where 6000 l give DN 25 with svgw and DN 32 without.
  if (litres <= 200.0) return 15;
  if (litres <= 1000.0) return 20;
  if (litres <= 5000.0) return 25;
  return svgw ? 25 : 32;
}
}  // namespace

// One class serves as end part and as safety valve; m_subType, set in setTecData(), decides which.
// dn holds the wanted size, and getEffectiveDn() turns it into the size of a variant from the
// technical data where one fits. assignDimension() then copies that size to the connection. The
// call of setDefaults() runs this class's version, even while a derived object is being built.
TwAbschluss::TwAbschluss(const CString& id, int32_t typeCode) : TwBauteilFrame(id, typeCode) { setDefaults(); }

vxNetBauteil* TwAbschluss::create(const CString& id) { return new (std::nothrow) TwAbschluss(id); }

// Valve and heater point at each other, and this method keeps both ends in step, so
// m_wassererwaermer shouldn't be set directly. The old heater is released only if it still names
// this valve; without that test, another valve that has taken the place would be unhooked. Passing
// null just unlinks.
void TwAbschluss::setWassererwaermer(TwWassererwaermer* heater) {
  if (m_wassererwaermer && m_wassererwaermer->getSicherheitsventil() == this)
    m_wassererwaermer->setSicherheitsventil(nullptr);
  m_wassererwaermer = heater;
  if (heater) heater->setSicherheitsventil(this);
}

CArmatur* TwAbschluss::findTecVariant(int size) const {
  if (tecArmatur.getCount() == 0) return nullptr;
  if (CArmatur* found = tecArmatur.findByDn(size)) return found;
  // Without an exact match an end part takes the last variant, while a safety valve gets none,
  // because its size follows from the storage volume. With variants 15, 20 and 25 and a wanted 40,
  // the end part ends at DN 25 and the valve stays at DN 40.
  return isSicherheitsventil() ? nullptr : tecArmatur.lastVariant();
}

int32_t TwAbschluss::getEffectiveDn() const {
  const CArmatur* variant = findTecVariant(dn);
  return variant ? variant->m_nDN : dn;
}

int32_t TwAbschluss::calculate() {
  if (isSicherheitsventil()) {
    if (m_wassererwaermer) {
      // Rounded to whole litres before the limits are applied, so 200.4 l still count as 200 and
      // give DN 15.
      const double litres = RoundToDecimals(m_wassererwaermer->speichervolumen, 0);
      const C1988Config* settings = GetModuleSettings();
      // Without a storage volume the valve keeps its present DN. Missing settings count as a
      // standard other than SVGW.
      if (litres > 0.0) dn = DnForStorage(litres, settings && settings->calculationStandard == kStdSvgwW3);
    }
  } else {
    // A part that isn't a safety valve must not stay registered as one at a heater.
    setWassererwaermer(nullptr);
  }
  // The part adds no friction loss of its own, so a value from an earlier run is cleared.
  m_druckverlust.frictionLoss = 0.0f;
  anschluss.DN = dn;
  return kCalculated;
}

// The link to the heater lasts for one run. It must be set again after this call and before
// calculate(), or the valve's DN isn't derived from the storage volume.
void TwAbschluss::prepareCalculation() {
  vxNetBauteil::prepareCalculation();
  setWassererwaermer(nullptr);
}

// Value may be null, in which case the answer 1 only confirms that the key is known. Otherwise it
// must point to an int32_t.
int TwAbschluss::queryValue(int key, void* value, int) {
  if (key != kQueryDn) return 0;
  if (value) *static_cast<int32_t*>(value) = getEffectiveDn();
  return 1;
}

// Returns the member itself, so a change through the pointer changes the part's connection; a part
// that isn't connected gets null.
SDim* TwAbschluss::getConnectionDimension(vxNetBauteil* neighbour) {
  return findAnschlussIndex(neighbour) < 0 ? nullptr : &anschluss;
}

// Connection and own dimension get the same size, a variant's DN if one was found. The diameters
// are zeroed because only the DN is known here, and old ones would no longer fit it.
int16_t TwAbschluss::assignDimension() {
  anschluss.DN = getEffectiveDn();
  FormatDimensionText(anschluss.DN, anschluss.name);
  m_dimension.DN = anschluss.DN;
  m_dimension.innerDiameter = m_dimension.outerDiameter = 0.0;
  return static_cast<int16_t>(anschluss.DN);
}

int32_t TwAbschluss::getDimensionText(CString& text) const {
  const int32_t size = getEffectiveDn();
  text.Format(Translate(L"DN %d"), size);
  return size;
}

bool TwAbschluss::readXData(vxDbXDataFiler& filer) {
  if (!vxNetBauteil::readXData(filer)) return false;
  BauteilValueReader own(filer);
  if (!own.active()) return true;
  // Read as 32 bits and checked before it goes into the 16-bit member. If the reading itself
  // failed, neither the member nor a message is touched off.
  int32_t mode = hoehenModus;
  own(hoehenDifferenz)(mode);
  // 1: the height difference is given, 0 (or the old 2): not; another value is no mode and is not taken.
  if (own.ok() && mode >= 0 && mode <= 2)
    hoehenModus = static_cast<int16_t>(mode == 2 ? 0 : mode);
  else if (own.ok())
    ReportRefusedValue(*this, L"Höhenmodus", mode, L"0 oder 1");
  // Read even after a refused mode, so that one bad value doesn't cost the size and the pressure
  // that follow it in the record.
  own(dn)(nennDruck);
  return true;
}

// The four values must keep the order in which readXData() takes them. An inactive writer has
// nothing to write and counts as success.
bool TwAbschluss::writeBauteilXData(vxDbXDataFiler& filer) {
  if (!vxNetBauteil::writeBauteilXData(filer)) return false;
  BauteilValueWriter own(filer);
  if (!own.active()) return true;
  return own(hoehenDifferenz)(static_cast<int32_t>(hoehenModus))(dn)(nennDruck).ok();
}

bool TwAbschluss::readLegacyXData() {
  LegacyBlock block;
  // Six bytes are the 4-byte height difference and a 2-byte mode.
  if (!block.load(getLegacyData()) || block.size() < 6) return false;
  hoehenDifferenz = block.floatAt(0);
  // Only the low 16 bits are the mode. As in readXData(), the old 2 becomes 0.
  const int16_t mode = static_cast<int16_t>(block.int32At(1) & 0xFFFF);
  hoehenModus = mode == 2 ? 0 : mode;
  return true;
}

bool TwAbschluss::fillLabelAttribute(vxAttribute& attribute) {
  return FillBauteilLabelAttribute(*this, attribute, [this](vxAttribute& a) {
    if (IsLabelKey(a, L"VX_PW_ELEMENT_DN", L"DN")) {
      SetLabelInteger(a, dn);
    } else if (IsLabelKey(a, L"VX_PW_PRESSURE_RELIEF", L"ND")) {
      SetLabelReal(a, getAnsprechdruck(), 19006, 1);
    } else if (IsLabelKey(a, L"VX_PW_FLOWPATH_NUMBER", L"FL")) {
      int32_t number = 0;
      if (vxNetContainer* container = GetNetContainer()) {
        const vxNetFliesswegArray& paths = container->getFliesswege();
        // Takes the first flow path that ends at this part. The label shows 0 if there is no net
        // container or no path ends here.
        for (INT_PTR i = 0; i < paths.GetSize(); ++i)
          if (paths[i] && paths[i]->getEndBauteil() == this) {
            number = paths[i]->getNumber();
            break;
          }
      }
      SetLabelInteger(a, number);
    } else {
      return false;
    }
    return true;
  });
}

CString TwAbschluss::getLabelElementKey() const { return L"VX_PW_PIPE_END_PIECE"; }

// First resets the part to the start values of its kind, then lets the tags of the record change
// them. The order matters because #BDN is compared with the starting DN.
bool TwAbschluss::setTecData(vxNetTecData* tecData) {
  TwBauteilFrame::setTecData(tecData);
  hoehenDifferenz = 0.0f;
  hoehenModus = 0;
  schemaSymbol = 0;
  // The new data may turn a valve into a plain end part, so the old heater must not go on pointing
  // here.
  setWassererwaermer(nullptr);
  // The comparison ignores case. Without technical data the part becomes a plain end part, with DN
  // 10 and no nominal pressure.
  const bool valve = tecData && tecData->getSubtypeText().CompareNoCase(L"SICHERHEITSVENTIL") == 0;
  m_subType = valve ? kSicherheitsventil : -1;
  dn = valve ? 15 : 10;
  nennDruck = valve ? 10.0 : 0.0;
  Extras& extra = extras();
  extra.dataSetName.Empty();  // the maker comes from this record alone
  ReadTecArmatur(
      tecData, tecArmatur, extra.dataSetName, extra.mmdFileName,
      [this](const TecTagWalker& tag) {
        if (tag.is(L"#BDN")) {
          const int32_t value = static_cast<int32_t>(tag.value());
          // The tag can only raise the size: for a valve that starts at 15, a value of 10 changes
          // nothing and 25 gives 25. Of several tags the largest wins.
          if (value > dn) dn = value;
        } else if (tag.is(L"#G3D")) {
          const C1988Config* settings = GetModuleSettings();
          // The schema symbol needs both the ARX host and drawing type 1 in the settings;
          // otherwise it keeps the 0 set above.
          if (IsArxHost() && settings && settings->drawingType == 1) schemaSymbol = 1;
        } else if (!tag.is(L"#KVD")) {  // an end part takes no kvs values
          // The result tells the reader whether the tag was taken here. #KVD counts as taken
          // although its value is dropped.
          return false;
        }
        return true;
      },
      false);
  return true;
}

void TwAbschluss::setDefaults() {
  TwBauteilFrame::setDefaults();
  dn = 10;
  nennDruck = 10.0;
  hoehenDifferenz = 0.0f;
  hoehenModus = 0;
  anschluss = SDim();
  // Without variants getEffectiveDn() returns dn itself, thus 10 after this method.
  tecArmatur.clear();
  setWassererwaermer(nullptr);
  schemaSymbol = 0;
  m_subType = -1;
}

// A part without technical data, with the list flag 0, with a copy source or without a pipe system
// gives no line, and the answer is false.
bool TwAbschluss::addBillOfMaterials(StListeClass& list, StListeClass* materialList, double quantity) {
  if (!m_tecData || m_tecData->getStlFlag() == 0 || hasCopySource() || !getRohrSystem()) return false;
  // Without article sets the generic line stands for the part, in the neutral data set; the part
  // keeps its own data-set name.
  if (readExtras().artikelSet1.IsEmpty() && readExtras().artikelSet2.IsEmpty())
    return vxNetBauteil::addBillOfMaterials(list, nullptr, quantity);
  // The piece count multiplies the quantity but counts as at least 1: a quantity of 2 with 3
  // pieces gives 6, and with a count of 0 it stays 2 instead of vanishing.
  if (materialList) addMaterialArticles(list, *materialList, quantity * std::max<int>(1, m_pieceCount));
  return true;
}

CLabelInfoArmaturList& TwAbschluss::getLabelElements() {
  static CLabelInfoArmaturList list;
  // The table is built on the first call and shared by all parts afterwards; without this test
  // each call would append the rows again.
  if (list.GetSize() > 0) return list;
  // The table for the safety valve names its subtype, the one for the end part names none. It has
  // one more row, the relief pressure, which a plain end part doesn't list.
  AddLabelTable(list, L"@Label-Element@Sicherheitsventil", BT_ABSCHLUSS, {kSicherheitsventil},
                {{1, 56, L"VX_PW_ELEMENT_DN", L"@Label@Nennweite"},
                 {1, 13, L"VX_PW_PRESSURE_RELIEF", L"@Label@Abblasedruck"},
                 {0, 55, L"VX_PW_FLOWPATH_NUMBER", L"@Label@Fließweg-Nummer"}});
  AddLabelTable(list, L"@Label-Element@Abschluss", BT_ABSCHLUSS, {},
                {{1, 56, L"VX_PW_ELEMENT_DN", L"@Label@Nennweite"},
                 {0, 55, L"VX_PW_FLOWPATH_NUMBER", L"@Label@Fließweg-Nummer"}});
  return list;
}

INT_PTR TwAbschluss::showPropertiesDialog(CWnd* parent) {
  CAbschlussDlg dlg(this, parent);
  return RunBauteilDialog(
      *this, dlg,
      [&] {
        dlg.m_hersteller = getDataSetName();
        dlg.m_bestellnummer = getDataSetNumber();
        dlg.m_dn = dn;
        dlg.m_nennDruck = nennDruck;
        dlg.m_sicherheitsventil = isSicherheitsventil();
      },
      [&] {
        // The height difference stays as the user or the drawing gave it.
        if (dlg.m_hersteller != getDataSetName()) setDataSetName(dlg.m_hersteller);
        if (dlg.m_bestellnummer != getDataSetNumber()) setDataSetNumber(dlg.m_bestellnummer);
        nennDruck = dlg.m_nennDruck;
        // The dialog holds the DN as a double because the unit exchange works on doubles; the cast
        // cuts off decimals, so 25.9 would become 25.
        dn = static_cast<int32_t>(dlg.m_dn);
      });
}

// ---- dialog

BEGIN_MESSAGE_MAP(CAbschlussDlg, CBauteilDialog)
ON_CBN_SELCHANGE(CAbschlussDlg::IDC_DN, &CAbschlussDlg::onDnChanged)
ON_CBN_SELCHANGE(CAbschlussDlg::IDC_DRUCK, &CAbschlussDlg::onDruckChanged)
ON_CBN_KILLFOCUS(CAbschlussDlg::IDC_DN, &CAbschlussDlg::onRefresh)
ON_CBN_KILLFOCUS(CAbschlussDlg::IDC_DRUCK, &CAbschlussDlg::onRefresh)
ON_EN_KILLFOCUS(CAbschlussDlg::IDC_HERSTELLER, &CAbschlussDlg::onRefresh)
ON_EN_KILLFOCUS(CAbschlussDlg::IDC_BESTELLNUMMER, &CAbschlussDlg::onRefresh)
END_MESSAGE_MAP()

CAbschlussDlg::CAbschlussDlg(TwAbschluss* endPart, CWnd* parent) : CBauteilDialog(IDD, endPart, 8001, parent) {
  constexpr int w = 240;
  CDialogTemplate t(IDD, L"Endbauteil", w, 130);
  AddNameRow(t, 7, w);
  t.LText(IDC_STATIC, L"Hersteller", CRect(7, 26, 90, 36))
      .EditText(IDC_HERSTELLER, CRect(94, 24, w - 7, 36), ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP)
      .LText(IDC_STATIC, L"Bestellnummer", CRect(7, 42, 90, 52))
      .EditText(IDC_BESTELLNUMMER, CRect(94, 40, w - 7, 52), ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP)
      .LText(IDC_DN_LABEL, L"Nennweite in DN", CRect(7, 58, 90, 68), SS_NOTIFY)
      .ComboBox(IDC_DN, CRect(94, 56, 160, 120), CBS_DROPDOWN | WS_VSCROLL | WS_TABSTOP)
      .LText(IDC_DRUCK_LABEL, L"Nenndruck in bar", CRect(7, 74, 90, 84), SS_NOTIFY)
      .ComboBox(IDC_DRUCK, CRect(94, 72, 160, 120), CBS_DROPDOWN | WS_VSCROLL | WS_TABSTOP);
  AddButtons(t, w, 106, false);
  SetTemplate(t);
}

// The boxes are filled first and UpdateData(FALSE) comes last, so that the values of the part are
// shown in finished controls. Without a component the controls stay as they were created.
BOOL CAbschlussDlg::OnInitDialog() {
  CBauteilDialog::OnInitDialog();
  if (!component()) return TRUE;
  if (auto* box = static_cast<CComboBox*>(GetDlgItem(IDC_DN))) {
    for (int size : {10, 15, 20, 25, 32, 40, 50, 65, 80, 100, 125, 150, 200, 250}) {
      CString text;
      text.Format(L"%d", size);
      // The number itself travels as item data at the index that AddString() returns. The handlers
      // read it from there and don't depend on the text or on the order in the box.
      box->SetItemData(box->AddString(text), static_cast<DWORD_PTR>(size));
    }
  }
  // The nominal pressure applies to safety valves only, so for a plain end part both the box and
  // its label are hidden.
  for (UINT id : {IDC_DRUCK, IDC_DRUCK_LABEL})
    if (CWnd* w = GetDlgItem(id)) w->ShowWindow(m_sicherheitsventil ? SW_SHOW : SW_HIDE);
  if (auto* box = static_cast<CComboBox*>(GetDlgItem(IDC_DRUCK)); box && m_sicherheitsventil) {
    for (int bar : {6, 8, 10}) {
      CString text;
      text.Format(L"%d", bar);
      box->SetItemData(box->AddString(text), static_cast<DWORD_PTR>(bar));
    }
  }
  CString label;
  label.Format(Translate(L"Nenndruck in %s"), static_cast<const wchar_t*>(vxUnits::getUnitLabel(usDruckVerlust_Pa())));
  SetDlgItemText(IDC_DRUCK_LABEL, label);
  label.Format(Translate(L"Nennweite in %s"),
               static_cast<const wchar_t*>(vxUnits::getUnitLabel(usNormDurchmesser_DN())));
  SetDlgItemText(IDC_DN_LABEL, label);
  UpdateData(FALSE);
  return TRUE;
}

void CAbschlussDlg::DoDataExchange(CDataExchange* pDX) {
  CBauteilDialog::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_HERSTELLER, m_hersteller);
  DDX_Text(pDX, IDC_BESTELLNUMMER, m_bestellnummer);
  vxUnits::ddx(pDX, IDC_DN, m_dn, usNormDurchmesser_DN(), 0, 0.0, 1000.0);
  // The member is in bar, but the exchange works in Pa and shows the user's unit: 6 bar go in as
  // 600000 Pa and return as 6. The way back runs only when saving, so filling the controls can't
  // alter the member through rounding.
  double pressure = m_nennDruck * units::kPaPerBar;
  vxUnits::ddx(pDX, IDC_DRUCK, pressure, usDruckVerlust_Pa(), 0, 0.0, 1e10);
  if (pDX->m_bSaveAndValidate) m_nennDruck = pressure / units::kPaPerBar;
}

void CAbschlussDlg::onDnChanged() {
  auto* box = static_cast<CComboBox*>(GetDlgItem(IDC_DN));
  const int index = box ? box->GetCurSel() : CB_ERR;
  // Takes the DN from the item data. Without a selection, for example with a typed number, m_dn
  // keeps its value. The update that follows shows it in the user's unit in place of the plain
  // list text.
  if (index != CB_ERR) m_dn = static_cast<double>(box->GetItemData(index));
  UpdateData(FALSE);
}

void CAbschlussDlg::onDruckChanged() {
  auto* box = static_cast<CComboBox*>(GetDlgItem(IDC_DRUCK));
  const int index = box ? box->GetCurSel() : CB_ERR;
  // The list entries are in bar like m_nennDruck, so picking 8 stores 8; DoDataExchange() converts
  // it for display.
  if (index != CB_ERR) m_nennDruck = static_cast<double>(box->GetItemData(index));
  UpdateData(FALSE);
}

// Called when one of the four input fields loses the focus, so typed text is handled on leaving a
// field and not with each key.
void CAbschlussDlg::onRefresh() { RefreshDialogControls(*this); }
