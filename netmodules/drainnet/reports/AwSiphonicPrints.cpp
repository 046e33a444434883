// The siphonic and roof printouts: processing data and checklist, the worst flow path, the
// sections, the roof balance and the flow paths by roof of every siphonic installation, and the
// balance of design and century rain of every roof area and gutter.
#include <algorithm>
#include <cmath>

#include <afxwin.h>
#include <corebase/DataTree.h>
#include <corebase/PrintEngine.h>
#include <corebase/PrintInfoData.h>
#include <corebase/StringFormat.h>
#include <corebase/Translation.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/ModuleTranslate.h>
#include <netframework/NetModule.h>
#include <netframework/PrintThemes.h>
#include <netframework/FormattedText.h>

#include "AwPrintEntries.h"
#include "drainnet/AwAblaufEx.h"
#include "drainnet/AwPrintouts.h"
#include "drainnet/AwRoofHydraulics.h"
#include "drainnet/AwSiphonicPrints.h"
#include "drainnet/AwVocabulary.h"
#include "drainnet/C12056Config.h"
#include "drainnet/CDachflaeche.h"
#include "drainnet/DrainModule.h"
#include "drainnet/SiphonicSizing.h"
#include "drainnet/TypeCodes.h"
#include "netmodel/CAnlaufbedingung.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetBauteil.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetFliessweg.h"
#include "netmodel/vxNetTeilstrecke.h"

