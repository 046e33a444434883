// The pipe-run dialogs of the scheme editor.
#include "DlgSgSection.h"

#include "DlgSchemeGenerator.h"

#include <cwchar>

#include "KdUiLibrary.h"
#include "VexaroKDUI/KdUiModule.h"
#include "PipeTab/DimTab.h"
#include "SgDrawingSanitary.h"
#include "drainnet/KdNetAbwasser.h"
#include "netframework/KdRnModuleExports.h"

// The network modules live in their own libraries: their run-time types are not this one's.
#define KDUI_CALLS_NET_MODULE __attribute__((no_sanitize("vptr")))

using namespace SG;

namespace {

// Returns null while there is no UI module, and callers also treat a null from GetNetModule as "no
// module".
CKdRnModuleExports* NetModuleOf(ENetType net) {
  CKdUiModule* ui = CKdUiModule::GetImplPtr();
  return ui ? ui->GetNetModule(net) : nullptr;
}

// The drainage module object, only when the sewerage net's module is one.
KDUI_CALLS_NET_MODULE CKdNetAbwasser* DrainageModule() {
  CKdRnModuleExports* module = NetModuleOf(NetSewerage);
  // The name is the mangled one, with the length 14 in front. The static_cast depends on this
  // comparison, as run-time types are not shared across the libraries.
  return IsNetModuleOfClass(module, "14CKdNetAbwasser") ? static_cast<CKdNetAbwasser*>(module) : nullptr;
}

// A run's length: empty is 0, the text "0" a run set to zero length.
void DdxLength(CDataExchange* pDX, int id, double& length) {
  // 0.0 is reserved for "no length given", so an entered zero needs a value of its own: "0" is
  // stored as 0.0001 and, being below 0.01, is shown as "0" again. A length of 12.5 is shown and
  // read back as "12.5".
  CString text;
  if (!pDX->m_bSaveAndValidate) {
    if (length == 0.0)
      text.Empty();
    else if (length < 0.01)
      text = L"0";
    else
      text.Format(L"%g", length);
    pDX->m_pDlgWnd->SetDlgItemText(id, text);
    return;
  }
  DDX_Text(pDX, id, text);
  text.Trim();
  if (text.IsEmpty()) {
    length = 0.0;
  } else if (text == L"0") {
    length = 0.0001;
  } else {
    double value = 0.0;
    // The field is read a second time as a number so that MFC reports bad input and puts the focus
    // back. The range check must directly follow this call, because DDV functions refer to the
    // control exchanged last. Both throw on failure, so length keeps its old value.
    DDX_Text(pDX, id, value);
    DDV_MinMaxDouble(pDX, value, 0.0, 100000.0);
    length = value;
  }
}

// Adds the material rows shared by both dialogs, starting at y, and returns the extended template.
// Since the control ids are the same, both message maps can use them.
CDialogTemplate MaterialRows(CDialogTemplate t, int y) {
  t.AutoCheckBox(IDC_SGSE_DEFAULTMAT, L"aus Projekteinstellung", CRect(7, y, 150, y + 10), WS_GROUP);
  t.PushButton(IDC_SGSE_MATERIAL, L"Material...", CRect(160, y - 2, 225, y + 12));
  t.LText(IDC_SGSE_MATERIALTEXT, L"", CRect(7, y + 14, 225, y + 24));
  return t;
}

}  // namespace

// ---- a riser's run

BEGIN_MESSAGE_MAP(CDlgSgSection, CDialogExt)
ON_BN_CLICKED(IDC_SGSE_MATERIAL, &CDlgSgSection::OnMaterial)
ON_BN_CLICKED(IDC_SGSE_DEFAULTMAT, &CDlgSgSection::OnDefaultMaterial)
ON_CBN_SELCHANGE(IDC_SGSE_DIM0, &CDlgSgSection::OnSize0)
ON_CBN_SELCHANGE(IDC_SGSE_DIM1, &CDlgSgSection::OnSize1)
ON_CBN_SELCHANGE(IDC_SGSE_DIM2, &CDlgSgSection::OnSize2)
ON_CBN_SELCHANGE(IDC_SGSE_PIPETYPE, &CDlgSgSection::OnPipeType)
ON_BN_CLICKED(IDC_SGSE_PREVIOUS, &CDlgSgSection::OnPrevious)
ON_BN_CLICKED(IDC_SGSE_NEXT, &CDlgSgSection::OnNext)
ON_BN_CLICKED(IDC_SGSE_BRANCH, &CDlgSgSection::OnBranch)
END_MESSAGE_MAP()

