#include "StructureCommands.h"

#include <afx/textfile.h>
#include <afx/ui/commdlg.h>
#include <afx/ui/gdi.h>
#include <calcbase/ModuleTree.h>
#include <calcbase/Structure.h>
#include <calcbase/calcbase.h>

#include <memory>
#include <unordered_set>

#include "App.h"
#include "DeskText.h"
#include "MainFrame.h"
#include "ProjectFiles.h"
#include "ProtocolView.h"

namespace deskcmd {
namespace {

constexpr const wchar_t* kPauseValue = L"BerechnungPause";

CProElement* Current() { return htFindElement(htGlobalData.currentElementId); }

void Remove(CCmdUI* ui) {
  if (ui->m_pMenu) ui->m_pMenu->DeleteMenu(ui->m_nID, MF_BYCOMMAND);
  ui->Enable(FALSE);
}

// After a change of the tree: the document is modified, the trees show it
// and the element made (if any) is selected.
void Changed(CMainFrame& frame, CVexaroHTApp& app, CProElement* made) {
  if (CVexaroHTDoc* doc = app.Document()) doc->SetModifiedFlag(TRUE);
  frame.Workbench().RebuildTrees();
  if (made) {
    htGlobalData.currentElementId = made->GetId();
    if (CHtElementTree* tree = frame.Workbench().GetTreeOfElement(made)) tree->SelectById(made->GetId());
  }
}

// After the whole project was replaced: the current element is shown again,
// else the main view.
void Restored(CMainFrame& frame, CVexaroHTApp& app) {
  Changed(frame, app, nullptr);
  if (CProElement* e = Current()) {
    if (CHtElementTree* tree = frame.Workbench().GetTreeOfElement(e)) tree->SelectById(e->GetId());
    frame.ShowModulesForElement(e);
  } else {
    frame.ShowMainView();
  }
}

void Messages(CMainFrame& frame, CProjekt& project, bool all) {
  if (!frame.CheckViewData(true)) return;
  frame.BeginWaitCursor();
  htSetAllMessagesMode(all);
  htGlobalData.recalculateAll(false);
  MessageCounts counts;
  if (CProtokollView* view = frame.OutputPane().Protocol()) {
    counts = WriteMessages(project, *view);
  } else {
    ProtocolLog log;
    counts = WriteMessages(project, log);
  }
  htSetAllMessagesMode(false);
  frame.EndWaitCursor();
  frame.ModuleTabs().CommitViewData(false);
  if (counts.errors + counts.warnings + counts.notes == 0)
    AfxMessageBox(DeskText(L"Keine Meldungen vorhanden."), MB_OK | MB_ICONINFORMATION);
}

// Every element of the project's trees and of the modules' tree, once.
void EachElement(CProjekt& project, const std::function<void(CProElement&)>& visit) {
  std::unordered_set<const CProElement*> seen;
  std::function<void(CProElement*)> walk = [&](CProElement* e) {
    if (!e || !seen.insert(e).second) return;
    visit(*e);
    for (int i = 0; i < e->GetChildCount(); ++i) walk(e->GetChild(i));
  };
  walk(&project.Root());
  walk(&project.GetBuildingRoot());
  walk(&project.GetRiserRoot());
  walk(&project.GetMasterTableRoot());
  for (int i = 0; i < project.GetModuleItemCount(); ++i) walk(project.GetModuleItemAt(i)->root);
  walk(htGlobalData.getProjekt());
}

}  // namespace

bool CalculationPaused(CProjekt& project) { return project.Root().Data().GetIntLeafValue(nullptr, kPauseValue) != 0; }

template <class Sink>
MessageCounts WriteMessagesTo(CProjekt& project, Sink& sink, const ProtocolLog& log) {
  sink.CheckStarted(nullptr);
  int notes = 0;
  EachElement(project, [&](CProElement& e) {
    for (const CHtMessage* m : htMessagesOf(&e, 0)) {
      if (!htAllMessagesMode() && htIsMessageSwitchedOff(m->text)) continue;
      const int kind = m->kind == 2 ? 0 : m->kind == 1 ? 1 : 2;
      notes += kind == 2;
      sink.AddMessage(kind, m->text);
    }
  });
  const MessageCounts counts{log.Errors(), log.Warnings(), notes};
  sink.CheckFinished(nullptr);
  return counts;
}

MessageCounts WriteMessages(CProjekt& project, ProtocolLog& log) { return WriteMessagesTo(project, log, log); }
MessageCounts WriteMessages(CProjekt& project, CProtokollView& view) {
  return WriteMessagesTo(project, view, view.Log());
}

bool WriteMaterialFile(const CString& path, const CString& projectName, CString& reason) {
  std::unique_ptr<CNode> bill(CStListeManager::WriteBill(projectName));
  if (!bill) {
    reason = L"no bill";
    return false;
  }
  bill->setSimpleXML();
  CString xml;
  bill->WriteToString(xml, true);
  CStringArray lines;
  lines.Add(L"<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
  lines.Add(xml);
  return afx::WriteTextLines(path, lines, afx::TextEncoding::Utf8, &reason, L"\n");
}

// As FrameCommand, for the commands that change the project's structure (elements added, moved,
// replaced, undone); false when the command is not one.
bool StructureCommand(CMainFrame& frame, CVexaroHTApp& app, UINT id, int code, void* extra) {
  const bool update = code == static_cast<int>(CN_UPDATE_COMMAND_UI);
  CCmdUI* ui = update ? static_cast<CCmdUI*>(extra) : nullptr;
  CVexaroHTDoc* doc = app.Document();
  CProjekt* project = doc ? &doc->Project() : nullptr;
  const bool editing = project && project->m_withSections;
  CProElement* current = Current();
  CHtUndoHistory& undo = CHtUndoHistory::instance();

  // A structure command: removed unless structure editing is allowed.
  auto structural = [&](bool enabled) {
    if (!editing)
      Remove(ui);
    else
      ui->Enable(enabled);
  };
  auto add = [&](CProElement* made) {
    if (made) Changed(frame, app, made);
  };

  switch (id) {
    case 12099:  // new building section
      if (update) {
        ui->Enable(project && htSectionsOn(*project));
      } else if (project && htSectionsOn(*project)) {
        undo.Record(*project);
        add(htAddDefaultChild(*project, project->GetBuildingRoot()));
      }
      return true;
    case 12100: {  // new storey
      const bool can = project && current &&
                       (htSectionsOn(*project) ? htIsSection(*project, current) : htIsBuilding(*project, current));
      if (update) {
        structural(can);
      } else if (editing && can) {
        undo.Record(*project);
        add(htNewStorey(*project, current));
      }
      return true;
    }
    case 12101: {  // new apartment
      const bool can = project && current && htApartmentsOn(*project) && current->GetType() == kHtStoreyType;
      if (update) {
        structural(can);
      } else if (editing && can) {
        undo.Record(*project);
        add(htAddDefaultChild(*project, *current));
      }
      return true;
    }
    case 12102: {  // new room
      const bool can = project && current &&
                       (current->GetType() == kHtApartmentType ||
                        (current->GetType() == kHtStoreyType && !htApartmentsOn(*project)));
      if (update) {
        structural(can);
      } else if (editing && can) {
        undo.Record(*project);
        add(htNewRoom(*project, current));
      }
      return true;
    }
    case 12105: {  // building sections on or off
      const bool can = project && htSectionCount(*project) <= 1;
      if (update) {
        structural(can);
        if (editing) ui->SetCheck(htSectionsOn(*project) ? 1 : 0);
      } else if (editing && can) {
        undo.Record(*project);
        htSetSectionsOn(*project, !htSectionsOn(*project));
        Changed(frame, app, nullptr);
      }
      return true;
    }
    case 12106: {  // apartments on or off
      const bool can = project && htApartmentState(*project) <= 1;
      if (update) {
        structural(can);
        if (editing) ui->SetCheck(htApartmentsOn(*project) ? 1 : 0);
      } else if (editing && can) {
        undo.Record(*project);
        if (htToggleApartments(*project)) {
          Changed(frame, app, nullptr);
          htGlobalData.recalculateAll(false);
        }
      }
      return true;
    }
    case 32812:  // copy rooms
      if (update) {
        structural(current && current->GetType() == kHtRoomType);
      } else if (editing && current && current->GetType() == kHtRoomType) {
        undo.Record(*project);
        add(htCopyRoom(*project, current));
      }
      return true;
    case 57643:  // undo
    case 57644:  // redo
      if (update) {
        ui->Enable(id == 57643 ? undo.CanUndo() : undo.CanRedo());
      } else if (project && (id == 57643 ? undo.CanUndo() : undo.CanRedo()) && frame.CheckViewData(true)) {
        // No view may keep an element of the tree being replaced.
        const unsigned current = htGlobalData.currentElementId;
        frame.ShowNoView();
        htGlobalData.currentElementId = current;
        if (id == 57643 ? undo.Undo(*project) : undo.Redo(*project)) Restored(frame, app);
      }
      return true;
    case 12107:  // messages
    case 12139:  // all messages
      if (update)
        ui->Enable(TRUE);
      else if (project)
        Messages(frame, *project, id == 12139);
      return true;
    case 12116:  // pause the calculation
      if (update) {
        ui->Enable(project != nullptr);
        ui->SetCheck(project && CalculationPaused(*project) ? 1 : 0);
      } else if (project) {
        const bool paused = !CalculationPaused(*project);
        project->Root().Data().SetIntLeafValue(nullptr, kPauseValue, paused ? 1 : 0);
        if (!paused) Messages(frame, *project, true);
      }
      return true;
    case 12134:  // material file
      if (update) {
        bool any = false;
        for (const auto& t : CStListeManager::Titles()) any = any || !t.lines.empty();
        ui->Enable(project && any);
      } else if (project) {
        CFileDialog dlg(FALSE, L"xml", (project->Root().GetName() + L"_Material.xml").GetString(),
                        OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, DeskText(L"Materialdatei (*.xml)") + L"|*.xml||",
                        &frame);
        if (dlg.DoModal() != IDOK) return true;
        CString reason;
        if (!WriteMaterialFile(dlg.GetPathName(), project->Root().GetName(), reason))
          AfxMessageBox(
              DeskText(L"Die Materialdatei konnte nicht geschrieben werden: ") + dlg.GetPathName() + L"\n" + reason,
              MB_OK | MB_ICONERROR);
      }
      return true;
    default: return false;
  }
}

}  // namespace deskcmd
