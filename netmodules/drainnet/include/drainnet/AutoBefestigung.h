// The automatic fixing of siphonic drainage installations: the fixing rules of the pipe systems,
// the cutting of an installation into straight runs, the rail computation that places brackets
// and fixpoints along a run, and the link to the separate fixing module that draws them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include <afx/library.h>
#include <afx/string.h>
#include <netcommon/vxBaseGeometry.h>

#include "drainnet/Befestigung.h"

class vxNetAnlage;
class vxNetBauteil;
class vxNetContainer;

inline constexpr const wchar_t* kCmdSchieneUndSchellen = L"INSERTSCHIENEUNDSCHELLEN";
inline constexpr const wchar_t* kCmdSchellenOhneSchiene = L"INSERTSCHELLENOHNESCHIENE";

// One rule of a pipe system: for runs of one pipe kind, a fixing and how it is placed.
struct AutoBefestigungsRegel {
  CString typ;          // "EA", "SA", "FA" or "SL"
  CString befestigung;  // the fixing's name (its spacing table in the fixing module)
  CString befehl;       // kCmdSchieneUndSchellen or kCmdSchellenOhneSchiene
  CString anzeige;
  CString optionen;  // "OPT_NOFIXPOINT|..."
  int32_t aktiv = 0;
  int32_t variante = 0;
  int32_t dnVon = 0, dnBis = 0;
  float laengeVon = 0.0f, laengeBis = 0.0f;  // mm; at most 1.1920929e-7: no bound
};

// A pipe system with its rules; an empty key matches every pipe.
struct AutoBefestigungsSystem {
  CString key;
  CString name;
  std::vector<AutoBefestigungsRegel> regeln;
  uint32_t entry = 0;  // the catalogue's system entry (a material-database handle); 0: matched by name
};

// The fixing configuration of one manufacturer.
struct AutoBefestigungsKonfig {
  CString hersteller;
  std::vector<AutoBefestigungsSystem> systeme;
};
// The row of a catalogue table by its key text; 0 when none (sub-tables: AwFindNode).
uint32_t FixingCatalogueRow(uint32_t table, const CString& key);

// The module's one configuration.
AutoBefestigungsKonfig& GetAutoBefestigungsKonfig();
// Reads the configuration of the settings' manufacturer catalogue: its table "Befestigungen" and
// each pipe system of "DIN1986.Systeme" with a table "AutoBefestigung" (rows completed from the
// fixing's "Logik"); kept while the manufacturer stays the same and systems are loaded. Only
// systems with a rule; false when there is none.
bool LoadAutoBefestigungsKonfig();

// Switches rule `index` of the system on: first every other rule of the same kind whose length
// range is not wholly below or above the rule's is switched off.
void ActivateRegel(AutoBefestigungsSystem& system, size_t index);

// The option is one of the '|'-separated entries of the text (case does not matter).
bool IsOptionInList(const CString& options, const CString& option);

// One placed fixing of the rail computation.
struct BefestigungsPunkt {
  vxBasePoint3d position;
  CString element;  // the component the fixing belongs to
  bool festpunkt = false;
  int32_t dn = 0;
};
// The rail computation's result; it owns its points.
struct SchienenInfo {
  CString meldung;
  CString startElement;  // the start component of the installation holding the section
  std::vector<BefestigungsPunkt> punkte;
};

// The spacings of brackets and fixpoints (mm) for a nominal size; the fixing module's by default.
struct FixingSpacings {
  double (*schellenabstand)(int32_t dn) = nullptr;
  double (*festpunktabstand)(int32_t dn) = nullptr;
};
// One placed fixing in the layout the fixing module reads (see Befestigung.h).
void ToFields(const BefestigungsPunkt& point, BefestigungsPunktFields& fields);

// The fixing module, loaded by its configured library name when it is not loaded yet and kept
// once it exports "startBefestModuleFunc"; null otherwise.
HMODULE FixingModuleHandle();
// Replaces the configured library name (a test); the previous one.
CString SetFixingModuleName(const CString& name);

// Replaces the spacings (a test); the previous ones.
FixingSpacings SetFixingSpacings(const FixingSpacings& spacings);

// The bracket query: the pipe's DN, a plane at the point along the pipe, the vector from its
// second to its first connection point and the installation's start element; false with the
// message.
bool GetSchelleInfo(const CString& element, const vxBasePoint3d& point, int32_t& dn, vxBasePoint3d& origin,
                    vxBasePoint3d& xAxis, vxBasePoint3d& yAxis, vxBasePoint3d& vector, CString& message,
                    CString& startElement);
// The rail query: the brackets and fixpoints of the section between two pipes of one flow path.
bool GetSchienenInfo(const schienenAbschnitt& section, SchienenInfo& info);

// The two queries as the fixing module calls them, in fixed layouts (see Befestigung.h): the
// result's points are allocated by this module and freed by "freeSchienenInfo_DLL" only.
#pragma pack(push, 1)
struct SchienenInfoFields {
  char16_t meldung[256];
  char16_t startElement[64];
  BefestigungsPunktFields* punkte;
  int32_t anzahl;
  int32_t reserved;
};
#pragma pack(pop)
static_assert(sizeof(SchienenInfoFields) == 656, "the rail result is 656 bytes");
static_assert(offsetof(SchienenInfoFields, punkte) == 640);
extern "C" {
uint8_t getSchienenInfo_DLL(const SchienenAbschnittFields* section, SchienenInfoFields* info);
void freeSchienenInfo_DLL(SchienenInfoFields* info);
// plane: origin, first axis, second axis (nine doubles); vector: three doubles; message: 256 and
// start element: 64 UTF-16 code units.
uint8_t getSchelleInfo_DLL(int32_t unused, const char16_t* element, const double* point, int32_t* dn, double* plane,
                           double* vector, char16_t* message, char16_t* startElement);
}

