// A plug-in that prints every host message it gets on the host's command
// line: "<message>:<handle seed of the packet's drawing>:<working?>".
// On save it registers the application "RECORDED" in the drawing. With the
// environment variable VX_TEST_PLUGIN_REFUSE set it refuses to start.
#include <cstdlib>

#include "arx/arx.h"
#include "arx/rxmsg.h"

namespace {

void note(const wchar_t* what, void* packet) {
  auto* db = static_cast<AcDbDatabase*>(packet);
  bool working = db && acdbHostApplicationServices()->workingDatabase() == db;
  acutPrintf(L"%s:%s;", what, working ? L"working" : L"-");
}

void registerApp(AcDbDatabase* db) {
  AcDbRegAppTable* table = nullptr;
  if (db->getRegAppTable(table, AcDb::kForWrite) != Acad::eOk) return;
  if (!table->has(L"RECORDED")) {
    auto* rec = new AcDbRegAppTableRecord;
    rec->setName(L"RECORDED");
    if (table->add(rec) == Acad::eOk)
      rec->close();
    else
      delete rec;
  }
  table->close();
}

}  // namespace

extern "C" __attribute__((visibility("default"))) AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* packet) {
  switch (msg) {
    case AcRx::kInitAppMsg:
      if (std::getenv("VX_TEST_PLUGIN_REFUSE")) {
        acutPrintf(L"refused;");
        return AcRx::kRetError;
      }
      acutPrintf(L"init;");
      return AcRx::kRetOK;
    case AcRx::kUnloadAppMsg: acutPrintf(L"exit;"); return AcRx::kRetOK;
    case AcRx::kLoadDwgMsg: note(L"load", packet); return AcRx::kRetOK;
    case AcRx::kSaveMsg:
      note(L"save", packet);
      registerApp(static_cast<AcDbDatabase*>(packet));
      return AcRx::kRetOK;
    case AcRx::kUnloadDwgMsg: note(L"unload", packet); return AcRx::kRetOK;
    default: return AcRx::kRetOK;
  }
}

extern "C" __attribute__((visibility("default"))) int acrxGetApiVersion() { return kAcRxApiVersion; }
