// The flexible hose: size variants from the technical data, the size steps over its variants,
// records, calculation values and label values.
#include "drainnet/Schlauch.h"

#include <algorithm>
#include <cmath>
#include <new>

#include <corebase/vxAttribute.h>
#include <matdb/ArtikelSet.h>
#include <matdb/matdb.h>
#include <netcommon/StListe.h>
#include <netframework/FrameworkUtils.h>
#include <netframework/RodeVuzeSystem.h>
#include <netframework/LabelInfo.h>
#include <netframework/NetModule.h>
#include <netframework/vxDbXDataFiler.h>
#include <netframework/vxNetTecManager.h>
#include <netframework/DialogValues.h>

#include "drainnet/AwDruckablauf.h"
#include "drainnet/AwMaterial.h"
#include "drainnet/AwPipeSystem.h"
#include "drainnet/DrainModule.h"
#include "drainnet/CB1Dialog.h"
#include "drainnet/InlineParts.h"
#include "drainnet/TypeCodes.h"

Schlauch::Schlauch(const CString& id) : vxNetBauteil(id, AW_SCHLAUCH) { Schlauch::setDefaults(); }

Schlauch::~Schlauch() { m_variants.clear(); }

vxNetBauteil* CreateSchlauch(const CString& id) { return new (std::nothrow) Schlauch(id); }

void Schlauch::setDefaults() {
  m_dn = 0;
  m_innerDiameter = 0.0;
  m_zeta = 0.0;
  m_length = 0.0;
  m_variants.clear();
  m_handSetDn = 0;
  m_connection[0].reset();
  m_connection[1].reset();
  // A hose always ends a pipe section.
  m_sectionBreak = 1;
}

bool Schlauch::setTecData(vxNetTecData* tecData) {
  m_tecData = tecData;
  m_variants.clear();
  if (!tecData) return true;
  for (int i = 0; i < tecData->getRowCount(); ++i) {
    const vxTecRow* row = tecData->getRow(i);
    if (!row || row->getRawValue().IsEmpty()) continue;
    const CString& tag = row->getTag();
    const CString& value = row->getRawValue();
    if (TecTagIs(tag, L"#HER"))
      m_dataSetName = value;
    else if (TecTagIs(tag, L"#MMD"))
      m_mmdFileName = value;
    else if (TecTagIs(tag, L"#ZTD"))
      m_variants.setZetaFromEntry(value);
    else if (TecTagIs(tag, L"#BSN"))
      m_variants.setBestellnummerFromEntry(value);
    else if (TecTagIs(tag, L"#ANS") || TecTagIs(tag, L"#AN1"))
      m_variants.setAnschluss1FromEntry(value);
    else if (TecTagIs(tag, L"#AN2"))
      m_variants.setAnschluss2FromEntry(value);
    else if (TecTagIs(tag, L"#DIT"))
      m_variants.setKvsFromEntry(value);
    else if (TecTagIs(tag, L"#LAE"))
      m_length = TecReal(value, tag);
  }
  // The check sorts the variants by DN, which the size steps rely on.
  TakeAwTecTexts(*this, *tecData, m_variants);
  return true;
}

bool Schlauch::writeBauteilXData(vxDbXDataFiler& filer) {
  if (!vxNetBauteil::writeBauteilXData(filer)) return false;
  if (filer.filerType() == Vexaro::ftAnschluss) filer.writeInt32(m_handSetDn);
  return filer.status();
}

bool Schlauch::readXData(vxDbXDataFiler& filer) {
  if (!vxNetBauteil::readXData(filer)) return false;
  if (filer.filerType() != Vexaro::ftAnschluss) return filer.status();
  int32_t dn = 0;
  if (!filer.readInt32(dn)) return false;
  m_handSetDn = dn > 0 ? dn : 0;
  return filer.status();
}

bool Schlauch::readLegacyXData() {
  if (getLegacySize() != 4) return false;
  uint8_t bytes[4] = {};
  if (!readLegacyBlock(bytes, sizeof bytes)) return false;
  const int32_t dn = LegacyInt32(bytes);
  m_handSetDn = dn > 0 ? dn : 0;
  return true;
}