namespace {

// Both the engine and the data tree of a printout are fetched with this family name and the
// DewPrint index. The two lookups must use the same pair, or an engine would be laid out against
// another printout's data.
constexpr const wchar_t* kFamily = L"AwDewPrint";
constexpr int kSp30 = 3;
// Roof elements with this type code get no line of layer heights in the roof balance.
constexpr int kGutterType = 316;

struct DewRow {
  const wchar_t* caption;
  const wchar_t* layout;  // the printed layout; the text layout has "TXT_" in front
};

// In the order of DewPrint.
const DewRow kRows[] = {
    {L"Bearbeitungsdaten", L"DEW_Bearbeitung.prx"},
    {L"Checkliste", L"DEW_Checkliste.prx"},
    {L"Berechnungsergebnisse - Ungünstigste(r) Fließweg(e)", L"DEW_Berechnung_UngFW.prx"},
    {L"Berechnungsergebnisse - Übersicht Teilstrecken", L"DEW_Berechnung_TS.prx"},
    {L"Berechnungsergebnisse - Dachbilanz", L"DEW_Berechnung_DachBilanz.prx"},
    {L"Berechnungsergebnisse - Übersicht Fließwege", L"DEW_Berechnung_FW.prx"},
    {L"Dachbilanz", L"RW_Dachbilanz.prx"},
    {L"Anlaufbedingung", L"DEW_Anlaufbedingung.prx"},
};
// The rows are indexed by DewPrint without a range check, so a new enumerator without its row
// stops the build here. The length is all that is checked: a swapped pair of rows would still
// compile and print one report under the caption of another.
static_assert(sizeof(kRows) / sizeof(kRows[0]) == static_cast<size_t>(DewPrint::kCount));

CString Unit(const wchar_t* unit) { return vxTranslation::TranslateUnits(unit); }
CString T(const wchar_t* text) { return ModuleTranslate(text); }

// Without a configuration the result is 0, which is not kSp30, so the slope texts and the r1_5
// value are left out.
int Standard() {
  const C12056Config* c = GetAwConfig();
  return c ? c->verfahren : 0;
}
// A missing configuration reads as method 0. That selects the DIN 1986-100 caption and prints no
// surcharge.
int SiphonicMethod() {
  const C12056Config* c = GetAwConfig();
  return c ? c->siphonic.method : 0;
}
// A missing configuration gives 0, below the state 2 that the availability tests ask for, so no
// printout is offered then.
int NetState() {
  const C12056Config* c = GetAwConfig();
  return c ? c->netState : 0;
}

CADWrapper::enModuletype Module() { return static_cast<CADWrapper::enModuletype>(GetNetModuleNumber()); }

// The result stays empty when no CAD interface is there; the fillers then still write their keys,
// with empty text.
CString StringVariable(const wchar_t* name) {
  CString value;
  if (CADWrapper* cad = CadInterface::Get()) cad->getStringVariable(Module(), name, value, 2);
  return value;
}

bool HasRoofs() {
  const vxNetContainer* net = GetNetContainer();
  return net && net->getDachflaechenArray().GetSize() > 0;
}

// The design or century rain as the runoffs of the roof elements read it; "-" without roof
// elements.
CString RainValue(bool century) {
  if (!HasRoofs()) return L"-";
  const AwRainValues rain = ReadAwRainValues();
  CString text;
  // GetString passes a plain character pointer to the variadic Format, and the temporary CString
  // behind it lives until the end of this statement. Storing that pointer for later use would
  // leave it dangling.
  text.Format(L"%g %s", century ? rain.century : rain.design, Unit(L"l/(s*ha)").GetString());
  return text;
}

void AddProgram(CDataTree* node) {
  if (CADWrapper* cad = CadInterface::Get()) cad->addProgramName(*node, GetDewVerfahrenName());
}

// Accepts null. A missing installation and one with an empty display name both get the translated
// placeholder name.
CString InstallationName(const vxNetAnlage* installation) {
  CString name = installation ? installation->getDisplayName() : CString();
  return name.IsEmpty() ? T(L"Unbenannte Anlage") : name;
}

// The common block node of the results and the start-up printout.
CDataTree* AddBlock(CDataTree* node, const vxNetAnlage* installation) {
  // The installation is dereferenced below without a test, so the callers check it for null first.
  CDataTree* block = node->AddChild(L"BLOCK");
  AddProgram(block);
  block->AddValue(
      L"SYSTEM", T(installation->isNotentwaesserung() ? L"Not-Druckentwässerungssystem" : L"Druckentwässerungssystem"));
  block->AddValue(L"ANLAGE", InstallationName(installation));
  return block;
}

// The roof's name with the slope text under SP 30.13330.
CString RoofName(const CDachflaeche* roof, const wchar_t* flat) {
  // With a steep roof named Halle the result under SP 30 is "Halle (Neigung > 1,5%)"; under the
  // other standards it is just "Halle". The caller supplies the wording for the flat case.
  CString name = roof->getName();
  if (Standard() == kSp30) name += L" (" + T(roof->steepRoof ? L"Neigung > 1,5%" : flat) + L")";
  return name;
}

bool IsSiphonic(const vxNetAnlage* a) { return a && a->isDruckentwaesserung(); }

// The cast yields null when the path starts at a component of another type, so callers need only
// one test for a missing path, a missing start and a start that is no drain.
AwAblaufEx* StartDrain(const vxNetFliessweg* path) {
  return path ? dynamic_cast<AwAblaufEx*>(path->getStartBauteil()) : nullptr;
}

// True as soon as one pipe among the section's components has a fixed length. AddSectionRow then
// puts ">" in front of the section's length.
bool PipeOfLengthKind2(const vxNetTeilstrecke* s) {
  for (INT_PTR i = 0; i < s->getBauteile().GetSize(); ++i) {
    const vxNetBauteil* b = s->getBauteile()[i];
    if (b && b->getTypeCode() == AW_ROHR && b->hasFixedLength()) return true;
  }
  return false;
}

// The medium is a set of flags, so one bit is tested; comparing the whole value would miss
// sections that carry further flags.
bool IsPressureTransition(const vxNetTeilstrecke* s) { return (s->getMedium() & AW_MED_DRUCKLEITUNG) != 0; }

// One section row of the kinds 0 and 1.
void AddSectionRow(CDataTree* row, const vxNetTeilstrecke* s, int kind) {
  row->AddValue(L"TS", FormattedNumber(L"%.0f", static_cast<double>(s->getNumber())));
  row->AddValue(L"LAE", FormattedNumber(PipeOfLengthKind2(s) ? L">%.1f" : L"%.1f", s->getLength()));
  row->AddValue(L"QR", FormattedNumber(L"%.1f", s->getTsDaten().qr));
  CString dn;
  // An asterisk marks a fixed nominal width. For a fixed width of 100, kind 0 prints "*100" and
  // kind 1 prints "*DN 100", the number being padded to four places.
  if (kind == 0)
    dn.Format(s->hasFixedNennweite() ? L"*%d" : L"%d", s->getNennweite());
  else
    dn.Format(s->hasFixedNennweite() ? L"*DN%4d" : L"DN%4d", s->getNennweite());
  row->AddValue(L"DN", dn);
  // A pressure transition ends here with number, length, flow, width and velocity. The loss
  // columns get no value at all, and AddDewUngFwAnlage leaves such a section out of its running
  // sum to match.
  if (IsPressureTransition(s)) {
    const double v = kind == 1 ? std::round(s->getVelocity() * 10.0) / 10.0 : s->getVelocity();
    row->AddValue(L"V", FormattedNumber(L"%.1f", v));
    return;
  }
  // The factor 0.01 turns the pressures from Pa into the mbar that are printed; 2500 Pa appears as
  // 25.0. Velocity and zeta sum are printed unscaled.
  row->AddValue(L"R", FormattedNumber(L"%.2f", s->getFrictionGradient() * 0.01));
  row->AddValue(L"V", FormattedNumber(L"%.1f", s->getVelocity()));
  row->AddValue(L"ZETA", FormattedNumber(L"%.1f", s->getZetaSum()));
  row->AddValue(L"RMALL", FormattedNumber(L"%.1f", s->getFrictionLoss() * 0.01));
  row->AddValue(L"Z", FormattedNumber(L"%.1f", s->getLocalLoss() * 0.01));
  row->AddValue(L"DPGES", FormattedNumber(L"%.1f", s->getTotalLoss() * 0.01));
  row->AddValue(L"DPSTAT", FormattedNumber(L"%.1f", s->getStaticFlowPressure() * 0.01));
}

// In Pa, and negative when the losses exceed the available pressure.
double Residual(const vxNetFliessweg* path) { return path->getAvailablePressure() - path->getTotalLoss(); }

// The common frame: layout set, contents filled (one root child, or one per installation of the
// kind), then laid out.
template <typename Fill>
void Build(DewPrint print, CDC* pDC, CPrintInfo* pInfo, int& pageCount, bool emptyFirst, Fill fill) {
  CDataTree& data = GetDewPrintData(print);
  // The tree is emptied before the layout is looked for, so a failed build leaves no rows of an
  // earlier run behind when emptyFirst is set.
  if (emptyFirst) data.cleanUp();
  CPrintEngine* engine = GetDewPrintEngine(print);
  // Only a call with both a device context and print info prints. Any other call takes the "TXT_"
  // layout, which is how the text exports reuse the same build functions by passing two nulls.
  const bool printing = pDC && pInfo;
  // Leaving here keeps pageCount unchanged. The exports read that as nothing laid out and write no
  // file.
  if (!engine || !UseModulePrintLayout(engine, GetDewPrintLayoutName(print, !printing))) return;
  fill(data, *engine);
  if (printing) {
    // MFC counts pages from 1 and the engine from 0: page 3 becomes index 2. Page 1, and a page
    // number of 0, both give index 0.
    engine->SetCurPage(static_cast<int>(pInfo->m_nCurPage) - 1 > 0 ? static_cast<int>(pInfo->m_nCurPage) - 1 : 0);
    engine->SetEngineDC(pDC);
  }
  // The layout pass reads the data tree, so it has to follow the filling, and the page count is
  // known only after it. The count is added, not assigned, so that a caller can sum several
  // printouts in one variable.
  engine->WriteTempFile(-1);
  pageCount += engine->GetPageCount();
}

// Every selected siphonic installation gets its own child under the root. The engine is pointed at
// that child before the filler runs, so after the loop it refers to the last installation's node.
void BuildPerInstallation(DewPrint print, CDC* pDC, CPrintInfo* pInfo, int& pageCount,
                          void (*filler)(vxNetAnlage*, CDataTree*)) {
  Build(print, pDC, pInfo, pageCount, false, [&](CDataTree& data, CPrintEngine& engine) {
    for (vxNetAnlage* installation : SelectAwPrintInstallations(IsSiphonic)) {
      CDataTree* child = data.AddChild(L"ANLAGE");
      engine.SetDataPtr(child);
      filler(installation, child);
    }
  });
}

void Export(DewPrint print, void (*build)(CDC*, CPrintInfo*, const CStringArray&, int&), const CString& kind,
            const CString& path, const CStringArray& items, int& pageCount) {
  // The kind is the key in front of the "|" in the output list built by RegisterDewPrintThemes.
  // Any other kind leaves file and page count untouched.
  if (kind != L"TXT") return;
  int pages = 0;
  // The pages go into a local counter first, because the caller's count may grow only when the
  // file has really been written.
  build(nullptr, nullptr, items, pages);
  // Nothing laid out: no file, so that no empty report replaces one.
  if (pages <= 0) return;
  if (GetDewPrintEngine(print)->OutputToTextFile(path, 1)) pageCount += pages;
}

// Relies on the four result printouts being consecutive in DewPrint, in the order sections path,
// section list, roof balance, flow paths. A kind outside the range is clamped, so 7 gives the same
// printout as 3; functions that must refuse such a kind test it before calling this.
DewPrint KindPrint(int kind) {
  return static_cast<DewPrint>(static_cast<int>(DewPrint::kUngFw) + std::clamp(kind, 0, 3));
}

// The operations table holds plain function pointers without a kind argument. Making the kind a
// template parameter gives each result printout its own function of the required signature.
template <int K>
void BuildKind(CDC* pDC, CPrintInfo* pInfo, const CStringArray& items, int& pageCount) {
  BuildDewBerechnungPrint(pDC, pInfo, items, pageCount, K);
}
template <int K>
void ExportKind(const CString& kind, const CString& path, const CStringArray& items, int& pageCount) {
  ExportDewBerechnungText(kind, path, items, pageCount, K);
}

// Indexed by DewPrint like kRows, so both tables have to change together. The static_assert above
// covers only kRows.
const AwPrintOperations kOperations[] = {
    {BuildDewBearbeitungPrint, ExportDewBearbeitungText, IsSiphonicPrintAvailable},
    {BuildDewChecklistePrint, ExportDewChecklisteText, IsChecklistAvailable},
    {BuildKind<0>, ExportKind<0>, IsSiphonicPrintAvailable},
    {BuildKind<1>, ExportKind<1>, IsSiphonicPrintAvailable},
    {BuildKind<2>, ExportKind<2>, IsSiphonicPrintAvailable},
    {BuildKind<3>, ExportKind<3>, IsSiphonicPrintAvailable},
    {BuildRwDachbilanzPrint, ExportRwDachbilanzText, IsDachbilanzPrintAvailable},
    {BuildDewAnlaufPrint, ExportDewAnlaufText, IsAnlaufPrintAvailable},
};

template <DewPrint P>
PRINTINFO_DATA Record(const CString& outputs) {
  // The key links the printout to its main theme and must equal the one that
  // RegisterDewPrintThemes passes to AddMainTheme. Key and title start with the siphonic group;
  // only the roof balance and the checklist replace them.
  CString key = L"DEW", title = T(L"Druckentwässerung");
  if (P == DewPrint::kRwDachbilanz) {
    key = L"RW_DACH";
    title = T(L"Dächer und Rinnen");
  } else if (P == DewPrint::kCheckliste) {
    key = L"Protokolle";
    title = T(L"Protokolle");
  }
  // All texts are translated here, at registration, and the record receives the finished strings.
  return AwPrintEntries<GetDewPrintEngine, GetDewPrintData, P>::record(kOperations[static_cast<int>(P)], key, title,
                                                                       T(kRows[static_cast<int>(P)].caption), outputs);
}

void AddMainTheme(CPrintThemeRegistry& registry, const CString& key) {
  // The key is added only if it is not yet listed, so repeated registration, or another user of
  // the same key, does not produce a second main theme.
  const auto& mains = registry.MainThemes();
  if (std::find(mains.begin(), mains.end(), key) == mains.end()) registry.AddMainTheme(key);
}

// The emergency-overflow proof of kind 3. Each overflow carries its share Qnot / count.
CString OverflowText(const vxNetAnlage* installation, const CDachflaeche* roof) {
  // An emergency system carries Qnot itself, so it gets one sentence and no overflow proof, even
  // when the roof has overflows.
  if (installation->isNotentwaesserung()) return T(L"Dieses Druckentwässerungssystem dient zur Abführung von Qnot.");
  // The count is tested together with the flag because it is the divisor below; a roof flagged as
  // having overflows but with a count of 0 gets the sentence instead.
  if (!roof->overflowPresent || roof->overflowCount <= 0)
    return T(L"Der Belastungsnachweis für den Notüberlauf muss anderweitig erbracht werden.");
  const double qnot = roof->getNotentwaesserungAbfluss();
  const double share = qnot / roof->overflowCount;
  // The head over the overflow edge is what remains of the permitted height. With maxHeight 100 mm
  // and overflowHeight 60 mm it is 40 mm; with Qnot 12 l/s and 3 overflows each one is sized for 4
  // l/s at that head.
  const double h = roof->maxHeight - roof->overflowHeight;
  CString text = T(L"Belastungsnachweis für den Notüberlauf in der Attika:\n");
  CString line;
  line.Format(T(L"Anzahl der Notüberläufe in der Attika: %d\n"), roof->overflowCount);
  text += line;
  text += FormattedNumber(T(L"Notwendige Breite eines Notüberlaufs: %.0f mm\n"), BerechneNotueberlaufBreite(share, h));
  text += FormattedNumber(T(L"Hydraulische Überlaufhöhe eines Notüberlaufs: %.0f mm\n"), h);
  text += FormattedNumber(T(L"Höhe bis zur Überlaufkante: %.0f mm\n"), roof->overflowHeight);
  text += FormattedNumber(T(L"Max. zulässige statische Höhe: %.0f mm\n"), roof->maxHeight);
  text += FormattedNumber(T(L"Einzelleistung Überlauf: %.0f l/s\n"), share);
  text += FormattedNumber(T(L"Gesamtleistung Überläufe: %.0f l/s\n"), qnot);
  return text;
}

}  // namespace

