// The CAD host, started in this process. It keeps drawing databases under
// names, one of which is the working database; drawing files are DXF files
// (a ".dwg" name means the ".dxf" file of the same base name). CAD-side
// modules are loaded by the system's library names (LoadLibrary maps them
// to this platform's); a module that exports "acrxEntryPoint" is a plug-in
// and gets the host's application messages:
//   loading the module           kInitAppMsg (packet: its instance handle),
//                                then kLoadDwgMsg for the working drawing
//   a drawing opened or created  kLoadDwgMsg   (packet: the database)
//   a drawing saved              kSaveMsg      (packet: the database)
//   a drawing deleted            kUnloadDwgMsg (packet: the database)
//   unloading the module         kUnloadAppMsg (packet: its instance handle)
// Drawing messages go to the plug-ins in the order they were loaded, with
// the drawing made the working database for the time of the message.
#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "afx/string.h"
#include "afx/wintypes.h"
#include "arx/rxmsg.h"

class AcDbDatabase;
class AcDbDxfTextWatch;

class __attribute__((visibility("default"))) HostBridgeInterface {
 public:
  // Starts the host; `folder` is where module names without a folder are
  // looked for first (may be empty). Answers true when the host runs (also
  // when it ran already); false when startHost is false.
  static bool initHostBridge(bool startHost, const CString& folder);
  // Unloads every module (last loaded first) and deletes every drawing.
  static void uninitHostBridge();
  static bool isHostStarted();

  // Loads a CAD-side module. A plug-in whose start answers an error is
  // unloaded again and the call answers false. A module loaded already
  // answers true without a second start.
  static bool loadCadModule(const CString& path);
  // Sends kUnloadAppMsg to a plug-in and unloads the module.
  static bool unloadCadModule(const CString& path);
  static bool isCadModuleLoaded(const CString& path);

  // Reads a drawing file into a new database kept under `name` (an earlier
  // one of that name is deleted first) and makes it the working database.
  // False when the file cannot be read; nothing changes then. What the
  // reader skipped or mended is on the command line and in readNotes().
  static bool openDwg(const CString& name, const CString& file);
  // The notes of the last drawing read ("<file>, line <n>: <note>"), empty
  // when it was read whole.
  static std::vector<CString> readNotes();
  // Makes the database of that name the working one; with `create` a new
  // empty drawing is made when there is none of that name. Null when there
  // is no such database.
  static AcDbDatabase* setCurDb(const CString& name, bool create);
  static AcDbDatabase* getDb(const CString& name);
  static AcDbDatabase* curDb();
  // Writes the database of that name to a drawing file (DXF). False when
  // there is no such database or the file cannot be written.
  static bool saveDbToDwg(const CString& name, const CString& file);
  // The same, each piece of the text handed to `written` as it goes into the file.
  static bool saveDbToDwg(const CString& name, const CString& file,
                          const std::function<void(std::string_view)>& written);
  // The same told to a watch (see AcDbDxfTextWatch): its parts may take ranges on other threads.
  static bool saveDbToDwg(const CString& name, const CString& file, AcDbDxfTextWatch& watch);
  // Deletes the database of that name; when it was the working database,
  // there is no working database afterwards.
  static bool deleteDb(const CString& name);
  // Takes the database of that name out of the host as deleteDb does (the plug-ins are told it
  // closes), but hands it to the caller instead of deleting it. Null when there is none.
  static std::unique_ptr<AcDbDatabase> takeDb(const CString& name);
  // Keeps a database read before (by openDwg, then takeDb) under `name` as openDwg keeps one it
  // read, standing for `file`: an earlier one of that name is deleted first, the plug-ins are told
  // it opened and it is made the working database. False for no database.
  static bool openDb(const CString& name, std::unique_ptr<AcDbDatabase> db, const CString& file);

  // Sends a message to every plug-in; answers kRetError when one did.
  static AcRx::AppRetCode sendAppMessage(AcRx::AppMsgCode msg, void* packet);

  // Why the last call failed.
  static CString lastError();
  // What the modules printed on the command line since the host started.
  static CString commandLineText();
};