bool Schlauch::readParameterValues() {
  bool taken = false;
  int dn = 0;
  if (ReadElementAttributeInt(m_id, L"VX_WW_ELEMENT_DN", dn) && dn != 0) {
    m_dn = dn;
    taken = true;
  }
  double value = 0.0;
  if (ReadElementAttributeDouble(m_id, L"VX_WW_HOSE_LENGTH", 1001, value) && std::fabs(value) > 1e-10) {
    m_length = value;
    taken = true;
  }
  if (ReadElementAttributeDouble(m_id, L"VX_WW_ZETA", 22003, value) && std::fabs(value) > 1e-10) {
    m_zeta = value;
    taken = true;
  }
  return taken;
}

CString Schlauch::getDisplayName() const {
  CString name = vxNetBauteil::getDisplayName();
  CString dimension;
  getDimensionText(dimension);
  if (!dimension.IsEmpty()) name += L" " + dimension;
  return name;
}

CString Schlauch::getInfoText() const {
  CString text = getDisplayName();
  CString dn;
  dn.Format(AwTr(L"DN %d").GetString(), static_cast<int>(m_tsDaten.dn));
  text += L"\n" + dn;
  const CString material = GetConnectionMaterialText(*this);
  if (!material.IsEmpty()) text += L"\n" + material;
  return text;
}

CArmatur* Schlauch::findVariant() const {
  if (m_variants.getCount() == 0) return nullptr;
  if (CArmatur* v = m_variants.findByDn(m_handSetDn > 0 ? m_handSetDn : m_dn)) return v;
  return m_variants.lastVariant();
}

SDim* Schlauch::getConnectionDimension(vxNetBauteil* neighbour) {
  if (!neighbour || neighbour->getTypeCode() != AW_ROHR) return nullptr;
  const int index = findAnschlussTo(neighbour);
  if (index < 0) return nullptr;
  return &m_connection[index == 0 ? 0 : 1];
}

int Schlauch::getConnectionDn(vxNetBauteil* component) {
  const SDim* d = getConnectionDimension(component);
  return d ? d->DN : 0;
}

CString Schlauch::getDnListText() const {
  CString text;
  for (int i = 0; i < m_variants.getCount(); ++i) {
    CString dn;
    dn.Format(L"|%d", m_variants.getAt(i)->m_nDN);
    text += dn;
  }
  return text;
}

int Schlauch::setNextSmallerDn(int dn) {
  int result = dn;
  const int n = m_variants.getCount();
  if (n > 0 && m_variants.getAt(0)->m_nDN < dn)
    for (int i = n - 1; i >= 0; --i)
      if (m_variants.getAt(i)->m_nDN < dn) {
        result = m_variants.getAt(i)->m_nDN;
        break;
      }
  m_dn = result;
  return result;
}

int Schlauch::setNextLargerDn(int dn) {
  int result = dn;
  const int n = m_variants.getCount();
  if (n > 0 && dn < m_variants.getAt(n - 1)->m_nDN)
    for (int i = 0; i < n; ++i)
      if (m_variants.getAt(i)->m_nDN > dn) {
        result = m_variants.getAt(i)->m_nDN;
        break;
      }
  m_dn = result;
  return result;
}

bool Schlauch::setDnIfAvailable(int dn) {
  if (!m_variants.findByDn(dn)) return false;
  m_dn = dn;
  return true;
}

void Schlauch::prepareCalculation() {
  m_tsDaten.zetaSum = 0.0;
  const CArmatur* v = findVariant();
  if (m_handSetDn > 0) {
    m_dn = m_handSetDn;
    m_fixedDN = static_cast<uint16_t>(m_handSetDn);
  }
  if (v) {
    m_dn = v->m_nDN;
    m_innerDiameter = v->m_dKvs;
    m_zeta = v->m_dZeta;
  }
  if (!(m_innerDiameter > 0.0) || !(m_zeta > 0.0)) return;
  double zeta = m_zeta;
  vxNetBauteil* next = nullptr;
  if (getConnectedBauteil(1, next) && next && (next->isRohr() || next->isFormteil()))
    if (const SDim* d = next->getConnectionDimension(this); d && d->DN != m_dn) zeta += kSizeChangeZeta;
  m_tsDaten.zetaSum = zeta;
  m_tsDaten.innerDiameter = static_cast<float>(m_innerDiameter);
}