CPrintEngine* GetDewPrintEngine(DewPrint print) { return ModuleReportEngine(kFamily, static_cast<int>(print)); }
CDataTree& GetDewPrintData(DewPrint print) { return ModuleReportData(kFamily, static_cast<int>(print)); }

// The text layout is found by its name alone: DEW_Checkliste.prx becomes TXT_DEW_Checkliste.prx.
// The value is used as an index unchecked and must lie below kCount.
CString GetDewPrintLayoutName(DewPrint print, bool textRun) {
  const CString file = kRows[static_cast<int>(print)].layout;
  return textRun ? L"TXT_" + file : file;
}

CString GetDewVerfahrenName() {
  // A method number outside 0 to 2 gives an empty name, not a default caption.
  switch (SiphonicMethod()) {
    case 0: return T(L"Dachentwässerung mit Druckströmung nach DIN 1986-100");
    case 1: return T(L"Dachentwässerung mit Druckströmung nach allgemeinem Verfahren");
    case 2: return T(L"Dachentwässerung mit Druckströmung nach BS 8490/ EN 12056");
    default: return CString();
  }
}

// A null installation means every roof of the network. The array holds the container's own
// pointers in the container's order; the caller must not delete them and may use them only while
// the network keeps its roofs.
CArray<CDachflaeche*, CDachflaeche*> CollectAwDachflaechen(const vxNetAnlage* installation) {
  CArray<CDachflaeche*, CDachflaeche*> roofs;
  const vxNetContainer* net = GetNetContainer();
  if (!net) return roofs;
  const auto& all = net->getDachflaechenArray();
  for (INT_PTR i = 0; i < all.GetSize(); ++i)
    if (all[i] && (!installation || AwAnlageDrainsRoof(installation, all[i]))) roofs.Add(all[i]);
  return roofs;
}

