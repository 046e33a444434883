// The end piece, the vent outlet and the air admittance valve: the dimension of the pipe they sit
// on, the vent medium, the air flow and the valve's dialog.
#include "drainnet/AwEndstuecke.h"

#include <cmath>
#include <new>

#include <afx/ui/dialog.h>
#include <corebase/vxAttribute.h>
#include <netframework/FrameworkUtils.h>
#include <netframework/LabelInfo.h>
#include <netframework/ModuleFunctions.h>
#include <netframework/NetModule.h>
#include <netframework/vxNetTecManager.h>
#include <netframework/DialogValues.h>

#include "drainnet/AwPipeSystem.h"
#include "drainnet/CB1Dialog.h"
#include "drainnet/InlineParts.h"
#include "drainnet/NetSearch.h"
#include "netmodel/vxNetTeilstrecke.h"

// ---- AwEndstueck

AwEndstueck::AwEndstueck(const CString& id, int32_t typeCode) : vxNetBauteil(id, typeCode) {
  // A constructor never reaches an override in a derived class, so only the base defaults are set
  // here. Belueftungsventil therefore calls its own setDefaults again in its constructor.
  AwEndstueck::setDefaults();
}

void AwEndstueck::setDefaults() {
  m_dim.reset();
  // A vent with a second connection ends its section there; an end piece never does.
  m_sectionBreak = m_typeCode != AW_ABSCHLUSS && getAnschlussCount() > 1 ? 1 : 0;
}

CString AwEndstueck::getLabelElementKey() const { return AwLabelElementKey(m_typeCode, m_subType); }

bool AwEndstueck::setTecData(vxNetTecData* tecData) {
  m_tecData = tecData;
  return true;
}

// The display name comes first. The material of the connections follows on a line of its own, and
// only if at least one connection carries a text.
CString AwEndstueck::getInfoText() const {
  CString text = vxNetBauteil::getDisplayName();
  const CString material = GetConnectionMaterialText(*this);
  if (!material.IsEmpty()) text += L"\n" + material;
  return text;
}

bool AwEndstueck::fillLabelAttribute(vxAttribute& attribute) { return vxNetBauteil::fillLabelAttribute(attribute); }

// Nothing can be edited, so this shows a notice and returns 2, the value of IDCANCEL. A caller
// that tests for IDOK sees no change.
INT_PTR AwEndstueck::showPropertiesDialog(CWnd*) {
  ShowModuleMessageBox(AwTr(L"Keine einstellbaren Daten."), MB_OK | MB_ICONINFORMATION);
  return 2;
}

bool AwEndstueck::readLegacyXData() {
  // The old record of an end piece is exactly one byte. Any other size is refused before the read,
  // so m_legacyByte keeps its value.
  if (getLegacySize() != 1) return false;
  return readLegacyBlock(&m_legacyByte, 1);
}

// Takes the size from the nearest pipe of the section, so it has to run again after that pipe
// changes. The result is either the DN or a reason for having none: kDimNothingConnected without a
// neighbour at connection 0, 0 without a section, kDimNoPipe without a pipe or its size record. On
// these early returns m_dim stays as it was.
int16_t AwEndstueck::assignDimension() {
  vxNetBauteil* first = nullptr;
  if (!getConnectedBauteil(0, first) || !first) return kDimNothingConnected;
  vxNetTeilstrecke* section = getTeilstrecke();
  if (!section) return 0;
  vxNetBauteil* pipe = FindNearestRohr(section, 0);
  const SDim* record = pipe ? pipe->getConnectionDimension(nullptr) : nullptr;
  if (!record) return kDimNoPipe;
  // DN, inner diameter and name change together. If m_dim holds 70 and the pipe has 100, all three
  // are taken from the record and the name is built from "DN %d" as "DN 100".
  if (record->DN != m_dim.DN) {
    m_dim.DN = record->DN;
    m_dim.di = record->di;
    m_dim.name.Format(AwTr(L"DN %d").GetString(), record->DN);
  }
  // Runs even when the DN is unchanged, so the section data is filled from m_dim on each
  // successful call.
  m_tsDaten.setFromDimensionRecord(&m_dim);
  return m_tsDaten.dn;
}