int16_t Schlauch::assignDimension() {
  m_tsDaten.dn = 0;
  if (const CArmatur* v = findVariant())
    for (SDim& record : m_connection) {
      record.DN = v->m_nDN;
      record.di = static_cast<float>(v->m_dKvs);
    }
  m_tsDaten.setFromDimensionRecord(&m_connection[0]);
  return m_tsDaten.dn;
}

bool Schlauch::determineMaterial() {
  clearMaterial();
  CRodeVuzeSystem* system = AwMaterialSystem(*this);
  if (!system) return false;
  const CString catalogue = GetMaterialKatalog(*this);
  const CArmatur* variant = findVariant();
  if (!variant) {
    AddAwGenericLine(*this, m_stueckliste, L"ee");
    AssignAnschlussTypen(0, *this, catalogue);
    SetAnschlussMarke(*this, true);
    return true;
  }
  CArtikelSet set;
  CString used = catalogue;
  if (m_variants.isUserDefined() || !m_variants.hasBestellnummern()) {
    // At a siphonic roof drain the system's hose table of the drain's size.
    vxNetBauteil* next = nullptr;
    const auto* drain = getConnectedBauteil(1, next) ? dynamic_cast<const AwDruckablauf*>(next) : nullptr;
    MATHANDLE article = 0;
    if (drain && m_tecData && system->GetSystem() && matdbSelectCatalog(catalogue) == MATDB_OK) {
      CString name;
      name.Format(L"%s_ABL%d", GetAwTecDataText(m_tecData).GetString(), static_cast<int>(drain->getConnectionDn()));
      MATHANDLE table = 0;
      if (matdbFindNode(system->GetSystem(), name, table) == MATDB_OK && table)
        system->FindArtikelByDimension(article, table, m_dn);
    }
    if (article) {
      set.Add(1.0f, article, 0);
      AssignAnschlussTypen(article, *this, catalogue);
    } else {
      SetAwConnectionSizeTexts(*this, m_dn);
    }
  } else {
    used = TakeAwVariantArticle(*this, m_variants, *variant, catalogue, m_dn, set);
  }
  AddZubehoerUndSchellen(*this, used, set, false);
  if (!set.IsEmpty())
    AddAwArtikelSet(used, set, m_stueckliste, 1.0);
  else
    AddAwGenericLine(*this, m_stueckliste, L"ee");
  // No joint towards a pipe, an inlet, a branch, a house connection or a transition.
  vxNetBauteil* first = nullptr;
  const int type = getConnectedBauteil(0, first) && first ? first->getTypeCode() : 0;
  const int sub = first ? first->getSubType() : 0;
  const bool skip =
      type == AW_ROHR || type == AW_STRANGEINGANG || type == AW_ABZWEIG || type == AW_DOPPELABZWEIG ||
      type == AW_HAUSANSCHLUSS ||
      (type == AW_APPARAT && (sub == AW_APP_TRENNUNG || sub == AW_APP_DRUCKUEBERGANG || sub == AW_APP_ENTSPANNUNG));
  if (!skip) DetermineJoint(*this, 0, catalogue, AwEccentricReduction(*this), false);
  return true;
}

bool Schlauch::getMaterialArticles(vxArticleArray& articles, vxArticleArray& connectionArticles) {
  if (!m_tecData) return false;
  articles.Append(m_articles);
  connectionArticles.Append(m_connectionArticles);
  return true;
}

int32_t Schlauch::getDimensionText(CString& text) const {
  text.Empty();
  const int first = m_connection[0].DN, second = m_connection[1].DN;
  if (first > 0) text.Format(AwTr(L"DN %d").GetString(), first);
  if (second > 0) {
    CString part;
    part.Format(AwTr(L"DN %d").GetString(), second);
    text += L"/" + part;
  }
  return std::max(first, second);
}

bool Schlauch::fillLabelAttribute(vxAttribute& attribute) {
  const CString& key = attribute.key;
  if (key == L"VX_WW_HOSE_LENGTH" || key == L"L") {
    attribute.setDouble(m_length, 1001, 1);
    return true;
  }
  if (key == L"VX_WW_ZETA" || key == L"ZETA") {
    attribute.setDouble(m_zeta, 22003, 2);
    return true;
  }
  if (key == L"VX_WW_ELEMENT_DN" || key == L"DN" || key == L"DIM") {
    attribute.setInt(m_dn);
    return true;
  }
  return vxNetBauteil::fillLabelAttribute(attribute);
}

