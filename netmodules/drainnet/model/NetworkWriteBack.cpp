// The results of a calculated drainage network written into the drawing: every component's label
// attribute data, installation by installation, and, without the calculation dialog, the section
// records and the attribute data in one project transaction that puts every element back when
// one refuses its data.
#include <corebase/Translation.h>
#include <corebase/WaitMessage.h>
#include <corebase/vxAttribute.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/CurrentReports.h>
#include <netframework/ElementSnapshot.h>
#include <netframework/LabelInfo.h>
#include <netframework/NetApplication.h>
#include <netframework/NetModule.h>
#include <netframework/ProjectTransaction.h>
#include <netframework/TextHelpers.h>
#include <netframework/vxReportUtil.h>

#include "drainnet/AwLabels.h"
#include "drainnet/DrainModule.h"
#include "drainnet/DrainageDriver.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetTeilstrecke.h"

namespace {

// The first element that refused its attribute data in the current write; empty while none did.
CString& AwRefusedElement() {
  // The function-local static lets writeOneAttributeData and WriteAwResultsToDrawing share one id
  // without passing it through the calls between them. It outlives a write, so whoever reads it as
  // a result has to empty it first.
  static CString id;
  return id;
}

// The writer in place: the innermost scope's, else the module's.
AwLabelWriter*& AwWriter() {
  // Returned as a reference to the pointer itself, so that AwLabelWriterScope can put another
  // writer in place; until then it points at the static one declared here.
  static AwLabelWriter own;
  static AwLabelWriter* writer = &own;
  return writer;
}

// The label table of a component: a pipe in a section takes the section's.
const LabelInfoArmatur* AwLabelTableOf(const vxNetBauteil& component) {
  // A pipe that has no section yet falls through to its own type and subtype, so the sections must
  // have been handed to the components before the table is looked up.
  LabelClassKey key;
  if (component.isRohr() && component.getTeilstrecke()) {
    // The same class type that BuildSectionTable gives the section's table.
    key.classType = 1;
  } else {
    const vxBauteilTypeKey type = component.getTypeKey();
    key.classType = type.type;
    key.subType = type.subType;
  }
  return GetBauteilLabelInfoList().findByClassKey(key);
}

}  // namespace

// Returns the number of attributes written, 0 when the component has no table or no attribute it
// can fill, and -1 when the data could not be stored. Callers treat just the negative result as a
// refusal.
int WriteAwLabelAttributeData(vxNetBauteil& component, bool markShown, int first, int second) {
  const LabelInfoArmatur* table = AwLabelTableOf(component);
  if (!table) return 0;
  vxAttributeArray attributes;
  for (INT_PTR i = 0; i < table->items.GetSize(); ++i) {
    const LabelInfoItem& item = table->items[i];
    vxAttribute attribute;
    attribute.key = item.key;
    // Keys are compared by exact length and characters when the value is filled in, so a stray
    // blank from the table would make a known key unknown.
    attribute.key.Trim();
    attribute.caption = item.caption;
    attribute.shownByDefault = item.shownByDefault;
    if (!component.fillLabelAttribute(attribute)) continue;
    // With markShown off the attributes are still written with their values, but none is marked as
    // shown, whatever the table item says.
    attribute.shown = markShown ? item.isShown() : false;
    // The calculated values are the element's data: an element without them gets them.
    attribute.storeNew = true;
    attributes.Add(attribute);
  }
  if (attributes.IsEmpty()) return 0;
  CADWrapper* cad = CadInterface::Get();
  // A missing CAD interface gives the same -1 as a refused write.
  if (!cad || !cad->setAttributeData(GetNetModuleNumber(), component.getId(), attributes, first, second)) return -1;
  return static_cast<int>(attributes.GetSize());
}

int AwLabelWriter::write(vxNetBauteil& component, bool markShown, int first, int second) {
  return WriteAwLabelAttributeData(component, markShown, first, second);
}

AwLabelWriterScope::AwLabelWriterScope(AwLabelWriter& writer) : vxHookScope(AwWriter(), writer) {}

void vxNetContainer::writeBauteilAttributeData(vxNetBauteil* component, int option, int flag1, int flag2) {
  if (!component) return;
  CProjectTransaction transaction(kTransactionCommit, false);
  writeOneAttributeData(*component, option, flag1, flag2);
}

// Keeps the id of the first refusing component; later refusals leave it alone, and the loop above
// this call goes on with the remaining components.
void vxNetContainer::writeOneAttributeData(vxNetBauteil& component, int option, int flag1, int flag2) {
  if (AwWriter()->write(component, option != 0, flag1, flag2) < 0 && AwRefusedElement().IsEmpty())
    AwRefusedElement() = component.getId();
}

// Type 0 together with subtype -1 selects the whole list. In other combinations both numbers must
// match exactly: -1 is then no wildcard, but a subtype to be equal to.
void vxNetContainer::writeAttributeDataOfList(const vxNetBauteilArray& components, int type, int subtype, int option,
                                              int flag1, int flag2) {
  CWaitMessage* wait = GetWaitMessage();
  const INT_PTR count = components.GetSize();
  for (INT_PTR i = 0; i < count; ++i) {
    // Integer percentage of the components done before this one: the fourth of eight gives 3 * 100
    // / 8 = 37. An empty list does not enter the loop, so count is not zero here.
    if (wait) wait->SetProzent(static_cast<int>(i * 100 / count));
    vxNetBauteil* c = components[i];
    if (!c) continue;
    if ((type == 0 && subtype == -1) || (c->getTypeCode() == type && c->getSubType() == subtype))
      writeOneAttributeData(*c, option, flag1, flag2);
  }
}

