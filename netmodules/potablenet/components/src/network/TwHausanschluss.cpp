// The house connection: supply pressure, connection-line and meter losses, its own resistance, the
// outlet pressure the sizing starts from, its records, labels and property dialog.
#include "netmodel/TwHausanschluss.h"

#include <new>

#include <netframework/FrameworkUtils.h>
#include <netframework/UnitFactors.h>
#include <netframework/LabelInfo.h>
#include <netframework/vxNetTecManager.h>

#include "ModuleText.h"
#include "corebase/vxAttribute.h"
#include "netmodel/BauteilFamilies.h"
#include "netmodel/BauteilLabels.h"
#include "netmodel/HausanschlussDlg.h"

// Models the point where water enters the building, with a resistance given either as zeta or as a
// pressure loss. The field modus, 1 for a loss and otherwise zeta, ties the parts together: the
// catalogue tags set it, and calculate, the labels and the dialog follow it. In the same way
// m_subType and druckbezug decide whether getOutletPressure deducts the line and meter losses.
// Entered values arrive from catalogue data, stored records, parameters, an old binary block or
// the dialog, and later methods read the same fields whatever the source.
TwHausanschluss::TwHausanschluss(const CString& id, int32_t typeCode) : TwAnlagenStart(id, typeCode) {
  m_subType = kOhneZaehler;
}

vxNetBauteil* TwHausanschluss::create(const CString& id) { return new (std::nothrow) TwHausanschluss(id); }

// The second argument is true in zeta mode, so any modus other than 1 counts as zeta.
int32_t TwHausanschluss::calculate() { return CalculateEnteredResistance(*this, modus != 1, zeta, druckverlust); }

// Without a meter, or when the supply pressure already refers to the point behind the meter
// (druckbezug 1), nothing is deducted. Otherwise both losses come off: 4000 supply, 200 line and
// 300 meter give 3500. The pressure reducer subtype takes this second path too.
double TwHausanschluss::getOutletPressure() const {
  if (m_subType == kOhneZaehler || druckbezug == 1) return versorgungsdruck;
  return static_cast<float>(versorgungsdruck - leitungsverlust - zaehlerverlust);
}

// The chain must name the fields in the same order as writeBauteilXData, since values are matched
// by position. The system name passes through a local because it is reached by getter and setter.
bool TwHausanschluss::readXData(vxDbXDataFiler& filer) {
  if (!vxNetBauteil::readXData(filer)) return false;
  CString name = getAnlagenName();
  BauteilValueReader own(filer);
  own(versorgungsdruck)(zeta)(
      druckverlust)(modus)(hoehe)(zaehlerverlust)(leitungsverlust)(druckbezug)(name)(zweiterText);
  setAnlagenName(name);
  return true;
}

// A new value has to be added here and in readXData at the same position, or the values after it
// land in the wrong fields.
bool TwHausanschluss::writeBauteilXData(vxDbXDataFiler& filer) {
  if (!vxNetBauteil::writeBauteilXData(filer)) return false;
  BauteilValueWriter own(filer);
  return own(versorgungsdruck)(zeta)(
             druckverlust)(modus)(hoehe)(zaehlerverlust)(leitungsverlust)(druckbezug)(getAnlagenName())(zweiterText)
      .ok();
}

bool TwHausanschluss::readParameterValues() {
  double pressure = versorgungsdruck, loss = druckverlust, z = zeta;
  // Zeta is offered for replacement only in zeta mode. Otherwise z still holds the value it
  // started with, and writing it back leaves zeta unchanged.
  const bool taken = ReadParameterValues(getId(), {{L"VX_PW_PRESSURE_INITIAL", 19001, &pressure},
                                                   {L"VX_PW_PRESSURE_DIFFERENCE", 19001, &loss},
                                                   {L"VX_PW_ZETA", 22003, modus == 0 ? &z : nullptr}});
  versorgungsdruck = static_cast<float>(pressure);
  druckverlust = static_cast<float>(loss);
  zeta = static_cast<float>(z);
  return taken;
}

