// The hygiene status dialog.
#include "dialogs/HygieneStatusDlg.h"

#include <corebase/StringFormat.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/DrawingInteractionGuard.h>
#include <netframework/ModuleFunctions.h>
#include <netframework/NetModule.h>
#include <netframework/model/DisplayColor.h>
#include <netframework/model/vxNetBauteilPool.h>

#include <algorithm>

#include "ModuleText.h"
#include "demand/FlushingFlow.h"
#include "netmodel/TwBauteile.h"
#include "netmodel/TwVerbraucher.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetBauteil.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetFliessweg.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "potablenet/C1988Config.h"
#include "potablenet/NetLookups.h"
#include "potablenet/PotableModule.h"
#include "potablenet/TwColorDataDlg.h"
#include "dialogs/sizing/HygieneSpuelmengenDlg.h"

namespace {

// Marks the sections on flow paths that end in a flushing device, colours the net by the flushing
// flow of chosen consumers, and finds the sections between two picked components for the flushing
// volume dialog. Each button first transfers the check boxes and needs a captured network before
// it goes to the drawing. Results for the status display are written into the shared network
// model, which the colour dialog is then opened on. The three flushing buttons share openDevices
// and differ only in the mode. For the volume, each pick is resolved into a cold and a hot
// counterpart, and the sections are collected along the paths of the pick that is a consumer.
const wchar_t* const kHyNotCaptured = L"Das Netz ist noch nicht richtig erfasst!";

CADWrapper* HyCad() { return CadInterface::Get(); }
void HyInfo(const CString& text) { ShowModuleMessageBox(text, MB_OK | MB_ICONINFORMATION); }
bool HyCaptured() {
  const C1988Config* settings = GetModuleSettings();
  // A container alone is not enough: it can exist while networkState is still 0, and the net then
  // counts as not captured.
  return GetNetContainer() && settings && settings->networkState > 0;
}
bool HyIsFlushingDevice(const vxNetBauteil* component) {
  // A null pointer or a component that is not a consumer fails the cast and gives false, so
  // callers need not check first.
  const auto* consumer = dynamic_cast<const TwVerbraucher*>(component);
  return consumer && consumer->spuelart != 0;
}

// A picked component's counterparts on the cold and the hot side.
struct HyEnds {
  // Either side may stay null, for example when a consumer has no path of that medium; HyCollect
  // then skips the side.
  vxNetBauteil* cold = nullptr;
  vxNetBauteil* hot = nullptr;
};

// The connection box ending the second-last section of the consumer's path, else the consumer.
vxNetBauteil* HyConsumerEnd(vxNetBauteil* consumer, bool cold) {
  vxNetFliessweg* path = FindFliesswegEndingAt(cold, true, consumer);
  if (!path || !path->containsBauteil(consumer)) return nullptr;
  const INT_PTR n = path->getTeilstreckenCount();
  // With the sections S1, S2, S3 the last component of S2 is examined; if it is a BT_DOSE, it
  // stands for the consumer. A path of one section has no section before the last, so the consumer
  // itself is returned.
  if (n >= 2) {
    vxNetTeilstrecke* section = path->getTeilstreckeAt(n - 2);
    const INT_PTR count = section ? section->getBauteilCount() : 0;
    vxNetBauteil* last = count > 0 ? section->getBauteilAt(count - 1) : nullptr;
    if (last && last->getTypeCode() == BT_DOSE) return last;
  }
  return consumer;
}

vxNetBauteil* HyPoolComponent(const CString& handle) {
  vxNetBauteilPool* pool = ModuleComponentPool();
  // PickNetElement returns an empty handle on cancel, which becomes null here, so its result can
  // be passed in directly.
  return pool && !handle.IsEmpty() ? pool->findBauteil(handle) : nullptr;
}

HyEnds HyResolve(CWnd* window, vxNetBauteil* component) {
  HyEnds ends;
  if (!component) return ends;
  const int type = component->getTypeCode();
  if (type == BT_VERBRAUCHER) {
    ends.cold = HyConsumerEnd(component, true);
    ends.hot = HyConsumerEnd(component, false);
  } else if (type == BT_ROHR) {
    vxNetAnlage* asked = nullptr;
    vxNetFliessweg* path = nullptr;
    vxNetTeilstrecke* section = component->getTeilstrecke();
    // The path only proves that the pipe lies on one; it is not used further. The medium is taken
    // from the pipe's section.
    if (!FindFliesswegByBauteilId(component->getId(), nullptr, asked, path) || !section) return ends;
    if (section->isMedium(MEDIUM_KALT)) {
      ends.cold = component;
      // A pipe stands for one medium only, so the user is asked for the counterpart on the other
      // side. Cancelling leaves that side null, and the work goes on with the picked side alone.
      ends.hot = HyPoolComponent(PickNetElement(window, 2));
    } else {
      ends.hot = component;
      ends.cold = HyPoolComponent(PickNetElement(window, 1));
    }
  } else if (type == BT_ABSPERRVENTIL) {
    for (int m = 0; m < 2; ++m) {
      vxNetFliessweg* path = FindFliesswegWithBauteil(m == 0, true, component);
      // The same valve is entered for both sides when it lies on a cold and on a hot path.
      // Component types not handled here leave both sides null, which ends in the message that no
      // volume could be determined.
      if (path && path->getTeilstreckenCount() > 0) (m == 0 ? ends.cold : ends.hot) = component;
    }
  }
  return ends;
}

// The sections from the consumer's flow paths, cold then hot; false when neither side holds a
// counterpart of the other component.
bool HyCollect(vxNetBauteil* consumer, const HyEnds& other, std::vector<vxNetTeilstrecke*>& sections) {
  bool found = false;
  for (int m = 0; m < 2; ++m) {
    vxNetBauteil* start = m == 0 ? other.cold : other.hot;
    vxNetFliessweg* path = FindFliesswegEndingAt(m == 0, true, consumer);
    if (!start || !path || !path->containsBauteil(start)) continue;
    // Set as soon as the counterpart lies on the consumer's path, even if no section is collected,
    // so the caller must also test the vector for being empty.
    found = true;
    for (vxNetTeilstrecke* s : CollectSectionsToConsumer(consumer, m == 0, start)) sections.push_back(s);
  }
  return found;
}

}  // namespace