bool AwEndstueck::getMaterialArticles(vxArticleArray& articles, vxArticleArray& connectionArticles) {
  // Without technical data, or with its flag at 0, the caller's arrays stay untouched. Otherwise
  // the articles are appended to what the arrays already hold.
  if (!m_tecData || m_tecData->getStlFlag() == 0) return false;
  articles.Append(m_articles);
  connectionArticles.Append(m_connectionArticles);
  return true;
}

int32_t AwEndstueck::getDimensionText(CString& text) const {
  text.Format(AwTr(L"DN %d").GetString(), m_dim.DN);
  return m_dim.DN;
}

// ---- the three classes

vxNetBauteil* CreateAbschluss(const CString& id) { return new (std::nothrow) Abschluss(id); }
// As in the other two factories, a failed allocation gives null instead of an exception, so the
// result has to be tested.
vxNetBauteil* CreateEntluefter(const CString& id) { return new (std::nothrow) Entluefter(id); }
vxNetBauteil* CreateBelueftungsventil(const CString& id) { return new (std::nothrow) Belueftungsventil(id); }

// The size is added for display on each call and is not part of the stored name. It follows m_dim,
// so the shown name changes once assignDimension has taken another DN.
CString Abschluss::getDisplayName() const {
  CString name = vxNetBauteil::getDisplayName();
  CString dimension;
  getDimensionText(dimension);
  if (!dimension.IsEmpty()) name += L" " + dimension;
  return name;
}

CLabelInfoArmaturList& Abschluss::getLabelInfoList() {
  static CLabelInfoArmaturList list;
  // One list serves all objects of the class and is filled on the first call that finds it empty.
  // The returned reference stays valid, and a change made through it is seen by every later
  // caller.
  if (list.GetSize() == 0) AddAwLabelTable(list, L"@Label-Element@Leitungsabschluss", AW_ABSCHLUSS, {});
  return list;
}

void Entluefter::initMedium() { m_medium = AW_MED_LUEFTUNG; }

CLabelInfoArmaturList& Entluefter::getLabelInfoList() {
  static CLabelInfoArmaturList list;
  if (list.GetSize() == 0) AddAwLabelTable(list, L"@Label-Element@Be- und Entlüftungsstutzen", AW_ENTLUEFTER, {});
  return list;
}

Belueftungsventil::Belueftungsventil(const CString& id) : AwEndstueck(id, AW_BELUEFTUNGSVENTIL) {
  // The base constructor has run only AwEndstueck::setDefaults. This call adds the air flow, which
  // would otherwise not be set here.
  Belueftungsventil::setDefaults();
}

void Belueftungsventil::setDefaults() {
  AwEndstueck::setDefaults();
  m_airFlow = 0.0f;
}

void Belueftungsventil::initMedium() { m_medium = AW_MED_LUEFTUNG; }

// Reads the air flow from the element's attribute. A missing attribute or a value within 1e-10 of
// zero returns false and leaves m_airFlow alone. The comparison is negated so that a NaN is
// refused too.
bool Belueftungsventil::readParameterValues() {
  double value = 0.0;
  if (!ReadElementAttributeDouble(m_id, L"VX_WW_FLOWRATE_AIR", 22003, value) || !(std::fabs(value) > 1e-10))
    return false;
  m_airFlow = static_cast<float>(value);
  return true;
}

bool Belueftungsventil::fillLabelAttribute(vxAttribute& attribute) {
  // Both keys give the same air flow. Every other key goes on to the base class.
  if (attribute.key == L"VX_WW_FLOWRATE_AIR" || attribute.key == L"LM+") {
    attribute.setDouble(m_airFlow, 15003, 1);
    attribute.displayUnit = 1000000;
    return true;
  }
  return AwEndstueck::fillLabelAttribute(attribute);
}

CLabelInfoArmaturList& Belueftungsventil::getLabelInfoList() {
  static CLabelInfoArmaturList list;
  if (list.GetSize() == 0)
    AddAwLabelTable(list, L"@Label-Element@Belüftungsventil", AW_BELUEFTUNGSVENTIL,
                    {{L"@Label@Luftmenge", L"VX_WW_FLOWRATE_AIR", 0}});
  return list;
}

