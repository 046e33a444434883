/*
 * Brings the working drawing to the state wall construction starts from. It runs once through the
 * shared variable table and layer managers: defaults go in with make, an installation and a storey
 * are added where their managers are empty, trades, components and a medium follow, and the
 * caller's settings are written last with make_set. Nothing is returned, so a caller learns of no
 * failure here.
 */
#include "shell/PrepareDrawing.h"

#include "base3d/framework/FrameworkHelpers.h"
#include "base3d/framework/base3dLayers.h"
#include "base3d/framework/vxLayerPartManagers.h"
#include "cadcommon/VexaroVars.h"
#include "shell/BathShell.h"

void prepareDrawing(const CIfIwandSettings& s) {
  VEXAROVARS* vars = bathVars();
  vars->make(L"VX3D_ZEICHNUNGSTYP", 2, 0);
  vars->make(L"KONSTRUKTIONSHOEHE", 0.0, 0);
  vars->make(L"ERDGESCHOSSHOEHE", 0.0, 0);
  vars->make(L"ZEICHNUNGSEINHEIT", 1.0, 0);
  vars->make(L"LAYERVERWALTUNG", 1, 0);
  vars->make(L"VX3D_LAYERMASKE", L"<<EEE>>_<<AAAA>>_<<GG>>_<<PP>>_<<KKKKKKKK>>_<<MMMM>>", 0);
  vars->make(L"VX3D_LAST_ASSISTENT_PROFILE", L"3D Badgestaltung", 0);

  // One existing installation is enough to skip this; the fallback uses ".." both as its key and
  // as its layer code.
  if (vxAnlagenManager::instance()->getCount() == 0) {
    auto* rec = new vxAnlageRecord;
    rec->setBezeichnung(bathTranslate(L"@Anlage@Keine Anlage"));
    rec->setLayerkuerzel(L"..");
    rec->setFlag(1);
    vxAnlagenManager::instance()->add(L"..", rec);
  }
  if (vxGeschossManager::instance()->getCount() == 0) {
    auto* rec = new vxGeschossRecord;
    // The 200 added to the room height is the 200 passed again further on: a room height of 2600
    // gives 2800.
    rec->set(bathTranslate(L"@Geschoss@Erdgeschoss"), bathTranslate(L"@LKzl Geschoss 'Erdgeschoss'@EG"),
             s.roomHeight + 200, s.floorBuildUp, 0, 200, 1);
    vxGeschossManager::instance()->add(L"00", rec);
  }
  FrameworkHelpers::appendGewerk(L"Architektur", L"A", L"A", L"Architektur 3D");
  FrameworkHelpers::appendGewerk(L"Sanitär", L"S", L"S", L"Planung Sanitaer 3D");
  // Name and layer code follow the language, while the key between them is a fixed literal.
  FrameworkHelpers::appendKomponente(bathTranslate(L"@Komponente@Vorwände"), L"VWÄNDE",
                                     bathTranslate(L"@LKzl Komp 'Vorwände'@VWÄNDE"), 120, 25);
  FrameworkHelpers::appendKomponente(base3dLayers::GetDisplayString(L"KOMPONENTE_BTZUBEHOER"), L"BTZUB",
                                     base3dLayers::GetDisplayString(L"KOMPONENTE_BTZUBEHOER_LKRZ"), 7, 25);
  FrameworkHelpers::appendKomponente(bathTranslate(L"@Komponente@Befestigungen"), L"BEFEST",
                                     bathTranslate(L"@LKzl Komp 'Befestigungen'@BEFEST"), 7, 25);
  FrameworkHelpers::appendKomponente(L"Bemassung", L"BEMASSEN", L"BEMASSEN", 7, 25);
  FrameworkHelpers::appendMedium(L"<ohne>", L"$OHNE$", L"", 7, -1, L"Continuous");

  // The casts fix the type handed to make_set, whatever type the settings field has.
  vars->make_set(L"IW_VERKLEIDUNGSDICKE", static_cast<double>(s.claddingThickness), 0);
  vars->make_set(L"IW_MAX_STABLAENGE", static_cast<double>(s.maxBarLength), 0);
  vars->make_set(L"IW_VORMONTAGE", static_cast<int>(s.preAssembly), 0);
  vars->make_set(L"IW_MAX_WANDLAENGE", static_cast<double>(s.maxWallLength), 0);
  vars->make_set(L"IW_MAX_WANDBREITE", static_cast<double>(s.maxWallWidth), 0);
  vars->make_set(L"IW_MAX_WANDGEWICHT", static_cast<double>(s.maxWallWeight), 0);
  vars->make_set(L"IW_VERKLEIDUNGSPLATTE_TYP", static_cast<int>(s.boardType), 1);
  // The sense is reversed: shortTexts 0 stores 1, anything else stores 0.
  vars->make_set(L"STL_LANGTEXT", s.shortTexts == 0 ? 1 : 0, 1);
  vars->make_set(L"STL_GANZEWAND", 0, 1);
  vars->make_set(L"STL_AUSGABE_SCHIENE_TYP", static_cast<int>(s.railOutput), 1);
  vars->make_set(L"STL_AUSGABE_VERBINDER_TYP", static_cast<int>(s.connectorOutput), 1);
  // Codes 1 and 2 change places: 0 stays 0, 1 becomes 2, and every other value becomes 1.
  vars->make_set(L"STL_AUSGABE_BEPLANKUNGS_TYP", s.boardOutput == 0 ? 0 : s.boardOutput == 1 ? 2 : 1, 1);
  vars->make_set(L"STL_AUSGABE_SPACHTEL_TYP", static_cast<int>(s.fillerOutput), 1);
}