// A straight run of pipes.
struct BefestigungsLauf {
  std::vector<vxNetBauteil*> rohre;
  std::vector<vxBasePoint3d> punkte;
  double laenge = 0.0;  // m
};
// The runs of a siphonic installation in the order the fixing takes them (pipe-kind filter and
// traversal marks applied; runs shorter than the minimum are included, marked by their length).
std::vector<BefestigungsLauf> CollectBefestigungsLaeufe(vxNetAnlage& installation, double tolerance);
// The mounting direction of a run from start to end.
vxBasePoint3d MountingDirection(const vxBasePoint3d& start, const vxBasePoint3d& end);

// The fixing of every siphonic installation (or only the one given); the number of runs fixed.
int RunAutoBefestigung(vxNetAnlage* installation);
// Deletes the fixings of the installation, or of the whole drawing.
void DeleteBefestigungen(vxNetAnlage* installation);
// The drawing variable "LAYER_AW_FIX", stored as "S____ZEICHNEN_FIX" when missing.
CString GetFixingLayerName();

// Whether the network has a siphonic installation.
bool HasSiphonicInstallation(const vxNetContainer* net);

// "12056AUTOBEFEST" without a window: the 3D drawing type, a captured and calculated siphonic
// network and a configuration are required (each refusal its message); the number of runs fixed.
int RunAutoFixing();
// "12056DELETEMATERIAL": the objects the user selects on the fixing layer are deleted; 0.
int DeleteFixingMaterial();

// ---- reductions and expansion sockets of siphonic flow paths (layer "S____ZEICHNEN_RED")

inline constexpr const wchar_t* kReductionLayer = L"S____ZEICHNEN_RED";

// One pipe of a run as the socket placement takes it: its drawn length in whole millimetres and,
// when its system has them, its socket data (d in mm, spacing and minimum run length in mm).
struct ExpansionSocketPipe {
  int32_t lengthMm = 0;
  bool hasData = false;
  int32_t d = 0, spacing = 0, minimum = 0;
};
// Where the sockets of a run go: the pipe's index and the fraction of its length. Positions c
// start at 2 d and follow every spacing while c <= L - 4 d; nothing when L <= 0, the first pipe
// has no data or L is below its minimum.
std::vector<std::pair<size_t, double>> ExpansionSocketPlaces(const std::vector<ExpansionSocketPipe>& run);

// The socket data of a pipe from its pipe system in the catalogue ("AutoExpansionSocket", row of the
// pipe's article: column 0 article, 1 spacing, 2 minimum run length, 3 block file in 2D, 4 in 3D;
// d from "Rohrdaten", column 1). False when the pipe has none.
struct ExpansionSocketData {
  uint32_t article = 0;
  int32_t d = 0, spacing = 0, minimum = 0;
  CString blockFile;  // empty: the module's own symbol
  CString folder;     // the block folder of the catalogue's data file
};
using ExpansionSocketSource = bool (*)(const vxNetBauteil& pipe, ExpansionSocketData& data);
// The number an expansion socket's item carries in its pipe's article set, so that the next
// collection finds it. It is no bill flag: the bill takes the socket as a plain article.
inline constexpr int32_t kExpansionSocketItem = 0x45534D;
// Replaces where the socket data come from (a test); the previous source.
ExpansionSocketSource SetExpansionSocketSource(ExpansionSocketSource source);

// One expansion socket to draw: its plane (origin on the pipe axis, first axis along the pipe).
struct ExpansionSocket {
  CString blockFile;
  vxBasePoint3d origin, xAxis, yAxis;
  double scale = 1.0;
  int32_t d = 0, spacing = 0, minimum = 0;
  uint32_t article = 0;
  CString pipe;
};
// The expansion sockets of the network container they were collected for.
struct ExpansionSocketList {
  CString folder;
  std::vector<ExpansionSocket> sockets;
  const void* container = nullptr;
};
ExpansionSocketList& GetExpansionSocketList();
// Collects the sockets of the siphonic flow paths' runs of pipes (fire collars, cleaning openings,
// section separations and transitions to relief pass over, other components end a run) and adds
// each socket's article to its pipe's article set, once: those of an earlier collection are
// taken out first. The number collected.
int CollectExpansionSockets();
// Draws the collected sockets on the reduction layer (scale × "REDUKTIONFAKTOR" × u); the number
// drawn.
int DrawExpansionSockets();

// Deletes the block references on the reduction layer; their number.
int DeleteReductionSymbols();
// Draws a reduction symbol at every size change and transition to partial filling of the
// siphonic flow paths (only in the drawing host with a captured network); the number drawn.
int DrawReductions();

// ---- electro-fusion sockets

// The block folder of a catalogue data file: its path in upper case up to "MMD" and a separator,
// then `kind` ("2D" or "3D") and the separator; empty without "MMD".
CString CatalogueBlockFolder(const CString& dataFile, const wchar_t* kind);

// One socket to place: its plane (normal along the pipe), size, the installation's start element,
// the component it belongs to, catalogue and pipe system.
struct ElektromuffenPunkt {
  vxBasePoint3d origin, xAxis, yAxis;
  int32_t dn = 0;
  CString startElement, element, catalogue, system;
};
// The sockets at the joints of the selected components; 1 when any, else 0 with the message.
int ComputeElektromuffen(const CStringArray& handles, std::vector<ElektromuffenPunkt>& sockets, CString& message);
// "12056MUFFE": the user's selection gets its sockets as blocks on the fixing layer.
int PlaceCouplings();
