// The captured network as the result file of a batch run: installations,
// sections with medium, length and members, flow paths, circulation.
#include <afx/formatappend.h>
#include <netframework/ResultFiles.h>

#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetBauteil.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetFliessweg.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "potablenet/NetCapture.h"

namespace {

// Each line is made in one buffer, kept for the next, and written with its end of line.
void AddResultLine(ResultFileWriter& file, std::wstring& line) {
  file.addLine(line);
  line.clear();
}

void AddLine(ResultFileWriter& file, const CString& text) { file.addLine(text.str()); }

void AppendInt(std::wstring& out, INT_PTR n) { afx::AppendInt(out, static_cast<int>(n)); }

void AppendText(std::wstring& out, const CString& text) {
  out.append(text.GetString(), static_cast<size_t>(text.GetLength()));
}

CString Int(INT_PTR n) {
  CString s;
  s.Format(L"%d", static_cast<int>(n));
  return s;
}

// "type:handle" of each component in order.
void AppendMembers(std::wstring& out, const vxNetBauteilArray& components) {
  bool first = true;
  for (INT_PTR i = 0; i < components.GetSize(); ++i) {
    const vxNetBauteil* c = components[i];
    if (!c) continue;
    if (!first) out += L' ';
    first = false;
    AppendInt(out, c->getTypeCode());
    out += L':';
    AppendText(out, c->getId());
  }
}

void AppendNumber(std::wstring& out, const vxNetTeilstrecke* section, bool& first) {
  if (!section) return;
  if (!first) out += L' ';
  first = false;
  AppendInt(out, section->getNumber());
}

// Of an installation's section array, from `from` on.
void AppendNumbers(std::wstring& out, const vxNetTeilstreckeArray& sections, INT_PTR from, bool first) {
  for (INT_PTR i = from; i < sections.GetSize(); ++i) AppendNumber(out, sections[i], first);
}

// Of a flow path's sections, from `from` on, piece by piece (by index each would be looked for
// from the first piece).
void AppendNumbers(std::wstring& out, const vxNetFliesswegSections& sections, INT_PTR from, bool first) {
  const vxNetFliesswegSections::Piece* piece = sections.pieces();
  for (size_t p = 0; p < sections.pieceCount(); ++p, ++piece) {
    if (from >= piece->count) {
      from -= piece->count;
      continue;
    }
    for (INT_PTR k = from; k < piece->count; ++k) AppendNumber(out, piece->data[k], first);
    from = 0;
  }
}

void AppendHandle(std::wstring& out, const vxNetBauteil* component) {
  if (component)
    AppendText(out, component->getId());
  else
    out += L'-';
}

void SectionLines(ResultFileWriter& file, const wchar_t* head, vxNetTeilstreckeArray& sections) {
  AddLine(file, L"");
  AddLine(file, CString(head) + L": " + Int(sections.GetSize()));
  AddLine(file, L"Nr\tMedium\tLänge m\t" + SectionSizingHeader() + L"\tBauteile");
  std::wstring line;
  for (INT_PTR i = 0; i < sections.GetSize(); ++i) {
    vxNetTeilstrecke* s = sections[i];
    if (!s) continue;
    AppendInt(line, s->getNumber());
    line += L'\t';
    AppendInt(line, static_cast<INT_PTR>(s->getMedium()));
    line += L'\t';
    afx::AppendFixed(line, s->getLength(), 3);
    line += L'\t';
    AppendSectionSizingColumns(line, *s);
    line += L'\t';
    AppendMembers(line, s->getBauteile());
    AddResultLine(file, line);
  }
}

// A flow path's sections, in the short form "(Fließweg 7, 12 Teilstrecken) 57 58" (the first 12
// sections of flow path 7, then its own) where the path has it; true when so.
bool AppendPathSections(std::wstring& out, const vxNetFliessweg& path) {
  const vxNetFliessweg* parent = nullptr;
  INT_PTR shared = 0;
  const vxNetFliesswegSections sections = path.getTeilstrecken();
  if (!path.getShortForm(parent, shared)) {
    AppendNumbers(out, sections, 0, true);
    return false;
  }
  if (parent) {
    out += L"(Fließweg ";
    AppendInt(out, parent->getNumber());
    out += L", ";
    AppendInt(out, shared);
    out += L" Teilstrecken)";
  }
  AppendNumbers(out, sections, shared, !parent);
  return true;
}

// True when a flow path was listed in the short form.
bool PathLines(ResultFileWriter& file, const wchar_t* head, vxNetFliesswegArray& paths) {
  AddLine(file, L"");
  AddLine(file, CString(head) + L": " + Int(paths.GetSize()));
  AddLine(file, L"Nr\tMedium\tStart\tEnde\tTeilstrecken");
  bool brief = false;
  std::wstring line;
  for (INT_PTR i = 0; i < paths.GetSize(); ++i) {
    vxNetFliessweg* p = paths[i];
    if (!p) continue;
    AppendInt(line, p->getNumber());
    line += L'\t';
    AppendInt(line, static_cast<INT_PTR>(p->getMedium()));
    line += L'\t';
    AppendHandle(line, p->getStartBauteil());
    line += L'\t';
    AppendHandle(line, p->getEndBauteil());
    line += L'\t';
    if (AppendPathSections(line, *p)) brief = true;
    AddResultLine(file, line);
  }
  return brief;
}

}  // namespace

bool WriteCaptureListing(const CString& drawingName, bool captured) {
  ResultFileWriter file(CString{});
  AddLine(file, L"Netzerfassung Trinkwasser");
  AddLine(file, L"Zeichnung: " + drawingName);
  AddLine(file, captured ? CString(L"Ergebnis: erfasst") : CString(L"Ergebnis: nicht erfasst"));
  vxNetContainer* net = GetNetContainer();
  if (!net) {
    file.finish();
    return false;
  }
  // The sections' heights follow the flow directions, set as the calculation sets them.
  net->prepareFlowDirections();
  vxNetAnlageArray& installations = net->getAnlagen();
  AddLine(file, L"");
  AddLine(file, L"Anlagen: " + Int(installations.GetSize()));
  AddLine(file, L"Nr\tName\tStart\tTeilstrecken");
  for (INT_PTR i = 0; i < installations.GetSize(); ++i) {
    vxNetAnlage* a = installations[i];
    if (!a) continue;
    std::wstring line;
    AppendInt(line, a->getNumber());
    line += L'\t';
    AppendText(line, a->getDisplayName());
    line += L'\t';
    AppendHandle(line, a->getStartBauteil());
    line += L'\t';
    AppendNumbers(line, a->getTeilstrecken(), 0, true);
    AddResultLine(file, line);
  }
  SectionLines(file, L"Teilstrecken", net->getTeilstrecken());
  bool brief = PathLines(file, L"Fließwege", net->getFliesswege());
  AddLine(file, L"");
  AddLine(file, L"Zirkulationsanlagen: " + Int(net->getZirkAnlagen().GetSize()));
  SectionLines(file, L"Zirkulationsteilstrecken", net->getZirkTeilstrecken());
  if (PathLines(file, L"Zirkulationsfließwege", net->getZirkFliesswege())) brief = true;
  file.finish();
  return brief;
}