// The inner function returns false for a key it does not handle and true once it has filled the
// attribute.
bool TwHausanschluss::fillLabelAttribute(vxAttribute& attribute) {
  return FillBauteilLabelAttribute(*this, attribute, [this](vxAttribute& a) {
    if (IsLabelKey(a, L"VX_PW_ZETA", L"ZETA")) {
      // With an entered loss (modus 1) the stored zeta plays no part, so the label shows 0 instead
      // of a leftover number.
      SetLabelReal(a, modus == 1 ? 0.0 : zeta, 22003, 2);
    } else if (IsLabelKey(a, L"VX_PW_PRESSURE_DIFFERENCE", L"DP")) {
      // This is the total from the loss result m_druckverlust, not the entered field druckverlust.
      SetLabelReal(a, m_druckverlust.getGesamtDruckverlust(), 19001, 0);
    } else if (IsLabelKey(a, L"VX_PW_PRESSURE_INITIAL", L"PVERS")) {
      SetLabelReal(a, versorgungsdruck, 19001, 0);
    } else if (IsLabelKey(a, L"VX_PW_PRESSURE_INITIAL_NAME", L"PINFO")) {
      // The wording follows the test in getOutletPressure: the pressure counts as behind the meter
      // only if there is a meter and druckbezug is 1.
      a.setText(Translate(m_subType != kOhneZaehler && druckbezug == 1
                              ? L"Mindestversorgungsdruck nach Hauswasserzähler"
                              : L"Mindestversorgungsdruck an Anbohrschelle"));
    } else if (IsLabelKey(a, L"VX_PW_SYSTEM_NAME")) {
      const CString name = getAnlagenName();
      a.setText(name.IsEmpty() ? Translate(L"Unbenannte Anlage") : name);
    } else {
      return false;
    }
    return true;
  });
}

CString TwHausanschluss::getLabelElementKey() const { return L"VX_PW_HOUSE_CONNECTION"; }

// Fields are reset before the tags are read, so a tag absent from the new record does not leave
// the previous product's value behind. System name and second text are not reset here, unlike in
// setDefaults.
bool TwHausanschluss::setTecData(vxNetTecData* tecData) {
  TwBauteilFrame::setTecData(tecData);
  modus = 0;
  versorgungsdruck = zeta = druckverlust = hoehe = 0.0f;
  druckbezug = 0;
  leitungsverlust = kLeitungsverlustDefault;
  zaehlerverlust = kZaehlerverlustDefault;
  m_subType = kOhneZaehler;
  if (tecData && tecData->getSubtypeText() == L"HAE") m_subType = kMitZaehler;
  if (tecData && tecData->getSubtypeText() == L"HAE_DR") m_subType = kMitDruckminderer;
  for (TecTagWalker tag(tecData); tag.next();) {
    if (tag.is(L"#PVS")) {
      versorgungsdruck = static_cast<float>(tag.value(TecTagWalker::kBar));
    } else if (tag.is(L"#ZTA")) {
      zeta = static_cast<float>(tag.value());
      // A positive value selects the mode, so with both tags positive the later one wins: #ZTA 2
      // followed by #DPP 50 ends in modus 1, the reverse order in modus 0. Zero values leave the
      // mode alone.
      if (zeta > 0.0f) modus = 0;
    } else if (tag.is(L"#DPP")) {
      druckverlust = static_cast<float>(tag.value(TecTagWalker::kMbar));
      if (druckverlust > 0.0f) modus = 1;
    } else if (tag.is(L"#HOE")) {
      hoehe = static_cast<float>(tag.value());
    }
  }
  if (m_subType == kOhneZaehler) druckbezug = 0;
  return true;
}

void TwHausanschluss::setDefaults() {
  TwBauteilFrame::setDefaults();
  versorgungsdruck = zeta = druckverlust = hoehe = 0.0f;
  modus = 0;
  dim = SDim();
  druckbezug = 0;
  leitungsverlust = kLeitungsverlustDefault;
  zaehlerverlust = kZaehlerverlustDefault;
  m_subType = kOhneZaehler;
  setAnlagenName(CString());
  zweiterText.Empty();
}

// The block holds four-byte values at indices 0 to 4, the fifth being present only in the 20-byte
// form. Any other size is refused before a field is touched. Line loss, meter loss and druckbezug
// are not in the block and keep their values.
bool TwHausanschluss::readLegacyXData() {
  LegacyBlock block;
  if (!block.load(getLegacyData())) return false;
  if (block.size() != 20 && block.size() != 16) return false;
  versorgungsdruck = block.floatAt(0);
  zeta = block.floatAt(1);
  druckverlust = block.floatAt(2);
  modus = block.int32At(3);
  hoehe = block.floatAt(4);  // 0 beyond a 16-byte block
  return true;
}