int DetermineHygieneStatus() {
  vxNetContainer* net = GetNetContainer();
  if (!net) return 0;
  vxNetTeilstreckeArray& all = net->getTeilstrecken();
  // All values are reset first; otherwise sections marked by an earlier run would keep their mark
  // after their consumer stopped being a flushing device.
  for (INT_PTR i = 0; i < all.GetSize(); ++i)
    if (all[i]) all[i]->setHygieneValue(0.0);
  int marked = 0;
  vxNetFliesswegArray& paths = net->getFliesswege();
  for (INT_PTR p = 0; p < paths.GetSize(); ++p) {
    vxNetFliessweg* path = paths[p];
    if (!path || !HyIsFlushingDevice(path->getEndBauteil())) continue;
    for (INT_PTR s = 0; s < path->getTeilstreckenCount(); ++s) {
      vxNetTeilstrecke* section = path->getTeilstreckeAt(s);
      // A section shared by several paths is marked and counted once. Two flushing paths A-B-C and
      // A-B-D give 4, not 6.
      if (!section || section->getHygieneValue() > 0.0) continue;
      section->setHygieneValue(1.0);
      ++marked;
    }
  }
  return marked;
}

CString PickNetElement(CWnd* window, int promptKind, const CString& prompt) {
  CADWrapper* cad = HyCad();
  C1988Config* settings = GetModuleSettings();
  if (!cad || !settings) return CString();
  static const wchar_t* const kPrompts[3] = {L"Bauteil/Teilstrecke wählen", L"kalte Teilstrecke wählen",
                                             L"warme Teilstrecke wählen"};
  // A prompt passed in takes precedence over promptKind, and a kind outside 0 to 2 uses the
  // general prompt.
  const CString text =
      !prompt.IsEmpty() ? prompt : Translate(kPrompts[promptKind >= 0 && promptKind < 3 ? promptKind : 0]);
  CStringList layers;
  settings->getNetLayers(layers);
  // Covers the whole pick loop, including the messages about a wrong layer, and ends on every
  // return.
  CDrawingInteractionGuard guard(window);
  CString handle;
  // Asks again until an object on one of the net's layers is picked; cancelling the pick is the
  // only way out without a handle.
  while (cad->pickObject(text, handle) && !handle.IsEmpty()) {
    const CString layer = cad->getObjectLayer(handle);
    for (POSITION pos = layers.GetHeadPosition(); pos;)
      if (layers.GetNext(pos).CompareNoCase(layer) == 0) return handle;
    HyInfo(Translate(IsRevitHost() ? L"Bauteil gehört zu keinem passenden System!"
                                   : L"Element liegt auf keinem zulässigen Layer!") +
           L"\n" + layer);
    // The rejected handle must not be left over for the next pick.
    handle.Empty();
  }
  return CString();
}

