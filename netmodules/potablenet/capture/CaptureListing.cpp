// The captured network as the result file of a batch run: installations,
// sections with medium, length and members, flow paths, circulation.
#include <netframework/ResultFiles.h>

#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetBauteil.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetFliessweg.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "potablenet/NetCapture.h"

namespace {

CString Int(INT_PTR n) {
  CString s;
  s.Format(L"%d", static_cast<int>(n));
  return s;
}

CString Metres(double length) {
  CString s;
  s.Format(L"%.3f", length);
  return s;
}

// "type:handle" of each component in order.
CString Members(const vxNetBauteilArray& components) {
  CString text;
  for (INT_PTR i = 0; i < components.GetSize(); ++i) {
    const vxNetBauteil* c = components[i];
    if (!c) continue;
    text += (text.IsEmpty() ? L"" : L" ") + Int(c->getTypeCode()) + L":" + c->getId();
  }
  return text;
}

// Of an installation's section array or a flow path's sections.
template <class Sections>
CString Numbers(const Sections& sections) {
  CString text;
  for (INT_PTR i = 0; i < sections.GetSize(); ++i)
    if (sections[i]) text += (text.IsEmpty() ? L"" : L" ") + Int(sections[i]->getNumber());
  return text;
}

CString Handle(const vxNetBauteil* component) { return component ? component->getId() : CString(L"-"); }

void SectionLines(CStringArray& lines, const wchar_t* head, vxNetTeilstreckeArray& sections) {
  AppendLineToArray(lines, L"");
  AppendLineToArray(lines, CString(head) + L": " + Int(sections.GetSize()));
  AppendLineToArray(lines, L"Nr\tMedium\tLänge m\t" + SectionSizingHeader() + L"\tBauteile");
  for (INT_PTR i = 0; i < sections.GetSize(); ++i) {
    vxNetTeilstrecke* s = sections[i];
    if (!s) continue;
    AppendLineToArray(lines, Int(s->getNumber()) + L"\t" + Int(s->getMedium()) + L"\t" + Metres(s->getLength()) +
                                 L"\t" + SectionSizingColumns(*s) + L"\t" + Members(s->getBauteile()));
  }
}

// A flow path's sections, in the short form "(Fließweg 7, 12 Teilstrecken) 57 58" (the first 12
// sections of flow path 7, then its own) where the path has it; true when so.
bool PathSections(const vxNetFliessweg& path, CString& text) {
  const vxNetFliessweg* parent = nullptr;
  INT_PTR shared = 0;
  const vxNetFliesswegSections sections = path.getTeilstrecken();
  if (!path.getShortForm(parent, shared)) {
    text = Numbers(sections);
    return false;
  }
  text.Empty();
  if (parent)
    text.Format(L"(Fließweg %d, %d Teilstrecken)", static_cast<int>(parent->getNumber()), static_cast<int>(shared));
  for (INT_PTR i = shared; i < sections.GetSize(); ++i)
    if (sections[i]) text += (text.IsEmpty() ? L"" : L" ") + Int(sections[i]->getNumber());
  return true;
}

// True when a flow path was listed in the short form.
bool PathLines(CStringArray& lines, const wchar_t* head, vxNetFliesswegArray& paths) {
  AppendLineToArray(lines, L"");
  AppendLineToArray(lines, CString(head) + L": " + Int(paths.GetSize()));
  AppendLineToArray(lines, L"Nr\tMedium\tStart\tEnde\tTeilstrecken");
  bool brief = false;
  CString sections;
  for (INT_PTR i = 0; i < paths.GetSize(); ++i) {
    vxNetFliessweg* p = paths[i];
    if (!p) continue;
    if (PathSections(*p, sections)) brief = true;
    AppendLineToArray(lines, Int(p->getNumber()) + L"\t" + Int(p->getMedium()) + L"\t" + Handle(p->getStartBauteil()) +
                                 L"\t" + Handle(p->getEndBauteil()) + L"\t" + sections);
  }
  return brief;
}

}  // namespace

bool WriteCaptureListing(const CString& drawingName, bool captured) {
  CStringArray lines;
  AppendLineToArray(lines, L"Netzerfassung Trinkwasser");
  AppendLineToArray(lines, L"Zeichnung: " + drawingName);
  AppendLineToArray(lines, captured ? CString(L"Ergebnis: erfasst") : CString(L"Ergebnis: nicht erfasst"));
  vxNetContainer* net = GetNetContainer();
  if (!net) {
    WriteResultFile(lines, CString());
    return false;
  }
  // The sections' heights follow the flow directions, set as the calculation sets them.
  net->prepareFlowDirections();
  vxNetAnlageArray& installations = net->getAnlagen();
  AppendLineToArray(lines, L"");
  AppendLineToArray(lines, L"Anlagen: " + Int(installations.GetSize()));
  AppendLineToArray(lines, L"Nr\tName\tStart\tTeilstrecken");
  for (INT_PTR i = 0; i < installations.GetSize(); ++i) {
    vxNetAnlage* a = installations[i];
    if (!a) continue;
    AppendLineToArray(lines, Int(a->getNumber()) + L"\t" + a->getDisplayName() + L"\t" + Handle(a->getStartBauteil()) +
                                 L"\t" + Numbers(a->getTeilstrecken()));
  }
  SectionLines(lines, L"Teilstrecken", net->getTeilstrecken());
  bool brief = PathLines(lines, L"Fließwege", net->getFliesswege());
  AppendLineToArray(lines, L"");
  AppendLineToArray(lines, L"Zirkulationsanlagen: " + Int(net->getZirkAnlagen().GetSize()));
  SectionLines(lines, L"Zirkulationsteilstrecken", net->getZirkTeilstrecken());
  if (PathLines(lines, L"Zirkulationsfließwege", net->getZirkFliesswege())) brief = true;
  WriteResultFile(lines, CString());
  return brief;
}