bool AwAnlageDrainsRoof(const vxNetAnlage* installation, const CDachflaeche* roof) {
  if (!installation || !roof) return false;
  // The link is found through the flow paths: one path that starts at a drain lying on this very
  // roof object is enough. The paths need not be siphonic, so the roof balance can use this test
  // for installations of any kind.
  const vxNetFliesswegArray& paths = installation->getFliesswege();
  for (INT_PTR i = 0; i < paths.GetSize(); ++i) {
    const AwAblaufEx* drain = paths[i] && paths[i]->startsAtAblauf() ? StartDrain(paths[i]) : nullptr;
    if (drain && drain->getRoofArea() == roof) return true;
  }
  return false;
}

bool IsDewFullBalance(const vxNetAnlage* installation) {
  // The siphonic test comes first and also catches null, so isFullBalance is called only on an
  // existing installation.
  return IsSiphonic(installation) && installation->isFullBalance();
}

// ---- processing data and checklist

void FillDewBearbeitungData(CDataTree* node) {
  node->AddValue(L"SYSTEM", T(L"(Druckentwässerungssystem)"));
  AddProgram(node);
  for (const wchar_t* key : {L"Z_NR", L"INHALT_1", L"INHALT_2", L"GEZ_NAME", L"GEZ_DAT"})
    node->AddValue(key, StringVariable(key));
  // The printing date is taken from the same drawing variable as GEZ_DAT; the current date is not
  // used.
  node->AddValue(L"PR_DATUM", StringVariable(L"GEZ_DAT"));
  const C12056Config* c = GetAwConfig();
  node->AddValue(L"ORT", c ? c->rain.site.name : CString());
  node->AddValue(L"RS", RainValue(false));
  node->AddValue(L"JRS", RainValue(true));
  CString method = GetDewVerfahrenName();
  // The surcharge is shown only for methods other than 0. With method 1 and a surcharge of 10 the
  // text is the method's name, an empty line and "Sicherheitszuschlag Auslegungsvolumenstrom: 10
  // %". PROGRAM below keeps the bare name.
  if (SiphonicMethod() != 0) {
    CString margin;
    margin.Format(L"\n\n%s: %d %s", T(L"Sicherheitszuschlag Auslegungsvolumenstrom").GetString(),
                  c ? c->siphonic.surcharge : 0, Unit(L"%").GetString());
    method += margin;
  }
  node->AddValue(L"VERF", method);
  node->AddValue(L"PROGRAM", GetDewVerfahrenName());
  CADWrapper* cad = CadInterface::Get();
  node->AddValue(L"Z_NAME", cad ? cad->getDrawingName(false) : CString());
  // Lists every siphonic installation of the network, whichever one is current. Without any, the
  // heading stands alone.
  CString list = T(L"In diesem Projekt enthaltene Druckentwässerungs-Anlagen:");
  if (const vxNetContainer* net = GetNetContainer())
    for (INT_PTR i = 0; i < net->getAnlagenArray().GetSize(); ++i)
      if (IsSiphonic(net->getAnlagenArray()[i])) list += L"\n- " + InstallationName(net->getAnlagenArray()[i]);
  node->AddValue(L"ANL", list);
}

void FillDewChecklisteData(CDataTree& root) {
  for (int i = 0; i < 2; ++i) {
    // Both CHECK nodes get the same content; they differ only in their position under the root.
    CDataTree* node = root.AddChild(L"CHECK");
    AddProgram(node);
    node->AddValue(L"PROGRAM", GetDewVerfahrenName());
  }
}

void BuildDewBearbeitungPrint(CDC* pDC, CPrintInfo* pInfo, const CStringArray&, int& pageCount) {
  Build(DewPrint::kBearbeitung, pDC, pInfo, pageCount, true, [](CDataTree& data, CPrintEngine& engine) {
    engine.SetDataPtr(&data);
    CDataTree* node = data.AddChild(L"DATEN");
    FillDewBearbeitungData(node);
  });
}

void BuildDewChecklistePrint(CDC* pDC, CPrintInfo* pInfo, const CStringArray&, int& pageCount) {
  Build(DewPrint::kCheckliste, pDC, pInfo, pageCount, true, [](CDataTree& data, CPrintEngine& engine) {
    engine.SetDataPtr(&data);
    FillDewChecklisteData(data);
  });
}

// ---- results

CString GetDewBerechnungLayoutName(int kind, bool textRun) { return GetDewPrintLayoutName(KindPrint(kind), textRun); }
CPrintEngine* GetDewBerechnungPrintEngine(int kind) { return GetDewPrintEngine(KindPrint(kind)); }

void BuildDewBerechnungPrint(CDC* pDC, CPrintInfo* pInfo, const CStringArray&, int& pageCount, int kind) {
  // The order must follow the kinds 0 to 3 as KindPrint maps them, otherwise a filler would write
  // its nodes for another printout's layout. The range test below comes before the table is
  // indexed.
  static void (*const fillers[])(vxNetAnlage*, CDataTree*) = {AddDewUngFwAnlage, AddDewTsAnlage, AddDewDachBilanzAnlage,
                                                              AddDewFwAnlage};
  if (kind < 0 || kind > 3) return;
  BuildPerInstallation(KindPrint(kind), pDC, pInfo, pageCount, fillers[kind]);
}

void RenderDewBerechnungPage(CDC* pDC, int pageInTheme, int absolutePage, int kind) {
  if (kind < 0 || kind > 3) return;
  CPrintEngine* engine = GetDewBerechnungPrintEngine(kind);
  // Draws a page that an earlier build of the same kind has laid out; nothing is filled or counted
  // here. The page within the theme is counted from 1, the engine's index from 0.
  engine->SetCurPage(pageInTheme - 1);
  engine->SetEngineDC(pDC);
  // The second argument is the number of pages in front of this theme. For page 3 of the theme on
  // sheet 12 it is 9, so index 2 is drawn and the printed number can still be 12.
  engine->RenderPage(0, absolutePage - pageInTheme);
}

void ExportDewBerechnungText(const CString& kind, const CString& path, const CStringArray& items, int& pageCount,
                             int printKind) {
  // The kind is checked here as well, because the engine lookup further down would clamp a wrong
  // one and use another printout's engine.
  if (kind != L"TXT" || printKind < 0 || printKind > 3) return;
  int pages = 0;
  BuildDewBerechnungPrint(nullptr, nullptr, items, pages, printKind);
  if (pages <= 0) return;
  if (GetDewBerechnungPrintEngine(printKind)->OutputToTextFile(path, 1)) pageCount += pages;
}