CDialogTemplate CDlgSgSection::Template(bool sewerage) {
  CDialogTemplate t(sewerage ? IDD_SG_SECTION_SEWERAGE : IDD_SG_SECTION, L"Teilstreckendaten", 232, 160);
  t.LText(IDC_SGSE_CAPTION, L"", CRect(7, 5, 225, 23));
  t.LText(IDC_STATIC, L"Länge (m)", CRect(7, 28, 80, 38));
  t.EditText(IDC_SGSE_LENGTH, CRect(90, 26, 150, 38));
  t.LText(IDC_STATIC, L"Zusatzbögen", CRect(7, 44, 80, 54));
  t.EditText(IDC_SGSE_BENDS, CRect(90, 42, 150, 54));
  t = MaterialRows(t, 60);
  t.GroupBox(IDC_STATIC, L"Rohrnennweite", CRect(5, 88, 227, 136));
  const UINT labels[] = {IDC_SGSE_MEDIUM0, IDC_SGSE_MEDIUM1, IDC_SGSE_MEDIUM2};
  const UINT boxes[] = {IDC_SGSE_DIM0, IDC_SGSE_DIM1, IDC_SGSE_DIM2};
  // Rows are 12 units apart, so the boxes start at 98, 110 and 122. Sewerage has one size, and its
  // pipe type takes the place of the second row.
  for (int i = 0; i < (sewerage ? 1 : 3); ++i) {
    t.LText(labels[i], L"-", CRect(12, 100 + i * 12, 100, 110 + i * 12));
    t.ComboBox(boxes[i], CRect(110, 98 + i * 12, 180, 160));
  }
  if (sewerage) {
    t.LText(IDC_STATIC, L"Leitungstyp", CRect(12, 114, 100, 124));
    t.ComboBox(IDC_SGSE_PIPETYPE, CRect(110, 112, 180, 200));
  }
  t.PushButton(IDC_SGSE_PREVIOUS, L"<", CRect(5, 142, 25, 156), WS_GROUP);
  t.PushButton(IDC_SGSE_BRANCH, L"^", CRect(28, 142, 48, 156));
  t.PushButton(IDC_SGSE_NEXT, L">", CRect(51, 142, 71, 156));
  t.DefPushButton(IDOK, L"OK", CRect(122, 142, 172, 156), WS_GROUP);
  t.PushButton(IDCANCEL, L"Abbrechen", CRect(177, 142, 227, 156));
  return t;
}

// The run being edited is not a member. In symbol mode CDlgSchemeGenerator holds its position and
// run number, shared with the editor, and the methods here ask for them again whenever needed.
// m_section is the working copy: Load fills it from the run, the handlers change it and WriteBack
// stores it. Run number 1 stands for the run along the line and 0 for the branch.
CDlgSgSection::CDlgSgSection(CSgFiler* scheme, CWnd* parent)
    : CDialogExt(scheme && scheme->GetNetType() == NetSewerage ? IDD_SG_SECTION_SEWERAGE : IDD_SG_SECTION, parent),
      m_pScheme(scheme) {
  // Sewerage() reads m_pScheme, which the initialiser list has already set, so the template
  // matches the id chosen there.
  SetTemplate(Template(Sewerage()));
  // The caller names the symbol's run afterwards (symbol mode) or sets the riser indices.
  CDlgSchemeGenerator::SetCurrentSection(tSymbolPos(), 1);
}

// Returns null unless the position, its storey and the symbol are all valid, so callers need just
// one test. The run number is delivered through the pointer, which callers omit when they do not
// need it.
tSymbol* CDlgSgSection::CurrentSymbol(int* run) const {
  const tSymbolPos pos = CDlgSchemeGenerator::GetCurrentSection(run);
  if (!m_pScheme || !pos.IsValid() || !m_pScheme->IsValidStorey(pos.StoreyInd)) return nullptr;
  tSymbol* symbol = m_pScheme->GetSymbolPtr(pos);
  return symbol && symbol->IsValid() ? symbol : nullptr;
}

// The editor's layout: a symbol drawn without a branch has only its run.
bool CDlgSgSection::RunOnly(const tSymbolPos& pos) const {
  // False also when the parent is not the editor or has no layout for the symbol; the symbol is
  // then treated as having a branch.
  const auto* editor = dynamic_cast<const CDlgSchemeGenerator*>(GetParent());
  tSgSegment a, b;
  return editor && editor->GetSymbolSegments(pos, a, b) && b.IsZero();
}