std::vector<vxNetTeilstrecke*> CollectSectionsToConsumer(const vxNetBauteil* consumer, bool cold,
                                                         const vxNetBauteil* start) {
  std::vector<vxNetTeilstrecke*> sections;
  vxNetFliessweg* path = FindFliesswegEndingAt(cold, true, consumer);
  if (!path) return sections;
  // Without a start component the whole path counts from its first section.
  bool walking = start == nullptr;
  vxNetTeilstrecke* startSection = nullptr;
  for (INT_PTR s = 0; s < path->getTeilstreckenCount(); ++s) {
    vxNetTeilstrecke* section = path->getTeilstreckeAt(s);
    for (INT_PTR k = 0; section && k < section->getBauteilCount(); ++k) {
      vxNetBauteil* component = section->getBauteilAt(k);
      // The start component itself does not add its section. If S1 holds a pipe and then the start
      // valve, and S2 and S3 hold one pipe each, the result is S2 and S3; a further pipe behind
      // the valve in S1 would add S1 as well.
      if (component == start) {
        walking = true;
        startSection = section;
        continue;
      }
      // Only pipes bring in their section, so a section made up of other components alone is left
      // out.
      if (!walking || !component || !component->isRohr()) continue;
      // A section with several pipes is entered once, in path order.
      if (std::find(sections.begin(), sections.end(), section) == sections.end()) sections.push_back(section);
    }
  }
  // Reached when no pipe follows the start component or when it is not on this path. Its section
  // on the path is preferred, and the one the component itself reports is the substitute.
  if (sections.empty() && start) {
    vxNetTeilstrecke* own = startSection ? startSection : start->getTeilstrecke();
    if (own) sections.push_back(own);
  }
  return sections;
}

// ---- CHygieneStatusDlg

BEGIN_MESSAGE_MAP(CHygieneStatusDlg, CDialogExt)
ON_BN_CLICKED(CHygieneStatusDlg::IDC_STATUS, &CHygieneStatusDlg::OnStatus)
ON_BN_CLICKED(CHygieneStatusDlg::IDC_VELOCITY, &CHygieneStatusDlg::OnVelocity)
ON_BN_CLICKED(CHygieneStatusDlg::IDC_FLOW_FORM, &CHygieneStatusDlg::OnFlowForm)
ON_BN_CLICKED(CHygieneStatusDlg::IDC_REYNOLDS, &CHygieneStatusDlg::OnReynolds)
ON_BN_CLICKED(CHygieneStatusDlg::IDC_VOLUME, &CHygieneStatusDlg::OnVolume)
END_MESSAGE_MAP()

CHygieneStatusDlg::CHygieneStatusDlg(CWnd* parent) : CDialogExt(IDD, parent) {
  using D = CHygieneStatusDlg;
  // Right-hand edges are derived from this width: at 240 the closing button spans 183 to 233.
  constexpr int w = 240;
  CDialogTemplate t(IDD, L"Hygiene Status", w, 200);
  t.GroupBox(IDC_STATIC, L"Spülzustand der Etagenleitungen zeigen", CRect(7, 7, w - 7, 35))
      .PushButton(D::IDC_STATUS, L"Status anzeigen", CRect(14, 17, 110, 31))
      .GroupBox(IDC_STATIC, L"Ausgewählte Spüleinrichtungen betätigen", CRect(7, 40, w - 7, 100))
      .AutoCheckBox(D::IDC_ANY_CONSUMER, L"Auswahl von Einrichtungsgegenständen", CRect(14, 50, w - 14, 60), WS_TABSTOP)
      .PushButton(D::IDC_VELOCITY, L"Spülgeschwindigkeit", CRect(14, 66, 86, 80))
      .PushButton(D::IDC_FLOW_FORM, L"Strömungsform", CRect(90, 66, 156, 80))
      .PushButton(D::IDC_REYNOLDS, L"Reynoldszahl", CRect(160, 66, 226, 80))
      .GroupBox(D::IDC_VOLUME_GROUP, L"Spülmengenermittlung", CRect(7, 105, w - 7, 150))
      .LText(D::IDC_VOLUME_TEXT, L"Spülmenge zwischen zwei Bauteilen", CRect(14, 117, 150, 127))
      .PushButton(D::IDC_VOLUME, L"Bauteile wählen...", CRect(154, 114, 220, 128))
      .AutoCheckBox(D::IDC_RESET_COLOURS, L"Farben zurücksetzen", CRect(7, 158, 150, 168), WS_TABSTOP)
      .DefPushButton(IDOK, L"Beenden", CRect(w - 57, 178, w - 7, 192));
  SetTemplate(t);
}