void AddDewUngFwAnlage(vxNetAnlage* installation, CDataTree* node) {
  if (!installation || !node) return;
  CDataTree* block = AddBlock(node, installation);
  const vxNetFliessweg* path = FindCriticalFliessweg(installation);
  // Without a critical path the block stays in place with only its heading values.
  if (!path) return;
  CDataTree* fw = block->AddChild(L"FW");
  fw->AddValue(L"FLIESSWEG", FormattedNumber(L"%.0f", static_cast<double>(path->getNumber())));
  const vxNetTeilstreckeArray& sections = path->getTeilstrecken();
  // Losses summed in Pa. With 30000 Pa available and sections losing 5000 and 8000 Pa, the rows
  // show 50.0 and 130.0 mbar as the sum so far and 250.0 and 170.0 mbar as the remainder.
  double running = 0.0;
  // The sections are printed from the end of the path's array to its start, and the running sum
  // follows that order. Turning the loop round would change the intermediate values of every row.
  for (INT_PTR i = sections.GetSize() - 1; i >= 0; --i) {
    const vxNetTeilstrecke* s = sections[i];
    if (!s) continue;
    CDataTree* row = fw->AddChild(L"TS");
    AddSectionRow(row, s, 0);
    if (IsPressureTransition(s)) continue;
    running += s->getTotalLoss();
    row->AddValue(L"DPGESKUM", FormattedNumber(L"%.1f", running * 0.01));
    row->AddValue(L"DPREST", FormattedNumber(L"%.1f", (path->getAvailablePressure() - running) * 0.01));
  }
  // The closing values come from the path itself and not from the running sum above.
  fw->AddValue(L"HVERF1", FormattedNumber(L"%.2f", path->getSiphonicHeight()));
  fw->AddValue(L"DPVERF1", FormattedNumber(L"%.1f", path->getAvailablePressure() * 0.01));
  fw->AddValue(L"DPGES1", FormattedNumber(L"%.1f", path->getTotalLoss() * 0.01));
  fw->AddValue(L"DPREST1", FormattedNumber(L"%.1f", Residual(path) * 0.01));
}

void AddDewTsAnlage(vxNetAnlage* installation, CDataTree* node) {
  if (!installation || !node) return;
  CDataTree* block = AddBlock(node, installation);
  // Flow paths share their common sections. The mark on a section records that it has been listed,
  // so it appears once, under the first path that contains it. Marks left over from other work
  // would hide sections, hence the clearing before the loop.
  installation->clearTeilstreckenMarks();
  const vxNetFliesswegArray& paths = installation->getFliesswege();
  for (INT_PTR p = 0; p < paths.GetSize(); ++p) {
    if (!paths[p] || !paths[p]->isDruckentwaesserung()) continue;
    const vxNetTeilstreckeArray& sections = paths[p]->getTeilstrecken();
    for (INT_PTR i = 0; i < sections.GetSize(); ++i) {
      vxNetTeilstrecke* s = sections[i];
      if (!s || s->getMark()) continue;
      s->setMark(1);
      AddSectionRow(block->AddChild(L"TS"), s, 1);
    }
  }
  // The marks live on the network's sections and outlast this printout, so they are cleared again
  // for the next user.
  installation->clearTeilstreckenMarks();
}

void AddDewDachBilanzAnlage(vxNetAnlage* installation, CDataTree* node) {
  if (!installation || !node) return;
  CDataTree* block = AddBlock(node, installation);
  CString design = RainValue(false);
  // Only with roof elements, since RainValue gives "-" without them. The added value is the design
  // rain times 4 to the power of the region exponent: with an exponent of 0.5 and 100 l/(s*ha) it
  // is 200.
  if (HasRoofs() && Standard() == kSp30) {
    const AwRainValues rain = ReadAwRainValues();
    design +=
        FormatTextList(L" (r1_5: 1!%g 2!%s)", {std::pow(4.0, rain.regionExponent) * rain.design, Unit(L"l/(s*ha)")});
  }
  block->AddValue(L"R5_2", design);
  block->AddValue(L"R5_100", RainValue(true));
  CDataTree* table = block->AddChild(L"TABELLE");
  table->AddValue(L"EINHEIT_FLAECHE", Unit(L"m²"));
  table->AddValue(L"EINHEIT_ANTEIL", Unit(L"%"));
  table->AddValue(L"EINHEIT_QR", Unit(L"l/s"));
  // The totals add the unrounded flows. Two roofs with 1.04 l/s each print 1.0 and 1.0 but a sum
  // of 2.1.
  double qbem = 0.0, qnot = 0.0;
  for (CDachflaeche* roof : CollectAwDachflaechen(installation)) {
    CDataTree* row = table->AddChild(L"DACH");
    const double total = roof->area + roof->facadeArea;
    row->AddValue(L"DACHFLAECHE", RoofName(roof, L"Neigung <= 1,5%"));
    row->AddValue(L"AFASS", FormattedNumber(L"%.1f", roof->facadeArea));
    row->AddValue(L"ADACH", FormattedNumber(L"%.1f", roof->area));
    row->AddValue(L"PSI", FormattedNumber(L"%g", roof->c));
    row->AddValue(L"AGES", FormattedNumber(L"%.1f", total));
    // Share of the whole area, facade included, that is connected to this installation: 250 m² of
    // 400 + 100 m² gives 50. A roof without area gives 0 and avoids the division.
    row->AddValue(L"ANTEIL",
                  FormattedNumber(L"%.0f", total > 0.0 ? roof->getConnectedArea(installation) / total * 100.0 : 0.0));
    row->AddValue(L"QBEM", FormattedNumber(L"%.1f", roof->getRegenwasserabfluss()));
    row->AddValue(L"QNOT", FormattedNumber(L"%.1f", roof->getNotentwaesserungAbfluss()));
    qbem += roof->getRegenwasserabfluss();
    qnot += roof->getNotentwaesserungAbfluss();
  }
  table->AddValue(L"QBEMSUM", FormattedNumber(L"%.1f", qbem));
  table->AddValue(L"QNOTSUM", FormattedNumber(L"%.1f", qnot));
}