CLabelInfoArmaturList& Schlauch::getLabelInfo() {
  static CLabelInfoArmaturList list;
  if (list.GetSize() == 0)
    AddAwLabelTable(list, L"@Label-Element@Flexibler Schlauchanschluss", AW_SCHLAUCH,
                    {{L"@Label@Nennweite", L"VX_WW_ELEMENT_DN", 1},
                     {L"@Label@Länge", L"VX_WW_HOSE_LENGTH", 1},
                     {L"@Label@Zeta-Wert", L"VX_WW_ZETA", 0}});
  return list;
}

// ---- CSchlauchDlg

BEGIN_MESSAGE_MAP(CSchlauchDlg, CDialogExt)
ON_EN_KILLFOCUS(CSchlauchDlg::IDC_NAME, &CSchlauchDlg::onRefresh)
END_MESSAGE_MAP()

CSchlauchDlg::CSchlauchDlg(CWnd* parent) : CDialogExt(IDD, parent) {
  CDialogTemplate t(IDD, L"Schlauch", 220, 100);
  t.LText(IDC_NAME_LABEL, L"Bezeichnung", CRect(7, 9, 62, 17))
      .EditText(IDC_NAME, CRect(66, 7, 192, 19), ES_AUTOHSCROLL)
      .PushButton(IDC_RENAME, L"", CRect(196, 6, 213, 20))
      .GroupBox(IDC_STATIC, L"Schlauch-Daten", CRect(7, 24, 213, 74))
      .LText(IDC_STATIC, L"Zeta", CRect(14, 36, 80, 44))
      .EditText(IDC_ZETA, CRect(84, 34, 140, 46))
      .LText(IDC_STATIC, L"Durchmesser", CRect(14, 49, 80, 57))
      .EditText(IDC_DIAMETER, CRect(84, 47, 140, 59))
      .LText(IDC_STATIC, L"mm", CRect(144, 49, 160, 57))
      .LText(IDC_STATIC, L"Nennweite", CRect(14, 62, 80, 70))
      .EditText(IDC_DN, CRect(84, 60, 140, 72))
      .DefPushButton(IDOK, L"OK", CRect(108, 80, 158, 94))
      .PushButton(IDCANCEL, L"Abbrechen", CRect(163, 80, 213, 94));
  SetTemplate(t);
}

BOOL CSchlauchDlg::OnInitDialog() {
  DialogEx::OnInitDialog(this, kHelpContext, GetModuleTranslationModule());
  CDialogExt::OnInitDialog();
  SetWindowText(AwTr(L"Technische Daten"));
  if (CWnd* rename = GetDlgItem(IDC_RENAME)) rename->EnableWindow(FALSE);
  for (const UINT id : {IDC_NAME, IDC_ZETA, IDC_DIAMETER, IDC_DN}) SendDlgItemMessage(id, EM_SETREADONLY, TRUE);
  return TRUE;
}

void CSchlauchDlg::DoDataExchange(CDataExchange* pDX) {
  CDialogExt::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_NAME, m_name);
  if (pDX->m_bSaveAndValidate) return;
  CString text;
  text.Format(L"%.2f", m_zeta);
  SetDlgItemText(IDC_ZETA, text);
  text.Format(L"%.1f", m_innerDiameter);
  SetDlgItemText(IDC_DIAMETER, text);
  SetDlgItemInt(IDC_DN, static_cast<UINT>(m_dn), FALSE);
}

void CSchlauchDlg::onRefresh() { TakeAndShowAgain(*this); }

INT_PTR Schlauch::showPropertiesDialog(CWnd* parent) {
  AwTakeDialogParent(parent);
  CSchlauchDlg dialog(parent);
  dialog.m_name = getDisplayName();
  dialog.m_dn = m_dn;
  dialog.m_innerDiameter = m_innerDiameter;
  dialog.m_zeta = m_zeta;
  dialog.m_length = m_length;
  const INT_PTR result = dialog.DoModal();
  if (result == IDOK && dialog.m_name != getDisplayName()) setName(dialog.m_name);
  return result;
}