BOOL& CHygieneStatusDlg::anyConsumer() {
  // Static, so the choice is shared by all instances and survives closing the dialog, but only
  // until the program ends.
  static BOOL value = FALSE;
  return value;
}

BOOL CHygieneStatusDlg::OnInitDialog() {
  DialogEx::OnInitDialog(this, kHelpTopic, GetModuleTranslationModule());
  // Must be set before the base class call, which transfers the members to the controls through
  // DoDataExchange.
  m_reset = GetDisplayColor().resetColors ? TRUE : FALSE;
  CDialogExt::OnInitDialog();
  // The volume function is not available under Revit; OnVolume refuses there as well.
  if (IsRevitHost())
    for (UINT id : {IDC_VOLUME_GROUP, IDC_VOLUME_TEXT, IDC_VOLUME})
      if (CWnd* control = GetDlgItem(id)) control->ShowWindow(SW_HIDE);
  return TRUE;
}

void CHygieneStatusDlg::DoDataExchange(CDataExchange* pDX) {
  CDialogExt::DoDataExchange(pDX);
  DDX_Check(pDX, IDC_ANY_CONSUMER, anyConsumer());
  DDX_Check(pDX, IDC_RESET_COLOURS, m_reset);
  // Written back on each save, which includes the UpdateData(TRUE) in the button handlers. The
  // setting therefore takes effect with the first button pressed, and closing the dialog by cancel
  // does not undo it.
  if (pDX->m_bSaveAndValidate) GetDisplayColor().resetColors = m_reset ? 1 : 0;
}

void CHygieneStatusDlg::OnStatus() {
  if (!UpdateData(TRUE)) return;
  if (!HyCaptured()) {
    HyInfo(Translate(kHyNotCaptured));
    return;
  }
  CDrawingInteractionGuard guard(this);
  // The count of marked sections is not evaluated, so the colour dialog opens even when no path
  // ends in a flushing device.
  DetermineHygieneStatus();
  ShowColorDataDialog(this, L"CLR_HYGIENE_STATUS", m_reset ? 1 : 0);
}

void CHygieneStatusDlg::openDevices(int mode) {
  // Cleared before the checks, so that an early return does not leave the consumers of the
  // previous run behind.
  m_chosen.clear();
  if (!UpdateData(TRUE)) return;
  if (!HyCaptured()) {
    HyInfo(Translate(kHyNotCaptured));
    return;
  }
  CADWrapper* cad = HyCad();
  C1988Config* settings = GetModuleSettings();
  if (!cad || !settings) return;
  // Begin and end are paired by hand here, so no return may be added before endDrawingInteraction
  // at the bottom.
  cad->beginDrawingInteraction(this, 1);
  CStringList layers;
  settings->getNetLayers(layers);
  const CString prompt = Translate(L"Bauteile mit Fenster wählen:");
  cad->printMessage(prompt);
  CStringArray handles;
  cad->selectObjectsOnLayers(CString(), handles, layers, prompt);
  for (INT_PTR i = 0; i < handles.GetSize(); ++i) {
    vxNetBauteil* component = HyPoolComponent(handles[i]);
    // Objects without a component in the pool and components other than consumers are dropped
    // silently; a message appears only if nothing is left.
    if (!component || component->getTypeCode() != BT_VERBRAUCHER) continue;
    // With the check box off, only consumers whose spuelart is not 0 are accepted.
    if (anyConsumer() || HyIsFlushingDevice(component)) m_chosen.push_back(component);
  }
  if (m_chosen.empty()) {
    HyInfo(Translate(L"Keine geeigneten Bauteile gewählt!"));
  } else {
    // The flow must be calculated before the colour dialog opens, with the same mode that selects
    // the colour key.
    CalculateSpuelstroemung(mode, m_chosen);
    const wchar_t* key = mode == 1   ? L"CLR_HYGIENE_SPUELUNG"
                         : mode == 2 ? L"CLR_HYGIENE_SPUELUNG2"
                                     : L"CLR_HYGIENE_SPUELUNG3";
    ShowColorDataDialog(this, key, m_reset ? 1 : 0);
  }
  cad->endDrawingInteraction(this, 1);
}