void AddDewFwAnlage(vxNetAnlage* installation, CDataTree* node) {
  if (!installation || !node) return;
  CDataTree* block = AddBlock(node, installation);
  const bool balanced = IsDewFullBalance(installation);
  block->AddValue(L"ZUSTAND",
                  T(balanced ? L"System ist vollständig abgeglichen" : L"System ist nicht vollständig abgeglichen"));
  const bool emergency = installation->isNotentwaesserung();
  // A roof is listed as soon as one drain of the installation lies on it, while the rows below
  // take siphonic paths only. A roof reached by other paths alone therefore has a node with no
  // rows and sums of 0.
  for (CDachflaeche* roof : CollectAwDachflaechen(installation)) {
    CDataTree* roofNode = block->AddChild(L"DACH");
    roofNode->AddValue(L"DACH", RoofName(roof, L"Neigung <= 1,5%"));
    const double total = roof->area + roof->facadeArea;
    CString area;
    area.Format(L"%.0f + %.0f = %.0f %s", roof->area, roof->facadeArea, total, Unit(L"m²").GetString());
    roofNode->AddValue(L"FLAECHE", area);
    double asum = 0.0, qsoll = 0.0, qist = 0.0;
    bool excess = false;
    const vxNetFliesswegArray& paths = installation->getFliesswege();
    for (INT_PTR p = 0; p < paths.GetSize(); ++p) {
      const vxNetFliessweg* path = paths[p];
      const AwAblaufEx* drain = path && path->isDruckentwaesserung() ? StartDrain(path) : nullptr;
      if (!drain || drain->getRoofArea() != roof) continue;
      CDataTree* row = roofNode->AddChild(L"FW");
      // Rounded to a tenth of a mbar before the comparison, so that the verdict agrees with the
      // printed figure. 10004 Pa prints as 100.0 and passes; 10006 Pa prints as 100.1 and counts
      // as excess.
      const double residual = std::round(Residual(path) * 0.01 * 10.0) / 10.0;
      // The size counts, not the sign: too much pressure left over is as much an excess as too
      // little. The flag is used only for the verdict on a system that is not fully balanced.
      if (std::fabs(residual) > 100.0) excess = true;
      row->AddValue(L"NR", FormattedNumber(L"%.0f", static_cast<double>(path->getNumber())));
      row->AddValue(L"ABLAUF", drain->getDisplayName());
      row->AddValue(L"A", FormattedNumber(L"%.0f", drain->getConnectedArea()));
      row->AddValue(L"DPVERF", FormattedNumber(L"%.1f", path->getAvailablePressure() * 0.01));
      row->AddValue(L"DPGES", FormattedNumber(L"%.1f", path->getTotalLoss() * 0.01));
      row->AddValue(L"DPREST", FormattedNumber(L"%.1f", residual));
      row->AddValue(L"ZTA", FormattedNumber(L"%.1f", drain->getTsDaten().zetaSum));
      row->AddValue(L"QMAX", FormattedNumber(L"%.1f", drain->getCapacity(drain->getDesignWaterLevel())));
      row->AddValue(L"QSOLL", FormattedNumber(L"%.1f", drain->getDesignFlow()));
      // Balanced flows are shown only for a fully balanced system. The sum below is still
      // collected in the other case, but it is printed as "-" too.
      row->AddValue(L"QIST", balanced ? FormattedNumber(L"%.1f", drain->getBalancedFlow()) : CString(L"-"));
      asum += drain->getConnectedArea();
      qsoll += drain->getDesignFlow();
      qist += drain->getBalancedFlow();
    }
    roofNode->AddValue(L"ASUM", FormattedNumber(L"%.0f", asum));
    roofNode->AddValue(L"QSOLLSUM", FormattedNumber(L"%.1f", qsoll));
    roofNode->AddValue(L"QISTSUM", balanced ? FormattedNumber(L"%.1f", qist) : CString(L"-"));
    roofNode->AddValue(L"FLBILANZ",
                       FormattedNumber(T(L"Summe der Abschnittsflächen entspricht %.0f%% der Gesamtdachfläche"),
                                       total > 0.0 ? asum / total * 100.0 : 0.0));
    CString verdict;
    if (balanced) {
      // An emergency system is measured against Qnot, a main system against the flow of the design
      // rain.
      const double q = emergency ? roof->getNotentwaesserungAbfluss() : roof->getRegenwasserabfluss();
      // Rounded to whole percent first, so that the sentence fits the number printed in it. With
      // 20 l/s required, 19.92 l/s is 99.6, rounds to 100 and counts as sufficient; 18.94 l/s is
      // 94.7, rounds to 95 and gets the sentence without a judgement; below 95 further systems are
      // called for.
      const double p = q > 0.0 ? std::round(qist / q * 100.0) : 0.0;
      const wchar_t* sentence =
          p >= 100.0 ? L"Die Dachabläufe führen das Regenereignis zu %.0f%% ab\nDas System ist hinreichend bemessen."
          : p < 95.0 ? L"Die Dachabläufe führen das Regenereignis zu %.0f%% ab\nEs sind weitere Entwässerungssysteme "
                       L"erforderlich."
                     : L"Die Dachabläufe führen das Regenereignis zu %.0f%% ab.";
      verdict = FormattedNumber(T(sentence), p);
    } else {
      // Without full balancing there are no final flows to compare, so the verdict rests on the
      // residual pressures of this roof's paths alone.
      verdict = T(excess ? L"Das System ist nicht ausreichend bemessen." : L"Das System ist ausreichend bemessen.");
      verdict += L"\n";
      verdict += SiphonicMethod() == 2
                     ? T(L"@Hinweis für BritishStandards 8490, Druckangabe in m (1m==100mbar)@Hinweis: Der "
                         L"Gesamt-Volumenstrom wird sichergestellt durch einen maximalen Restdruckverlust von 1 m "
                         L"bzw. einem prozentualem Restdruckfehler von max. 10%.")
                     : T(L"Hinweis: Der Gesamt-Volumenstrom wird sichergestellt durch einen maximalen "
                         L"Restdruckverlust von 100 mbar.");
    }
    roofNode->AddValue(L"VOLBILANZ", verdict);
    roofNode->AddValue(L"NOT", OverflowText(installation, roof));
  }
}

// ---- roof balance