// A run whose two layout points coincide has no length in the editor (not laid out: any run counts).
bool CDlgSgSection::HasLength(const tSymbolPos& pos, int run) const {
  const tSymbol* symbol = m_pScheme->GetSymbolPtr(pos);
  if (!symbol || !symbol->IsValid()) return false;
  const auto* editor = dynamic_cast<const CDlgSchemeGenerator*>(GetParent());
  tSgSegment a, b;
  if (!editor || !editor->GetSymbolSegments(pos, a, b)) return true;
  // The first segment belongs to run 1, the second to the branch. If the second is zero there is
  // just one segment, and it answers for either run number. m_pScheme must not be null here.
  const tSgSegment& s = run == 1 || b.IsZero() ? a : b;
  return s.x1 != s.x2 || s.y1 != s.y2;
}

bool CDlgSgSection::Sewerage() const { return m_pScheme && m_pScheme->GetNetType() == NetSewerage; }

// When this is true, both runs of the symbol carry one material, and Load and WriteBack keep them
// equal. It also implies a valid current symbol, which is why those two use CurrentSymbol without
// testing it again.
bool CDlgSgSection::SharesMaterial() const {
  const auto* editor = dynamic_cast<const CDlgSchemeGenerator*>(GetParent());
  return SymbolMode() && CurrentSymbol() && editor && editor->IsLastInGroup(CDlgSchemeGenerator::GetCurrentSection());
}

// SendMessage returns after the editor has handled the message. The message carries no position,
// so a highlight has to be switched off before the current section is changed. With another kind
// of parent nothing is sent.
void CDlgSgSection::Highlight(UINT message) {
  if (CWnd* editor = GetParent(); editor && dynamic_cast<CDlgSchemeGenerator*>(editor))
    editor->SendMessage(message, 0, 0);
}

// Finds the place in the scheme that the dialog edits. In symbol mode that is Section0 for run 1
// and Section1 for the branch, but a symbol without a branch uses Section0 for both. Otherwise it
// is the riser's section in a storey or, with a negative m_nStorey, the scheme-wide data of the
// riser. The pointer goes straight into the scheme and belongs to the present selection, so fetch
// it again after stepping.
tSection* CDlgSgSection::StoredRun() const {
  if (SymbolMode()) {
    int run = 1;
    tSymbol* symbol = CurrentSymbol(&run);
    if (!symbol) return nullptr;
    return run == 1 || RunOnly(CDlgSchemeGenerator::GetCurrentSection()) ? &symbol->Section0 : &symbol->Section1;
  }
  if (!m_pScheme || !m_pScheme->IsValidStrang(m_nStrang)) return nullptr;
  if (m_nStorey >= 0) {
    // A riser index valid for the scheme can still be too high for one storey, so the storey's own
    // count is checked as well.
    if (!m_pScheme->IsValidStorey(m_nStorey) || m_nStrang >= m_pScheme->GetStorey(m_nStorey).GetStrangCount())
      return nullptr;
    return &m_pScheme->GetStorey(m_nStorey).GetStrang(m_nStrang).Section;
  }
  tStrangData& d = m_pScheme->GetStrangData(m_nStrang);
  return m_manifold ? &d.ManifoldSection : &d.Section;
}

// The pipe kind of the run: flexible or rigid (the default material and the sizes follow it).
bool CDlgSgSection::Flexible() const {
  if (!m_pScheme) return false;
  tSymbolPos found;
  const bool smartWater = m_pScheme->GetNetType() == NetSanitary && m_pScheme->IsTessaplanSmart();
  int run = 1;
  const tSymbol* symbol = SymbolMode() ? CurrentSymbol(&run) : nullptr;
  // With a main manifold anywhere in a Smart drinking-water scheme, riser runs count as flexible,
  // and a symbol's run depends on its flag 16. The rules further down are then not reached.
  if (smartWater && m_pScheme->FindSymbolOfType(SymMainManifold, found))
    return SymbolMode() ? symbol && symbol->HasFlag(16) : true;
  // Other schemes' riser runs have no symbol and are rigid.
  if (!symbol) return false;
  // These kinds are rigid whatever else stands on their side.
  for (int kind :
       {SymHouseConnection, SymWaterHeater, SymHeatGenerator, SymMainManifold, SymManifold, SymOutletValve5LU})
    if (symbol->Is(kind)) return false;
  const tSymbolPos pos = CDlgSchemeGenerator::GetCurrentSection();
  const tStrang& entry = m_pScheme->GetStorey(pos.StoreyInd).GetStrang(pos.StrangInd);
  const tSymbolList& own = entry.Sides[pos.Side].Symbols;
  // Side is 0 or 1, so 1 - Side is the opposite one.
  const tSymbolList& other = entry.Sides[1 - pos.Side].Symbols;
  auto first = [](const tSymbolList& list) -> const tSymbol* {
    for (int i = 0; i < list.GetSize(); ++i)
      if (list[i].Is(SymConnType) || list[i].Is(SymManifold)) return &list[i];
    return nullptr;
  };
  const tSymbol* f = first(own);
  // Without a connection or manifold on the symbol's own side, one on the opposite side is enough
  // to make the run flexible; with none on either side it is rigid.
  if (!f) return first(other) != nullptr;
  // From here on the own side has such a symbol. Outside Smart drinking water, or if the first one
  // found is a manifold, the run is flexible; the order in the list therefore matters.
  if (!smartWater || !f->Is(SymConnType)) return true;
  // On a side with a house connection just the branch of a connection symbol is flexible: run 0
  // gives true, run 1 of the same symbol false.
  if (own.CountOfType(SymHouseConnection) > 0) return symbol->Is(SymConnType) && run == 0;
  return !symbol->HasFlag(1);
}

