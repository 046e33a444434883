// The connections of picked components, one message per connection, each
// marked in the drawing with the report symbol "error".
#include "netframework/model/ComponentConnections.h"

#include <afxwin.h>
#include <corebase/Translation.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/ModuleFunctions.h>
#include <netframework/NetModule.h>

#include "netframework/model/NetModel.h"

namespace {

// Without a translation module the text comes back untranslated.
CString Translate(const wchar_t* text) {
  CTranslationModule* tm = GetModuleTranslationModule();
  return tm ? tm->TranslateText(text) : CString(text);
}

void Inform(const CString& text) { ShowModuleMessageBox(text, MB_OK | MB_ICONINFORMATION); }

CString FlowDirectionText(int direction) {
  switch (direction) {
    case 0: return Translate(L"Strömungsrichtung: Einwärts");
    case 1: return Translate(L"Strömungsrichtung: Auswärts");
    case 2: return Translate(L"Strömungsrichtung: Indifferent");
    default: return Translate(L"Strömungsrichtung: Nicht definiert");
  }
}

// Null entries are skipped, and the first component whose identifier matches wins. Null means that
// the picked element is not among the components.
vxNetBauteil* FindByElement(const CArray<vxNetBauteil*, vxNetBauteil*>& components, const CString& handle) {
  for (INT_PTR i = 0; i < components.GetSize(); ++i)
    if (components[i] && components[i]->getId() == handle) return components[i];
  return nullptr;
}

}  // namespace

// Mode 1 shows the flow direction of a connection, any other mode its key text. The result is 0 on
// every path, so it tells the caller nothing about what was shown.
int ShowComponentConnections(const CArray<vxNetBauteil*, vxNetBauteil*>& components, int mode) {
  CADWrapper* cad = CadInterface::Get();
  if (components.IsEmpty() || !cad) {
    Inform(Translate(L"Es ist noch kein Netz erfasst!"));
    return 0;
  }
  CString handle;
  // The loop runs until pickObject returns false; a wrong pick only gives a message and asks
  // again.
  while (cad->pickObject(Translate(L"Bauteil wählen"), handle)) {
    // The marks of the previous pick go first, even if the new pick turns out to be unusable.
    cad->eraseReportSymbols();
    cad->updateDisplay();
    vxNetBauteil* component = FindByElement(components, handle);
    if (!component) {
      Inform(Translate(L"Kein erfasstes Bauteil gewählt!"));
      continue;
    }
    if (component->getAnschlussCount() == 0) {
      Inform(Translate(L"Bauteil hat keine Anschlüsse!"));
      continue;
    }
    for (int i = 0; i < component->getAnschlussCount(); ++i) {
      CString text;
      // The translated text serves as the format, so each translation must keep the one %d.
      text.Format(Translate(L"Anschlussindex: %d\n"), i);
      if (const vxNetAnschluss* connection = component->getAnschlussAt(i)) {
        // The symbol is drawn and the display updated before the message, so that the connection
        // is marked while its text is read.
        cad->insertReportSymbol(connection->position, L"error");
        cad->updateDisplay();
        text +=
            mode == 1 ? FlowDirectionText(connection->flowDirection) : Translate(L"Anschluss-Key: ") + connection->text;
      } else {
        text += Translate(L"Fehlender Anschluss!");
      }
      Inform(text);
    }
  }
  // Clears the marks of the last pick, which no further pass of the loop would erase.
  cad->eraseReportSymbols();
  cad->updateDisplay();
  return 0;
}