void AddRwDachbilanz(CDataTree* node) {
  if (!node) return;
  CDataTree* block = node->AddChild(L"BLOCK");
  AddProgram(block);
  const vxNetContainer* net = GetNetContainer();
  if (!net) return;
  // A zero or negative reference flow gives 0 percent instead of a division by zero.
  const auto percent = [](double part, double whole) { return whole > 0.0 ? part / whole * 100.0 : 0.0; };
  // With a current installation only the roofs it drains are listed, otherwise all of them.
  for (CDachflaeche* roof : CollectAwDachflaechen(net->getCurrentAnlage())) {
    CDataTree* r = block->AddChild(L"DACH");
    r->AddValue(L"DACHNAME", T(L"Entwässerungsbilanz für") + L" \"" + roof->getName() + L"\"");
    CString area;
    area.Format(L"%s: A = %.1f %s, C = %g", T(L"Dachfläche").GetString(), roof->area + roof->facadeArea,
                Unit(L"m²").GetString(), roof->c);
    if (Standard() == kSp30) area += L", " + T(roof->steepRoof ? L"Neigung > 1,5%" : L"Neigung < 1,5%");
    r->AddValue(L"FLAECHE", area);
    // The first height reaches up to the overflow edge, the second is the rest up to the maximum:
    // 60 mm and 40 mm for a maximum of 100 mm. Gutters have no such line.
    if (roof->getTypeCode() != kGutterType) {
      CString heights;
      heights.Format(L"%s: h<sub>1</sub> = %g %s, h<sub>2</sub> = %g %s, h<sub>max</sub> = %g %s",
                     T(L"Schichthöhen").GetString(), roof->overflowHeight, Unit(L"mm").GetString(),
                     roof->maxHeight - roof->overflowHeight, Unit(L"mm").GetString(), roof->maxHeight,
                     Unit(L"mm").GetString());
      r->AddValue(L"HOEHE", heights);
    }
    CArray<vxNetAnlage*, vxNetAnlage*> mains, emergencies;
    // All installations of the network are searched here, even when one is current, because a
    // roof's balance holds only if every system draining it is counted.
    for (INT_PTR i = 0; i < net->getAnlagenArray().GetSize(); ++i) {
      vxNetAnlage* a = net->getAnlagenArray()[i];
      if (!AwAnlageDrainsRoof(a, roof)) continue;
      (a->isNotentwaesserung() ? emergencies : mains).Add(a);
    }
    const double qbem = roof->getRegenwasserabfluss();
    const double qnot = roof->getNotentwaesserungAbfluss();
    // A null installation stands for the overflows in the parapet. The key is compared as a
    // CString, by its text; comparing the two pointers would depend on where the literals are
    // stored.
    const auto row = [&](const vxNetAnlage* a, const wchar_t* key, double share) {
      CDataTree* line = r->AddChild(L"ANL");
      line->AddValue(L"ANLNAME", a ? InstallationName(a) + roof->getDrainListText(a) : T(L"Notüberlauf"));
      line->AddValue(key, FormattedNumber(L"%.0f %%", share));
      // The other share empty on the row, so that the layout does not show the roof's.
      line->AddValue(CString(key) == L"PROZENT" ? L"PROZENTNOT" : L"PROZENT", CString());
    };
    double y = 0.0, z = 0.0;
    for (const vxNetAnlage* a : mains) {
      const double capacity = roof->getEntwaesserungsleistung(a);
      row(a, L"PROZENT", percent(capacity, qbem));
      y += capacity;
    }
    for (const vxNetAnlage* a : emergencies) {
      const double capacity = roof->getNotentwaesserungsleistung(a);
      row(a, L"PROZENTNOT", percent(capacity, qnot));
      z += capacity;
    }
    // Overflows are taken to carry whatever the emergency systems leave of Qnot. With Qnot 40 and
    // systems carrying 30 l/s the extra row shows 25 % and the total becomes 100 %.
    const bool overflows = roof->overflowPresent && roof->overflowCount > 0;
    // Compared in whole l/s, so a mere rounding gap adds no row: 39.6 against 40 stays as it is
    // and prints 99 %.
    if (overflows && std::round(z) < std::round(qnot)) {
      row(nullptr, L"PROZENTNOT", percent(qnot - z, qnot));
      z = qnot;
    }
    CString main;
    // Without a main system PROZENT is not written on the roof's node at all; the sentence
    // replaces the figure, so that it does not read as 0 %. The emergency share below is handled
    // in the same way, but overflows alone are enough to show it.
    if (mains.GetSize() == 0) {
      main = T(L"Ein Hauptentwässerungssystem ist nicht vorgesehen.");
    } else {
      main = FormattedNumber(T(L"Der Bemessungsregen der Dachfläche wird zu %.0f %% abgeführt."), percent(y, qbem));
      r->AddValue(L"PROZENT", FormattedNumber(L"%.0f %%", percent(y, qbem)));
    }
    CString second;
    if (emergencies.GetSize() > 0 || overflows) {
      second = FormattedNumber(T(L"Der Jahrhundertregen der Dachfläche wird zu %.0f %% abgeführt."), percent(z, qnot));
      r->AddValue(L"PROZENTNOT", FormattedNumber(L"%.0f %%", percent(z, qnot)));
    } else {
      second = T(L"Ein Notentwässerungssystem ist nicht vorgesehen.");
    }
    r->AddValue(L"BILANZ", main + L"\n" + second);
  }
}

void BuildRwDachbilanzPrint(CDC* pDC, CPrintInfo* pInfo, const CStringArray&, int& pageCount) {
  Build(DewPrint::kRwDachbilanz, pDC, pInfo, pageCount, true, [](CDataTree& data, CPrintEngine& engine) {
    CDataTree* node = data.AddChild(L"BILANZ");
    // The engine gets the single child, not the root as in the processing data, so the layout's
    // fields are looked up from BILANZ downwards.
    engine.SetDataPtr(node);
    AddRwDachbilanz(node);
  });
}

void ExportDewBearbeitungText(const CString& kind, const CString& path, const CStringArray& items, int& pageCount) {
  Export(DewPrint::kBearbeitung, BuildDewBearbeitungPrint, kind, path, items, pageCount);
}
void ExportDewChecklisteText(const CString& kind, const CString& path, const CStringArray& items, int& pageCount) {
  Export(DewPrint::kCheckliste, BuildDewChecklistePrint, kind, path, items, pageCount);
}
void ExportRwDachbilanzText(const CString& kind, const CString& path, const CStringArray& items, int& pageCount) {
  Export(DewPrint::kRwDachbilanz, BuildRwDachbilanzPrint, kind, path, items, pageCount);
}

// ---- start-up condition