// The first match wins: the run's own material, the riser material for a run between storeys, the
// basement material for a symbol in storey 0, then the project's flexible or rigid default. If a
// riser run uses the default and the riser material is set to index 4, the result is 4 and the
// project default is not consulted. RefreshMaterial uses this for the name and the sizes.
int CDlgSgSection::MaterialIndex() const {
  if (!m_section.UseDefaultMat) return m_section.MatInd;
  const tSchemeSettings& s = m_pScheme->Settings;
  if (m_nStorey >= 0 && !s.StrangMaterial.UseDefaultMat) return s.StrangMaterial.MatInd;
  if (SymbolMode() && CDlgSchemeGenerator::GetCurrentSection().StoreyInd == 0 && !s.KellerMaterial.UseDefaultMat)
    return s.KellerMaterial.MatInd;
  return Flexible() ? s.MatIndFlex : s.MatIndStarr;
}

// Rebuilds the material name, m_sizes and the size boxes from m_section, so it has to run after
// any change to the material or its check box. Flexible() is passed along with the index because
// the module needs both to find a pipe system.
KDUI_CALLS_NET_MODULE void CDlgSgSection::RefreshMaterial() {
  CString name;
  m_sizes.clear();
  if (CKdRnModuleExports* module = m_pScheme ? NetModuleOf(m_pScheme->GetNetType()) : nullptr) {
    const bool flexible = Flexible();
    module->getRohrsystemName(flexible, MaterialIndex(), name);
    CSDimArray dims;
    if (module->getRohrDimensionen(flexible, MaterialIndex(), dims))
      for (INT_PTR i = 0; i < dims.GetSize(); ++i)
        if (dims[i]) m_sizes.push_back({dims[i]->DN, dims[i]->flags & PipeTabBits::kDimKeep});
  }
  SetDlgItemText(IDC_SGSE_MATERIALTEXT, name);
  GetDlgItem(IDC_SGSE_MATERIAL)->EnableWindow(!m_section.UseDefaultMat);
  const bool water = m_pScheme && m_pScheme->GetNetType() == NetSanitary;
  const int boxes = water ? 3 : 1;
  const UINT ids[] = {IDC_SGSE_DIM0, IDC_SGSE_DIM1, IDC_SGSE_DIM2};
  for (int b = 0; b < 3; ++b) {
    auto* box = static_cast<CComboBox*>(GetDlgItem(ids[b]));
    if (!box) continue;  // the sewerage form has one
    box->ResetContent();
    box->AddString(kdui::Tr(L"@DN@frei"));
    // Entry 0 is the free choice, so size i sits at entry i + 1. With sizes 12, 15 and 20 a stored
    // 15 is found at i = 1 and entry 2 is selected.
    int selected = 0;
    for (size_t i = 0; b < boxes && i < m_sizes.size(); ++i) {
      // A size not released for the medium carries a mark.
      CString text;
      text.Format(L"%i", m_sizes[i].DN);
      if (m_sizes[i].kind == 0 || (water && m_sizes[i].kind == 1)) text += L"*";
      box->AddString(text);
      if (m_sizes[i].DN == m_section.Dim[b]) selected = int(i) + 1;
    }
    // A size the present material does not offer falls back to free. This changes the working
    // copy; the scheme follows with WriteBack.
    if (selected == 0 && b < boxes) m_section.Dim[b] = 0;
    box->SetCurSel(selected);
    box->EnableWindow(b < boxes);
  }
}