void CHygieneStatusDlg::OnVelocity() { openDevices(1); }
void CHygieneStatusDlg::OnFlowForm() { openDevices(2); }
// Mode 0 has no branch of its own in openDevices: it reaches the third colour key as the remaining
// case.
void CHygieneStatusDlg::OnReynolds() { openDevices(0); }

void CHygieneStatusDlg::OnVolume() {
  if (!UpdateData(TRUE)) return;
  if (IsRevitHost()) {
    HyInfo(Translate(L"Diese Funktion wird nicht unterstützt."));
    return;
  }
  if (!HyCaptured()) {
    ShowModuleMessageBox(
        Translate(L"Das Netz ist noch nicht erfasst. Zur Ermittlung der Spülmenge muss das Netz erfasst sein."), MB_OK);
    return;
  }
  CADWrapper* cad = HyCad();
  if (!cad) return;
  CDrawingInteractionGuard guard(this);
  vxNetBauteil* first = HyPoolComponent(PickNetElement(this, 0, Translate(L"Aqualoop+ Bauteil/Verbraucher wählen")));
  if (!first) return;
  // From here on, each way out has to remove the highlighting again.
  cad->highlightObject(first->getId(), 1);
  vxNetBauteil* second = HyPoolComponent(PickNetElement(this, 0, Translate(L"Zweites Bauteile wählen")));
  if (!second) {
    cad->unhighlightObject(first->getId());
    UpdateData(FALSE);
    return;
  }
  cad->highlightObject(second->getId(), 1);
  // Both picks are resolved before it is known which one is the consumer. For a pipe this may ask
  // for a further pick, while both components are still highlighted.
  const HyEnds firstEnds = HyResolve(this, first);
  const HyEnds secondEnds = HyResolve(this, second);
  vxNetBauteil* consumer = nullptr;
  HyEnds other;
  std::vector<vxNetTeilstrecke*> sections;
  // The first pick has priority as the consumer. The second is tried if the first is not a
  // consumer or if the counterpart does not lie on its paths. With a consumer and then a valve,
  // the consumer's paths are searched for the valve.
  if (first->getTypeCode() == BT_VERBRAUCHER && HyCollect(first, secondEnds, sections)) {
    consumer = first;
    other = secondEnds;
  } else if (second->getTypeCode() == BT_VERBRAUCHER) {
    sections.clear();
    if (HyCollect(second, firstEnds, sections)) {
      consumer = second;
      other = firstEnds;
    }
  }
  // HyCollect can succeed without delivering a section, so both conditions are needed.
  if (consumer && !sections.empty()) {
    vxNetBauteil* partner = consumer == first ? second : first;
    CWnd* owner = GetParent() ? GetParent() : cad->getMainWindow();
    HygieneSpuelmengenDlg volume(owner);
    volume.sections = sections;
    volume.referenceConsumer = consumer;
    // Set only when both picks are consumers; a pipe or valve is passed on through the cold and
    // hot ends alone.
    volume.secondReference = partner->getTypeCode() == BT_VERBRAUCHER ? partner : nullptr;
    volume.coldEnd = other.cold;
    volume.hotEnd = other.hot;
    volume.DoModal();
  } else {
    // If only the second pick is a consumer, the message names it first; otherwise the order of
    // picking is kept.
    const bool secondFirst = first->getTypeCode() != BT_VERBRAUCHER && second->getTypeCode() == BT_VERBRAUCHER;
    vxNetBauteil* one = secondFirst ? second : first;
    vxNetBauteil* two = secondFirst ? first : second;
    HyInfo(FormatText(Translate(L"Die Spülmenge zwischen den Bauteilen\n\"1!%s\"\nund\n\"2!%s\"\nkonnte nicht "
                                L"ermittelt werden.\nBitte wählen Sie Bauteile, die im gleichen Fließweg liegen."),
                      one->getDisplayName(), two->getDisplayName()));
  }
  // DoModal returns only once the volume dialog is closed, so both components stay highlighted
  // while it is open.
  cad->unhighlightObject(first->getId());
  cad->unhighlightObject(second->getId());
  UpdateData(FALSE);
}

INT_PTR RunHygieneStatusDialog(CWnd* parent) {
  // Declared before the dialog, so it is already in force during construction and is destroyed
  // after the dialog.
  CModuleResourceScope scope;
  CHygieneStatusDlg dialog(parent);
  return dialog.DoModal();
}