void vxNetContainer::writeAttributeDataByAnlage(int type, int subtype, int option, int flag1, int flag2) {
  CProjectTransaction transaction(kTransactionCommit, false);
  // Lives for the whole pass, so that components on the same layer share one lookup of the layer's
  // medium name.
  const AwLayerMediumMemo media;
  CWaitMessage* wait = GetWaitMessage();
  if (wait) wait->Show();
  for (INT_PTR a = 0; a < m_installations.GetSize(); ++a) {
    vxNetAnlage* installation = m_installations[a];
    if (!installation) continue;
    if (wait) {
      wait->SetText(installation->getDisplayName() + L" - " +
                    TranslateModuleText(type != 0 ? L"Daten für Bauteile vom gewählten Typ vorbereiten..."
                                                  : L"Daten für Bauteile vorbereiten..."));
      wait->SetProzent(0);
    }
    // A pipe answers with its section's values: each component knows its section.
    for (const vxNetTeilstreckeArray* sections : {&installation->getTeilstrecken(), &installation->getLuTeilstrecken()})
      for (INT_PTR i = 0; i < sections->GetSize(); ++i)
        for (vxNetBauteil* c : (*sections)[i]->getBauteile())
          if (c && !c->getTeilstrecke()) c->setTeilstrecke((*sections)[i]);
    // The components of the vent sections are appended to a local copy, which leaves the
    // installation's own list as it is.
    vxNetBauteilArray components;
    components.Append(installation->getBauteile());
    const vxNetTeilstreckeArray& vents = installation->getLuTeilstrecken();
    for (INT_PTR v = 0; v < vents.GetSize(); ++v)
      if (vents[v]) components.Append(vents[v]->getBauteile());
    writeAttributeDataOfList(components, type, subtype, option, flag1, flag2);
    if (wait) wait->SetProzent(100);
  }
  if (wait) wait->Hide();
}

// Saves the section records first, then writes the attribute data, and undoes both if either is
// refused. On failure the caller's text gets the id of the refusing element, or "-" when none can
// be named, as without a network or CAD interface.
bool WriteAwResultsToDrawing(CString* failed) {
  vxNetContainer* net = GetNetContainer();
  if (failed) failed->Empty();
  if (!net || !CadInterface::Get()) {
    if (failed) *failed = L"-";
    return false;
  }
  // An id left by an earlier single write would otherwise be taken for a refusal of this one.
  AwRefusedElement().Empty();
  // What the write may change, to put back when an element refuses its data.
  CElementSnapshot snapshot({Vexaro::ftBauteil, Vexaro::ftTeilstrecke, Vexaro::ftAnschluss});
  for (const vxNetTeilstreckeArray* sections : {&net->getTeilstrecken(), &net->getLuTeilstrecken()})
    for (INT_PTR i = 0; i < sections->GetSize(); ++i)
      for (INT_PTR c = 0; c < (*sections)[i]->getBauteile().GetSize(); ++c)
        snapshot.take((*sections)[i]->getBauteile()[c]->getId());
  // Opened after the snapshot is complete, so the snapshot holds the state from before the first
  // change.
  CProjectTransaction transaction(kTransactionCommit, false);
  // A transaction that failed to open skips the save and goes straight to the failure branch.
  bool ok = !transaction.failed() && net->saveTeilstreckenDaten();
  CString which;
  if (!ok) {
    // The section's elements are named in the report of the save.
    which = L"-";
    if (vxReportUtil* reports = GetCurrentNetReports())
      for (INT_PTR i = reports->GetSize() - 1; i >= 0; --i)
        if (reports->GetAt(i)->title == TranslateModuleText(L"Daten an Bauteile speichern")) {
          // The reports are searched from the newest back, so an older save's report is not picked
          // up. Just the first line of its text is taken: "A1\r\nB2" gives "A1".
          which = reports->GetAt(i)->text.SpanExcluding(L"\r\n");
          break;
        }
  } else {
    // Type 0 and subtype -1 take in every component, and the option 1 lets the table items decide
    // which attributes are marked as shown.
    net->writeAttributeDataByAnlage(0, -1, 1, 0, 1);
    which = AwRefusedElement();
    ok = which.IsEmpty();
  }
  AwRefusedElement().Empty();
  if (!ok) {
    // The elements are put back while the transaction is still open; rolling it back comes second.
    snapshot.restore();
    transaction.end(kTransactionRollBack, 1);
    if (failed) *failed = which;
    CString text;
    text.Format(TranslateModuleText(L"Die Ergebnisse konnten nicht in die Zeichnung geschrieben werden (Element %s).")
                    .GetString(),
                which.GetString());
    if (vxReportUtil* reports = GetCurrentNetReports())
      ReportTo(reports, kReportError, kLevelFirst, TranslateModuleText(L"Ergebnisse nicht geschrieben"), text, {});
  }
  return ok;
}

// One record for the whole program run, handed out by reference: what one caller stores in it, the
// next one reads.
AwResultsWrite& LastAwResultsWrite() {
  static AwResultsWrite last;
  return last;
}