void AddDewAnlaufAnlage(vxNetAnlage* installation, CDataTree* node) {
  if (!installation || !node) return;
  CDataTree* block = AddBlock(node, installation);
  CDataTree* rows = block->AddChild(L"LISTE");
  // Only a failed record clears the flag, so an installation without listed records also ends with
  // the positive status text.
  bool allOk = true;
  if (const auto* siphonic = dynamic_cast<const C3806Anlage*>(installation)) {
    for (const CAnlaufbedingung& record : siphonic->getAnlaufbedingungen()) {
      // Records of another kind or without a section are neither printed nor counted in the
      // status.
      if (record.kind != 0 || !record.section) continue;
      CDataTree* row = rows->AddChild(L"TS");
      const double di = std::round(record.section->getInnerDiameter());
      row->AddValue(L"TSNR", FormattedNumber(L"%.0f", static_cast<double>(record.section->getNumber())));
      row->AddValue(L"DN", FormattedNumber(L"%.0f", di));
      row->AddValue(L"DNMAX", FormattedNumber(L"%.0f", record.maxDiameter));
      row->AddValue(L"QR", FormattedNumber(L"%.1f", record.section->getTsDaten().qr));
      row->AddValue(L"QAMIN", FormattedNumber(L"%.1f", record.startFlowReduced));
      row->AddValue(L"DPANL", FormattedNumber(L"%.1f", record.staticPressure));
      row->AddValue(L"DPVERF", FormattedNumber(L"%.1f", record.availablePressure));
      row->AddValue(L"QA", FormattedNumber(L"%.1f", record.startFlow));
      row->AddValue(L"BOGENTYP", T(record.inlet == 2   ? L"Langbogen"
                                   : record.inlet == 1 ? L"Bogen"
                                   : record.inlet == 0 ? L"Winkel"
                                                       : L"?"));
      // Both diameters are compared in whole millimetres, as printed. A limit of 99.6 against a
      // pipe of 100 therefore passes and the row reads 100 and 100.
      const bool ok = std::round(record.maxDiameter) >= di;
      allOk = allOk && ok;
      row->AddValue(L"ERF", T(ok ? L"OK" : L"FEHLER"));
    }
  }
  rows->AddValue(L"STATUS", T(allOk ? L"Alle Teilstrecken erfüllen die Anlaufbedingung!"
                                    : L"Nicht alle Teilstrecken erfüllen die Anlaufbedingung!"));
}

namespace {

bool HasStartupRecords(const vxNetAnlage* a) {
  // The records exist only on C3806Anlage. The cast gives null for any other installation and for
  // a null pointer, so both end in false.
  const auto* siphonic = dynamic_cast<const C3806Anlage*>(a);
  return siphonic && siphonic->isDruckentwaesserung() && !siphonic->getAnlaufbedingungen().empty();
}

}  // namespace

void BuildDewAnlaufPrint(CDC* pDC, CPrintInfo* pInfo, const CStringArray&, int& pageCount) {
  Build(DewPrint::kAnlauf, pDC, pInfo, pageCount, true, [](CDataTree& data, CPrintEngine& engine) {
    const vxNetContainer* net = GetNetContainer();
    // The current installation is printed without records too; the others only with some.
    const bool current = net && net->getCurrentAnlage();
    for (vxNetAnlage* installation : SelectAwPrintInstallations(current ? IsSiphonic : HasStartupRecords)) {
      CDataTree* child = data.AddChild(L"ANLAGE");
      engine.SetDataPtr(child);
      AddDewAnlaufAnlage(installation, child);
    }
  });
}

void ExportDewAnlaufText(const CString& kind, const CString& path, const CStringArray& items, int& pageCount) {
  Export(DewPrint::kAnlauf, BuildDewAnlaufPrint, kind, path, items, pageCount);
}

bool IsAnlaufPrintAvailable() {
  const vxNetContainer* net = GetNetContainer();
  // This test must stay in front of the uses of net below: it returns true only when the container
  // exists, and net is not checked again.
  if (!IsSiphonicPrintAvailable()) return false;
  // A current installation is enough even without records, because the build prints it in that
  // case too. Without one, some installation must have records, or the printout would be empty.
  if (net->getCurrentAnlage()) return true;
  for (INT_PTR i = 0; i < net->getAnlagenArray().GetSize(); ++i)
    if (HasStartupRecords(net->getAnlagenArray()[i])) return true;
  return false;
}

// ---- availability and registration

bool IsSiphonicPrintAvailable() {
  const vxNetContainer* net = GetNetContainer();
  if (!net || net->getAnlagenArray().GetSize() == 0 || NetState() < 2) return false;
  // A current installation decides alone. If it is not siphonic the answer is false, even when
  // others in the network are.
  if (const vxNetAnlage* current = net->getCurrentAnlage()) return current->isDruckentwaesserung();
  for (INT_PTR i = 0; i < net->getAnlagenArray().GetSize(); ++i)
    if (IsSiphonic(net->getAnlagenArray()[i])) return true;
  return false;
}

bool IsChecklistAvailable() { return IsSiphonicPrintAvailable(); }

bool IsDachbilanzPrintAvailable() {
  const vxNetContainer* net = GetNetContainer();
  // Asks for roofs, not for a siphonic installation, so the balance is also offered for networks
  // that have none. The selection of roofs is the same as in AddRwDachbilanz, so an available
  // printout has at least one roof to show.
  return net && NetState() >= 2 && !CollectAwDachflaechen(net->getCurrentAnlage()).IsEmpty();
}

bool DewPrintLayoutsUsable() {
  bool usable = true;
  for (int i = 0; i < static_cast<int>(DewPrint::kCount); ++i) {
    // A printout that is not available at the moment is skipped and cannot make the result false.
    if (!kOperations[i].test()) continue;
    // The call stands in front of "&& usable" so that every layout is tried even after a failure.
    // Each call sets the engine's layout, the text one last; Build chooses its own again before
    // filling.
    for (const bool textRun : {false, true})
      usable = UseModulePrintLayout(GetDewPrintEngine(static_cast<DewPrint>(i)),
                                    GetDewPrintLayoutName(static_cast<DewPrint>(i), textRun)) &&
               usable;
  }
  return usable;
}

void RegisterDewPrintThemes() {
  // One entry of key, "|", caption and ";". The export functions compare the key, while
  // ExportAllReportsToText selects this output by the same translated caption, so the caption must
  // be changed in both places.
  const CString outputs = L"TXT|" + T(L"Textdatei-Export") + L";";
  CPrintThemeRegistry& registry = GetPrintThemeRegistry();
  // Each main theme is added before the printouts that carry its key, and the groups and their
  // printouts are handed to the registry in this order, which differs from that of DewPrint.
  AddMainTheme(registry, L"DEW");
  registry.AddSubTheme(Record<DewPrint::kBearbeitung>(outputs));
  registry.AddSubTheme(Record<DewPrint::kUngFw>(outputs));
  registry.AddSubTheme(Record<DewPrint::kTs>(outputs));
  registry.AddSubTheme(Record<DewPrint::kDachBilanz>(outputs));
  registry.AddSubTheme(Record<DewPrint::kFw>(outputs));
  registry.AddSubTheme(Record<DewPrint::kAnlauf>(outputs));
  AddMainTheme(registry, L"RW_DACH");
  registry.AddSubTheme(Record<DewPrint::kRwDachbilanz>(outputs));
  AddMainTheme(registry, L"Protokolle");
  registry.AddSubTheme(Record<DewPrint::kCheckliste>(outputs));
}
