// The entries of one drainage print in the module's print themes: its page, end and engine entries
// over the print's engine and data, and the sub-theme record that names them.
#pragma once

#include <afxwin.h>
#include <corebase/DataTree.h>
#include <corebase/PrintEngine.h>
#include <corebase/PrintInfoData.h>

// What a print does: builds its pages, exports them as text, says whether it applies.
struct AwPrintOperations {
  PrintBeginFunc build;
  PrintExportFunc exportFn;
  PrintTestFunc test;
};

// `Engine` and `Data` give the print's engine and data tree of print `P`.
template <auto Engine, auto Data, auto P>
struct AwPrintEntries {
  static void page(CDC* pDC, CPrintInfo*, int pageInTheme, int absolutePage) {
    CPrintEngine* engine = Engine(P);
    engine->SetCurPage(pageInTheme - 1);
    engine->SetEngineDC(pDC);
    engine->RenderPage(0, absolutePage - pageInTheme);
  }
  static void end(CDC*, CPrintInfo*) { Data(P).cleanUp(); }
  static CPrintEngine* engine() { return Engine(P); }

  // The sub-theme record, ticked, under the given main theme.
  static PRINTINFO_DATA record(const AwPrintOperations& op, const CString& mainKey, const CString& mainTitle,
                               const CString& name, const CString& outputs) {
    PRINTINFO_DATA r;
    r.mainThemeKey = mainKey;
    r.mainThemeTitle = mainTitle;
    r.name = name;
    r.ticked = 1;
    r.outputFormats = outputs;
    r.begin = op.build;
    r.page = page;
    r.end = end;
    r.exportFn = op.exportFn;
    r.test = op.test;
    r.engineFactory = engine;
    return r;
  }
};