BOOL CDlgSgSection::OnInitDialog() {
  SetRegistryPath(L"Dialogs", L"DlgSchemeGenSection_WndPos");
  CDialogExt::OnInitDialog();
  DialogEx::OnInitDialog(this, 3105u << 16, kdui::TranslationModule());
  GetDlgItem(IDC_SGSE_MEDIUM0)->SetWindowText(L"-");
  static const wchar_t* const media[4][3] = {{L"Kaltwasser", L"Warmwasser", L"Zirkulation"},
                                             {L"Vorlauf/Rücklauf", L"-", L"-"},
                                             {L"Gas", L"-", L"-"},
                                             {L"Schmutzwasser", L"-", L"-"}};
  const int net = m_pScheme ? int(m_pScheme->GetNetType()) : -1;
  // The numeric value of ENetType is the row in the table, so its order has to match the
  // enumeration. A missing scheme gives -1 and leaves the labels as they are.
  if (net >= 0 && net < 4) {
    const UINT ids[] = {IDC_SGSE_MEDIUM0, IDC_SGSE_MEDIUM1, IDC_SGSE_MEDIUM2};
    for (int i = 0; i < 3; ++i)
      SetDlgItemText(ids[i], media[net][i][0] == L'-' ? CString(L"-") : kdui::Tr(media[net][i]));
  }
  for (UINT id : {IDC_SGSE_PREVIOUS, IDC_SGSE_BRANCH, IDC_SGSE_NEXT}) GetDlgItem(id)->EnableWindow(SymbolMode());
  // The types must be in the box before Load, which checks the stored type against the number of
  // entries and selects it.
  if (Sewerage()) FillPipeTypes();
  Load();
  // FALSE tells Windows to leave the focus alone, because Load has put it in the length field.
  return FALSE;
}

// Brings the current run into the dialog, at the start and after a step. The order counts:
// m_section is filled first, then the controls, and RefreshMaterial last, as it selects sizes from
// m_section.
void CDlgSgSection::Load() {
  CString caption;
  if (!SymbolMode()) {
    caption = m_nStorey >= 0 ? L"Für die Strecke zwischen den Etagen."
              : m_manifold   ? L"Horizontale Leitung vom Abzweig im Verteiler zum Steigstrang."
                             : L"Für die Strecke zwischen den Strängen.";
  } else {
    int run = 1;
    const tSymbolPos pos = CDlgSchemeGenerator::GetCurrentSection(&run);
    if (run == 0)
      caption = L"Für die Strecke der Stich- und Anbindeleitung";
    else if (RunOnly(pos))
      caption = L"Für die gesamte Strecke zwischen dem Bauteil und dem T-Stück.";
    else if (m_pScheme->GetNetType() == NetSanitary || m_pScheme->GetNetType() == NetGas)
      caption = L"Für die Strecke zwischen den Einrichtungsgegenständen\n(ohne Stich- und Anbindeleitung)";
    else if (m_pScheme->GetNetType() == NetHeating)
      caption = L"Für die Strecke zwischen den Heizflächen\n(ohne Stich- und Anbindeleitung)";
  }
  SetDlgItemText(IDC_SGSE_CAPTION, caption.IsEmpty() ? CString() : kdui::Tr(caption));
  // Starting from an empty section keeps the previous run's values from showing when no stored run
  // is found.
  m_section = tSection();
  if (const tSection* run = StoredRun()) m_section = *run;
  if (SharesMaterial()) {
    int flag = 1;
    tSymbol* symbol = CurrentSymbol(&flag);
    const tSection* stored = StoredRun();
    const tSection& other = stored == &symbol->Section0 ? symbol->Section1 : symbol->Section0;
    // If the symbol's other run is set, its material is shown here as well. Only the working copy
    // changes at this point.
    if (other.IsSet(0)) m_section.CopyMaterial(other);
  }
  UpdateData(FALSE);
  RefreshMaterial();
  if (auto* types = static_cast<CComboBox*>(GetDlgItem(IDC_SGSE_PIPETYPE)))
    types->SetCurSel(m_section.Sewerage[0] < 0 || m_section.Sewerage[0] >= types->GetCount() ? 0
                                                                                             : m_section.Sewerage[0]);
  if (CWnd* focus = GetDlgItem(IDC_SGSE_LENGTH)) {
    focus->SetFocus();
    static_cast<CEdit*>(focus)->SetSel(0, -1);
  }
}