// Hands out a pointer to the member itself, not a copy, and null for a component that is not
// connected here.
SDim* TwHausanschluss::getConnectionDimension(vxNetBauteil* neighbour) {
  return findAnschlussIndex(neighbour) < 0 ? nullptr : &dim;
}

// Adopts the size of the neighbour at connection 0 and returns its DN, or -4 if there is no
// neighbour or it offers no dimension. In the failing case dim and m_dimension stay as they were.
int16_t TwHausanschluss::assignDimension() {
  vxNetBauteil* neighbour = nullptr;
  if (!getConnectedBauteil(0, neighbour)) return -4;
  const SDim* theirs = neighbour->getConnectionDimension(this);
  if (!theirs) return -4;
  // The copy, including the inner diameter, happens only when the nominal sizes differ.
  if (theirs->DN != dim.DN) {
    dim.DN = theirs->DN;
    dim.armatur = theirs->DN;
    dim.di = theirs->di;
    FormatDimensionText(dim.DN, dim.name);
  }
  m_dimension.DN = dim.DN;
  // dim is in millimetres and m_dimension in metres, so 26 becomes 0.026.
  m_dimension.innerDiameter = dim.di * units::kMetresPerMillimetre;
  m_dimension.outerDiameter = dim.da * units::kMetresPerMillimetre;
  return static_cast<int16_t>(dim.DN);
}

int32_t TwHausanschluss::getDimensionText(CString& text) const { return FormatDimensionText(m_dimension.DN, text); }

// The table is static and shared by all house connections, and callers receive a reference to it.
CLabelInfoArmaturList& TwHausanschluss::getLabelElements() {
  static CLabelInfoArmaturList list;
  FillLabelTable(list, L"@Label-Element@Hausanschluss", BT_HAUSANSCHLUSS,
                 {kOhneZaehler, kMitZaehler, kMitDruckminderer}, [](LabelInfoArmatur& t) {
                   AddLabelRows(t.items, {{1, 0, L"VX_PW_PRESSURE_INITIAL_NAME", L"@Label@Versorgungsdruckbezeichnung"},
                                          {1, 12, L"VX_PW_PRESSURE_INITIAL", L"@Label@Versorgungsdruck"},
                                          {0, 4, L"VX_PW_PRESSURE_DIFFERENCE", L"@Label@Druckverlust"},
                                          {0, 16, L"VX_PW_ZETA", L"@Label@Zeta-Wert"},
                                          {0, 0, L"VX_PW_SYSTEM_NAME", L"@Label@Anlagenbezeichnung"}});
                 });
  return list;
}

// The first function loads the dialog from the fields, the second takes the values back. A field
// added to one normally needs its counterpart in the other.
INT_PTR TwHausanschluss::showPropertiesDialog(CWnd* parent) {
  CHausanschlussDlg dlg(this, parent);
  return RunBauteilDialog(
      *this, dlg,
      [&] {
        dlg.m_systemName = getAnlagenName();
        dlg.m_versorgungsdruck = versorgungsdruck;
        dlg.m_druckverlust = druckverlust;
        dlg.m_druckbezug = druckbezug;
        dlg.m_zeta = zeta;
        dlg.m_leitungsverlust = leitungsverlust;
        dlg.m_zaehlerverlust = zaehlerverlust;
        // Both directions reduce the mode to 0 or 1, matching the other methods, where anything
        // but 1 means zeta.
        dlg.m_modus = modus == 1 ? 1 : 0;
        // The subtype is passed in but not taken back by the second function.
        dlg.m_subType = m_subType;
      },
      [&] {
        setAnlagenName(dlg.m_systemName);
        versorgungsdruck = static_cast<float>(dlg.m_versorgungsdruck);
        druckverlust = static_cast<float>(dlg.m_druckverlust);
        druckbezug = dlg.m_druckbezug;
        zeta = static_cast<float>(dlg.m_zeta);
        leitungsverlust = static_cast<float>(dlg.m_leitungsverlust);
        zaehlerverlust = static_cast<float>(dlg.m_zaehlerverlust);
        modus = dlg.m_modus == 1 ? 1 : 0;
      });
}
