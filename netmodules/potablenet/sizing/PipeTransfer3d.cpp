// The hand-over of the sized network to the CAD host's 3D pipes: the tree of every component with its
// connections (3D generation) or the list of pipes with their DN and insulation (DN transfer).
#include <corebase/DataTree.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/ChoiceMenus.h>
#include <netframework/ModuleFunctions.h>
#include <netframework/TextHelpers.h>
#include <netframework/model/vxNetBauteilPool.h>

#include <set>
#include <netframework/FormattedText.h>

#include "ModuleText.h"
#include "netmodel/TwRohr.h"
#include "netmodel/vxNetBauteil.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "potablenet/C1988Config.h"
#include "potablenet/PotableModule.h"
#include "dialogs/sizing/CalculationDlg.h"

namespace {

constexpr double kTwzThin = 1e-10;

int TwzSectionDn(const vxNetBauteil* component) {
  const vxNetTeilstrecke* section = component ? component->getTeilstrecke() : nullptr;
  return section ? section->getDimension().DN : 0;
}

// The insulation leaves of a pipe: thickness and conductivity (0 for a pipe without insulation) and,
// with `name`, the insulation text ("-" when it has none; left out when `dashWhenEmpty` is false).
void TwzAddInsulation(CNode& node, TwRohr& pipe, bool dashWhenEmpty) {
  const double thickness = pipe.getDaemmdicke(true);
  const bool insulated = thickness > kTwzThin;
  node.AddLeaf(L"ISO_THICKNESS_M", insulated ? thickness : 0.0);
  node.AddLeaf(L"ISO_LAMBDA_W/MK", insulated ? pipe.getWaermeleitfaehigkeit(true) : 0.0);
  CString name;
  pipe.getDaemmungText(name, false, false);
  if (!name.IsEmpty())
    node.AddLeaf(L"ISO_NAME", name);
  else if (dashWhenEmpty)
    node.AddLeaf(L"ISO_NAME", L"-");
}

CString TwzTextOf(const CNode& tree) {
  CString text;
  tree.WriteToString(text, true, true, true, 0, L':');
  return text;
}

}  // namespace

CString BuildNet3dTree() {
  CNode net(L"NET");
  if (vxNetBauteilPool* pool = ModuleComponentPool()) {
    const vxNetBauteilArray& components = pool->getBauteile();
    for (INT_PTR i = 0; i < components.GetSize(); ++i) {
      vxNetBauteil* component = components[i];
      CNode* bt = net.AddChild(L"BT");
      bt->AddLeaf(L"ID", component->getId());
      for (int k = 0; k < component->getAnschlussCount(); ++k) {
        vxNetAnschluss* connection = nullptr;
        if (!component->getAnschluss(k, connection) || !connection) continue;
        CNode* ans = bt->AddChild(L"ANS");
        AddPositionLeaf(*ans, connection->position.x, connection->position.y, connection->position.z);
        vxNetBauteil* other = connection->connected;
        if (!other || !other->getTeilstrecke()) continue;
        ans->AddLeaf(L"CON_ID", other->getId());
        double dn = connection->nominalSize;
        if (dn <= 0.0) dn = TwzSectionDn(other);
        if (dn <= 0.0) dn = TwzSectionDn(component);
        if (dn <= 0.0) dn = component->getDimension().DN;
        ans->AddLeaf(L"DN", dn);
        if (auto* pipe = dynamic_cast<TwRohr*>(other); pipe && pipe->getDaemmdicke(true) > kTwzThin)
          TwzAddInsulation(*ans, *pipe, false);
      }
    }
  }
  return TwzTextOf(net);
}

void BuildPipeDnLists(const CStringArray& selection, CStringArray& ids, vxIntArray& dns, CStringArray& insulation) {
  vxNetBauteilPool* pool = ModuleComponentPool();
  if (!pool) return;
  std::set<CString> chosen;
  for (INT_PTR i = 0; i < selection.GetSize(); ++i) chosen.insert(selection[i]);
  const vxNetBauteilArray& components = pool->getBauteile();
  for (INT_PTR i = 0; i < components.GetSize(); ++i) {
    vxNetBauteil* component = components[i];
    if (!component->isRohr()) continue;
    if (!chosen.empty() && !chosen.count(component->getId())) continue;
    const int dn = TwzSectionDn(component);
    if (dn <= 0) continue;
    ids.Add(component->getId());
    dns.Add(dn);
    CNode ins(L"INS");
    CNode* bt = ins.AddChild(L"BT");
    bt->AddLeaf(L"ID", component->getId());
    if (auto* pipe = dynamic_cast<TwRohr*>(component)) {
      TwzAddInsulation(*bt, *pipe, true);
    } else {
      bt->AddLeaf(L"ISO_THICKNESS_M", 0.0);
      bt->AddLeaf(L"ISO_LAMBDA_W/MK", 0.0);
      bt->AddLeaf(L"ISO_NAME", L"-");
    }
    insulation.Add(TwzTextOf(ins));
  }
}

bool AskNetworkPart(CWnd* parent, int& part) {
  int answer = -1;
  AskNetScope(parent, CPoint(-1, -1), answer);
  if (answer < 0) return false;
  part = answer;
  return true;
}

bool vxTWZCalculationDlg::TransferPipesTo3d() {
  C1988Config* settings = GetModuleSettings();
  CADWrapper* cad = CadInterface::Get();
  if (!settings || settings->networkState < 3 || !ModuleComponentPool()) {
    ShowModuleMessageBox(::Translate(L"Das Rodevuze ist nicht vollständig berechnet!"), MB_OK | MB_ICONINFORMATION);
    return false;
  }
  // After the transfer the network must be captured again, whatever is answered below.
  settings->networkState = 0;
  const int host = cad ? cad->getHostType() : -1;
  if (host != 0 && host != 2) {
    ShowModuleMessageBox(L"This function is not supported with the current CAD-Component!", MB_OK | MB_ICONINFORMATION);
    return false;
  }
  CStringArray first, third, fourth;
  vxIntArray sizes;
  if (host == 2) {
    int part = -1;
    if (!AskNetworkPart(this, part)) return false;
    if (!ConfirmHostPipes(IDC_3D)) return false;
    EndDialog(IDOK);
    CStringList layers;
    GetNetLayers(layers);
    CStringArray selection;
    if (part == 0) {
      while (cad->selectObjectsOnLayers(CString(), selection, layers, ::Translate(L"Bauteile wählen")) &&
             selection.GetSize() == 0) {
        if (ShowModuleMessageBox(
                ::Translate(
                    L"Es wurden keine Bauteile ausgewählt. Wollen Sie Bauteile auswählen und redimensionieren?"),
                MB_YESNO | MB_ICONQUESTION) != IDYES)
          break;
      }
    }
    BuildPipeDnLists(selection, first, sizes, fourth);
  } else {
    if (!ConfirmHostPipes(IDC_3D)) return false;
    const CString tree = BuildNet3dTree();
    EndDialog(IDOK);
    first.Add(tree);
  }
  BeginWaitCursor();
  cad->updatePipes3d(first, sizes, third, fourth);
  EndWaitCursor();
  return true;
}