// False means a field was invalid and the caller should stay on the run. True does not promise a
// write: with no stored run, or if both the stored and the edited one are unset, the scheme and
// m_changed stay untouched. That way, stepping through empty runs does not mark them as changed.
bool CDlgSgSection::WriteBack() {
  if (!UpdateData(TRUE)) return false;
  tSection* run = StoredRun();
  const int kind = Flexible() ? 1 : 0;
  if (run && (run->IsSet(kind) || m_section.IsSet(kind))) {
    // Only the edited values: the run's drawing state stays.
    run->Length = m_section.Length;
    run->AddBend90Count = m_section.AddBend90Count;
    run->MatInd = m_section.MatInd;
    run->UseDefaultMat = m_section.UseDefaultMat;
    for (int i = 0; i < 3; ++i) run->Dim[i] = m_section.Dim[i];
    for (int i = 0; i < 4; ++i) run->Sewerage[i] = m_section.Sewerage[i];
    m_changed = 1;
    if (SharesMaterial()) {
      int flag = 1;
      tSymbol* symbol = CurrentSymbol(&flag);
      tSection& other = run == &symbol->Section0 ? symbol->Section1 : symbol->Section0;
      // Keeps the two runs on one material, but does not turn an unset run into a set one.
      if (other.IsSet(0)) other.CopyMaterial(*run);
    }
  }
  return true;
}

// Moves the current section to the neighbouring run and returns false if there is none. Index 0 of
// a side is where the two sides meet, so on the near side the index falls, and after crossing over
// it rises. Going left from side 1, index 2, the walk visits 1 and 0 there, then 0, 1 and so on at
// side 0.
bool CDlgSgSection::StepAlong(bool left) {
  int run = 1;
  tSymbolPos pos = CDlgSchemeGenerator::GetCurrentSection(&run);
  if (!m_pScheme || !pos.IsValid() || !m_pScheme->IsValidStorey(pos.StoreyInd)) return false;
  const tStrang& entry = m_pScheme->GetStorey(pos.StoreyInd).GetStrang(pos.StrangInd);
  // "<" walks towards the left side's far end, ">" towards the right side's.
  const int far = left ? 0 : 1, near = 1 - far;
  // From a branch on the near side, the next stop is the run of the same symbol.
  if (run == 0 && pos.Side == near) {
    CDlgSchemeGenerator::SetCurrentSection(pos, 1);
    return true;
  }
  int index = entry.Sides[pos.Side].Symbols.FindIndex(pos.Id);
  tSymbolPos at = pos;
  // The counter bounds the walk; runs without length are passed over, so one step can take several
  // turns.
  for (int guard = 0; guard < 4096; ++guard) {
    if (at.Side == near) {
      --index;
      // Crossing over restarts at index 0, which is then checked against the far side's size, so
      // an empty far side ends the walk below.
      if (index < 0) {
        at.Side = far;
        index = 0;
      }
    } else {
      ++index;
    }
    const tSymbolList& now = entry.Sides[at.Side].Symbols;
    if (at.Side == far && index >= now.GetSize()) {
      // Past the far end: the last symbol's branch, unless it has only its run.
      if (run == 1 && now.GetSize() > 0) {
        tSymbolPos last = at;
        last.Id = now[now.GetSize() - 1].Id;
        if (!RunOnly(last) && HasLength(last, 0)) {
          CDlgSchemeGenerator::SetCurrentSection(last, 0);
          return true;
        }
      }
      return false;
    }
    if (index < 0 || index >= now.GetSize()) return false;
    at.Id = now[index].Id;
    if (HasLength(at, 1)) {
      CDlgSchemeGenerator::SetCurrentSection(at, 1);
      return true;
    }
  }
  return false;
}

void CDlgSgSection::Step(bool left) {
  // Invalid input stops the step, so values are stored before the run is left.
  if (!SymbolMode() || !WriteBack()) return;
  Highlight(kSgSectionHighlightOff);
  Highlight(kSgSectionHighlight);
  // At the end of the line the old run has just been highlighted again and the fields stay as they
  // are.
  if (!StepAlong(left)) return;
  Load();
  Highlight(kSgSectionHighlight);
}

void CDlgSgSection::OnPrevious() { Step(true); }
void CDlgSgSection::OnNext() { Step(false); }

// Switches to the branch of the same symbol after storing the current values. If the symbol has no
// branch, StoredRun and Load still lead to its single run.
void CDlgSgSection::OnBranch() {
  if (!SymbolMode() || !WriteBack()) return;
  Highlight(kSgSectionHighlightOff);
  CDlgSchemeGenerator::SetCurrentSection(CDlgSchemeGenerator::GetCurrentSection(), 0);
  Load();
  Highlight(kSgSectionHighlight);
}