// ---- CBelueftungsventilDlg

BEGIN_MESSAGE_MAP(CBelueftungsventilDlg, CDialogExt)
ON_EN_KILLFOCUS(CBelueftungsventilDlg::IDC_NAME, &CBelueftungsventilDlg::onRefresh)
ON_BN_CLICKED(CBelueftungsventilDlg::IDC_RENAME, &CBelueftungsventilDlg::onRename)
END_MESSAGE_MAP()

CBelueftungsventilDlg::CBelueftungsventilDlg(Belueftungsventil* valve, CWnd* parent)
    : CDialogExt(IDD, parent), m_valve(valve) {
  // The layout is built in code and set in the constructor, so it is there before DoModal creates
  // the window. The air flow and DN fields are read-only, which matches DoDataExchange never
  // reading them back.
  CDialogTemplate t(IDD, L"Belüftungsventil", 220, 112);
  t.LText(IDC_STATIC, L"Bezeichnung", CRect(7, 9, 62, 17))
      .EditText(IDC_NAME, CRect(66, 7, 192, 19), ES_AUTOHSCROLL)
      .PushButton(IDC_RENAME, L"", CRect(196, 6, 213, 20))
      .LText(IDC_STATIC, L"minimale Luftmenge", CRect(7, 27, 80, 35))
      .EditText(IDC_AIR, CRect(84, 25, 140, 37), ES_READONLY)
      .LText(IDC_STATIC, L"l/s", CRect(144, 27, 160, 35))
      .LText(IDC_DN_LABEL, L"Dimension DN", CRect(7, 43, 80, 51))
      .EditText(IDC_DN, CRect(84, 41, 140, 53), ES_READONLY)
      .LText(IDC_STATIC,
             L"Hinweis:\nBelüftungsventil muss prEN12380 entsprechen, und eine baurechtliche Zulassung haben",
             CRect(7, 58, 213, 84))
      .DefPushButton(IDOK, L"OK", CRect(163, 92, 213, 106));
  SetTemplate(t);
}

BOOL CBelueftungsventilDlg::OnInitDialog() {
  DialogEx::OnInitDialog(this, kHelpContext, GetModuleTranslationModule());
  CDialogExt::OnInitDialog();
  SetWindowText(AwTr(L"Technische Daten"));
  return TRUE;
}

void CBelueftungsventilDlg::DoDataExchange(CDataExchange* pDX) {
  CDialogExt::DoDataExchange(pDX);
  // The name is the one value that moves in both directions. It has to stand before the early
  // return below, or an edited name would not reach m_name.
  DDX_Text(pDX, IDC_NAME, m_name);
  // Air flow and DN are only shown.
  if (pDX->m_bSaveAndValidate) return;
  CString text;
  // Two decimals are for display only: 1.5 is formatted with two places while m_airFlow keeps its
  // full value.
  text.Format(L"%.2f", m_airFlow);
  SetDlgItemText(IDC_AIR, text);
  SetDlgItemInt(IDC_DN, static_cast<UINT>(m_dn), FALSE);
}

void CBelueftungsventilDlg::onRefresh() { TakeAndShowAgain(*this); }

void CBelueftungsventilDlg::onRename() {
  if (!m_valve) return;
  // The valve itself gets the empty name at once, without waiting for OK. m_name then takes what
  // getDisplayName gives for it, and only this one control is rewritten.
  m_valve->setName(CString());
  m_name = m_valve->getDisplayName();
  SetDlgItemText(IDC_NAME, m_name);
}

INT_PTR Belueftungsventil::showPropertiesDialog(CWnd* parent) {
  AwTakeDialogParent(parent);
  CBelueftungsventilDlg dialog(this, parent);
  // The values are copied in before DoModal, because the controls are filled from these members
  // when the dialog opens.
  dialog.m_name = getDisplayName();
  dialog.m_airFlow = m_airFlow;
  dialog.m_dn = m_dim.DN;
  const INT_PTR result = dialog.DoModal();
  // An unchanged name is not stored. Otherwise a plain OK would turn a display name that the
  // component derived into a name of its own. Air flow and DN are not copied back.
  if (result == IDOK && dialog.m_name != getDisplayName()) setName(dialog.m_name);
  return result;
}