// Sizes and pipe type are not exchanged here: their handlers write to m_section at once. Bends
// must lie between 0 and 1000.
void CDlgSgSection::DoDataExchange(CDataExchange* pDX) {
  CDialogExt::DoDataExchange(pDX);
  DdxLength(pDX, IDC_SGSE_LENGTH, m_section.Length);
  DDX_Text(pDX, IDC_SGSE_BENDS, m_section.AddBend90Count);
  DDV_MinMaxInt(pDX, m_section.AddBend90Count, 0, 1000);
  DDX_Check(pDX, IDC_SGSE_DEFAULTMAT, m_section.UseDefaultMat);
}

void CDlgSgSection::OnSize(int medium) {
  const UINT ids[] = {IDC_SGSE_DIM0, IDC_SGSE_DIM1, IDC_SGSE_DIM2};
  auto* box = static_cast<CComboBox*>(GetDlgItem(ids[medium]));
  const int at = box->GetCurSel();
  CString text;
  if (at > 0) box->GetLBText(at, text);
  // _wtoi stops at the first character that is not a digit, so a marked entry such as "20*" gives
  // 20. The free entry at index 0 gives 0.
  m_section.Dim[medium] = at > 0 ? _wtoi(text) : 0;
}

// The drainage module's pipe types, "frei" first; none without the module.
KDUI_CALLS_NET_MODULE void CDlgSgSection::FillPipeTypes() {
  auto* box = static_cast<CComboBox*>(GetDlgItem(IDC_SGSE_PIPETYPE));
  if (!box) return;
  m_pipeTypes.RemoveAll();
  if (CKdNetAbwasser* drainage = DrainageModule()) drainage->getLeitungstypNames(m_pipeTypes);
  box->ResetContent();
  // OnPipeType uses the box's index in m_pipeTypes, so both must keep the same order.
  for (INT_PTR i = 0; i < m_pipeTypes.GetSize(); ++i) box->AddString(m_pipeTypes[i]);
}

// The chosen type's index, and the medium, line type and vent kind the drainage module derives from it.
KDUI_CALLS_NET_MODULE void CDlgSgSection::OnPipeType() {
  auto* box = static_cast<CComboBox*>(GetDlgItem(IDC_SGSE_PIPETYPE));
  CKdNetAbwasser* drainage = DrainageModule();
  const int at = box ? box->GetCurSel() : -1;
  // Covers a missing box, no selection and an empty type list.
  if (at < 0 || at >= m_pipeTypes.GetSize()) return;
  m_section.Sewerage[0] = at;
  if (!drainage) return;
  int medium = 0, type = 0;
  int16_t vent = 0;
  drainage->decodeLeitungstyp(m_pipeTypes[at], medium, type, vent);
  m_section.Sewerage[1] = medium;
  m_section.Sewerage[2] = type;
  m_section.Sewerage[3] = vent;
  int flag = 1;
  const tSymbol* symbol = SymbolMode() ? CurrentSymbol(&flag) : nullptr;
  // Has to come after the decoded values are stored, since it overrides the vent value for one
  // symbol kind. It depends on the list position 8, so a change in the module's order would affect
  // it.
  if (symbol && symbol->Is(SymSewerBV) && at == 8 && m_section.Sewerage[2] == 1) m_section.Sewerage[3] = 10;
}

void CDlgSgSection::OnSize0() { OnSize(0); }
void CDlgSgSection::OnSize1() { OnSize(1); }
void CDlgSgSection::OnSize2() { OnSize(2); }

void CDlgSgSection::OnDefaultMaterial() {
  // UpdateData brings the check box into m_section first, because the effective material depends
  // on it.
  if (UpdateData(TRUE)) RefreshMaterial();
}

KDUI_CALLS_NET_MODULE void CDlgSgSection::OnMaterial() {
  CKdRnModuleExports* module = m_pScheme ? NetModuleOf(m_pScheme->GetNetType()) : nullptr;
  if (!module || !UpdateData(TRUE)) return;
  // The selection opens on the run's own material or, if it has none, on the one in effect now.
  int index = m_section.MatInd < 0 ? MaterialIndex() : m_section.MatInd;
  // This call takes "rigid", the opposite of the flag passed to getRohrsystemName and
  // getRohrDimensionen. A false result leaves the section as it was.
  if (!module->selectRohrsystem(this, !Flexible(), index, m_pScheme->Settings.MaterialList)) return;
  m_section.MatInd = index;
  // Without a material there is no size list to choose from, so the sizes go back to free.
  if (index < 0) m_section.Dim[0] = m_section.Dim[1] = m_section.Dim[2] = 0;
  RefreshMaterial();
}

// Writes the run on display and closes. Runs stored earlier by stepping are already in the scheme
// and stay there even if the dialog is cancelled; m_changed records that.
void CDlgSgSection::OnOK() {
  if (!WriteBack()) return;
  EndDialog(IDOK);
}

// ---- the scheme's riser and basement material

BEGIN_MESSAGE_MAP(CDlgSgStrangSection, CDialogExt)
ON_BN_CLICKED(IDC_SGSE_MATERIAL, &CDlgSgStrangSection::OnMaterial)
ON_BN_CLICKED(IDC_SGSE_DEFAULTMAT, &CDlgSgStrangSection::OnDefaultMaterial)
END_MESSAGE_MAP()

CDialogTemplate CDlgSgStrangSection::Template() {
  CDialogTemplate t = MaterialRows(CDialogTemplate(IDD_SG_STRANGSECTION, L"Teilstreckendaten", 232, 64), 7);
  t.DefPushButton(IDOK, L"OK", CRect(122, 44, 172, 58), WS_GROUP);
  t.PushButton(IDCANCEL, L"Abbrechen", CRect(177, 44, 227, 58));
  return t;
}

// The caller sets m_mode between construction and DoModal; it decides which of the two materials
// in the settings is edited.
CDlgSgStrangSection::CDlgSgStrangSection(ENetType net, tSchemeSettings& settings, CWnd* parent)
    : CDialogExt(IDD_SG_STRANGSECTION, parent), m_net(net), m_settings(settings) {
  SetTemplate(Template());
}

// Riser and basement material are looked up as rigid here, hence false and MatIndStarr as the
// project default. The material button is usable only while the project setting is switched off.
KDUI_CALLS_NET_MODULE void CDlgSgStrangSection::RefreshText() {
  CString name;
  if (CKdRnModuleExports* module = NetModuleOf(m_net))
    module->getRohrsystemName(false, m_section.UseDefaultMat ? m_settings.MatIndStarr : m_section.MatInd, name);
  SetDlgItemText(IDC_SGSE_MATERIALTEXT, name);
  GetDlgItem(IDC_SGSE_MATERIAL)->EnableWindow(!m_section.UseDefaultMat);
}

BOOL CDlgSgStrangSection::OnInitDialog() {
  SetRegistryPath(L"Dialogs", L"DlgSchemeGenStrangSection_WndPos");
  // The copy has to be made before the base initialisation, which sets the check box from it. The
  // settings stay unchanged until OK.
  m_section = m_mode == 0 ? m_settings.StrangMaterial : m_settings.KellerMaterial;
  CDialogExt::OnInitDialog();
  DialogEx::OnInitDialog(this, 3136u << 16, kdui::TranslationModule());
  // Both modes share one template, so the title is set afterwards to tell them apart.
  SetWindowText(kdui::Tr(m_mode == 0 ? L"Strangmaterial" : L"Kellermaterial"));
  RefreshText();
  return TRUE;
}

void CDlgSgStrangSection::DoDataExchange(CDataExchange* pDX) {
  CDialogExt::DoDataExchange(pDX);
  DDX_Check(pDX, IDC_SGSE_DEFAULTMAT, m_section.UseDefaultMat);
}

void CDlgSgStrangSection::OnDefaultMaterial() {
  if (UpdateData(TRUE)) RefreshText();
}

KDUI_CALLS_NET_MODULE void CDlgSgStrangSection::OnMaterial() {
  CKdRnModuleExports* module = NetModuleOf(m_net);
  if (!module || !UpdateData(TRUE)) return;
  // A negative index means no material has been chosen yet, and the selection then starts from the
  // project's rigid default. The true in the next call stands for rigid, as in the run dialog.
  int index = m_section.MatInd < 0 ? m_settings.MatIndStarr : m_section.MatInd;
  if (!module->selectRohrsystem(this, true, index, m_settings.MaterialList)) return;
  m_section.MatInd = index;
  if (index < 0) m_section.Dim[0] = m_section.Dim[1] = m_section.Dim[2] = 0;
  RefreshText();
}

void CDlgSgStrangSection::OnOK() {
  if (!UpdateData(TRUE)) return;
  tSection& stored = m_mode == 0 ? m_settings.StrangMaterial : m_settings.KellerMaterial;
  // The comparison covers the check box and the material index. Switching from the project setting
  // to material 3 counts as a change, and the whole section including the sizes is then stored;
  // otherwise nothing is written.
  m_changed = stored.UseDefaultMat != m_section.UseDefaultMat || stored.MatInd != m_section.MatInd ? 1 : 0;
  if (m_changed) stored = m_section;
  EndDialog(IDOK);
}
