// Process-wide display units of every physical quantity of the network
// modules: quantity settings for dialogs and reports, label settings (usBes...)
// for the values written into drawing labels.
#pragma once

#include "netcommon/NetcommonExport.h"

class vxUnitSetting;

NETCOMMON_API vxUnitSetting* usFliessDruck_Pa();
NETCOMMON_API vxUnitSetting* usDruckVerlust_Pa();
NETCOMMON_API vxUnitSetting* usVersorgungsDruck_Pa();
NETCOMMON_API vxUnitSetting* usOeffnungsdruck_Pa();
NETCOMMON_API vxUnitSetting* usDruck_bar();
NETCOMMON_API vxUnitSetting* usVolumenStrom_m3s();
NETCOMMON_API vxUnitSetting* usVolumenStrom_ls();
NETCOMMON_API vxUnitSetting* usVolumenStrom_m3h2();
NETCOMMON_API vxUnitSetting* usDurchflusskoeffizient_m3h();
NETCOMMON_API vxUnitSetting* usMassenstrom_kgs();
NETCOMMON_API vxUnitSetting* usSpuelMenge_l();
NETCOMMON_API vxUnitSetting* usSpeicherVolumen_l();
NETCOMMON_API vxUnitSetting* usLeitungsVolumen_m3();
NETCOMMON_API vxUnitSetting* usTemperatur_K();
NETCOMMON_API vxUnitSetting* usTemperatur_DegC();
NETCOMMON_API vxUnitSetting* usTemperaturDifferenz_K();
NETCOMMON_API vxUnitSetting* usLeistung_W();
NETCOMMON_API vxUnitSetting* usEnergie_kWh();
NETCOMMON_API vxUnitSetting* usLeitungslaenge_m();
NETCOMMON_API vxUnitSetting* usLeitungshoehe_m();
NETCOMMON_API vxUnitSetting* usGeschosshoehe_mm();
NETCOMMON_API vxUnitSetting* usPumpenFoerderHoehe_m();
NETCOMMON_API vxUnitSetting* usSuchradius_mm();
NETCOMMON_API vxUnitSetting* usRohrrauigkeit_mm();
NETCOMMON_API vxUnitSetting* usRohrdurchmesser_mm();
NETCOMMON_API vxUnitSetting* usDaemstaerke_mm();
NETCOMMON_API vxUnitSetting* usGeschwindigkeit_ms();
NETCOMMON_API vxUnitSetting* usNormDurchmesser_DN();
NETCOMMON_API vxUnitSetting* usLambda();
NETCOMMON_API vxUnitSetting* usAusstosszeit_s();
NETCOMMON_API vxUnitSetting* usZeitverlaufTempEntwicklung_h();
NETCOMMON_API vxUnitSetting* usBesDiffDruck_Pa();
NETCOMMON_API vxUnitSetting* usBesDruckVerlustPipe_Pa();
NETCOMMON_API vxUnitSetting* usBesDruckVerlustTot_Pa();
NETCOMMON_API vxUnitSetting* usBesDruckVerlustValve_Pa();
NETCOMMON_API vxUnitSetting* usBesDruckVerlustZeta_Pa();
NETCOMMON_API vxUnitSetting* usBesDruckVerlustMax_Pa();
NETCOMMON_API vxUnitSetting* usBesDruckVerlustTrans_Pa();
NETCOMMON_API vxUnitSetting* usBesFliessdruckMin_Pa();
NETCOMMON_API vxUnitSetting* usBesVersorgungsdruck_Pa();
NETCOMMON_API vxUnitSetting* usBesVordruck_Bar();
NETCOMMON_API vxUnitSetting* usBesRWert_PaM();
NETCOMMON_API vxUnitSetting* usBesFliessGeschwindigkeit();
NETCOMMON_API vxUnitSetting* usBesLaenge_m();
NETCOMMON_API vxUnitSetting* usBesHaltedruckhoehe_m();
NETCOMMON_API vxUnitSetting* usBesHoehe_m();
NETCOMMON_API vxUnitSetting* usBesVolumenstrom_m3s();
NETCOMMON_API vxUnitSetting* usBesVolumenstromDesign_m3s();
NETCOMMON_API vxUnitSetting* usBesVolumenstromKalt_m3s();
NETCOMMON_API vxUnitSetting* usBesVolumenstromWarm_m3s();
NETCOMMON_API vxUnitSetting* usBesVolumenstromMax_m3s();
NETCOMMON_API vxUnitSetting* usBesVolumenstromMaxCon_m3s();
NETCOMMON_API vxUnitSetting* usBesVolumenstromSum_m3s();
NETCOMMON_API vxUnitSetting* usBesVolumenstromSumC_m3s();
NETCOMMON_API vxUnitSetting* usBesVolumenstromSumH_m3s();
NETCOMMON_API vxUnitSetting* usBesDauerdurchfluss_m3s();
NETCOMMON_API vxUnitSetting* usBesDauerdurchflussK_m3s();
NETCOMMON_API vxUnitSetting* usBesDauerdurchflussW_m3s();
NETCOMMON_API vxUnitSetting* usBesVolumenstromLoesch_m3s();
NETCOMMON_API vxUnitSetting* usBesVolumenstromPumpe_m3s();
NETCOMMON_API vxUnitSetting* usBesMassenstrom_kgs();
NETCOMMON_API vxUnitSetting* usBesVolumenAusdehnung_l();
NETCOMMON_API vxUnitSetting* usBesVolumen_m3();
NETCOMMON_API vxUnitSetting* usBesTemperatur_K();
NETCOMMON_API vxUnitSetting* usBesKvWert_m3h();
NETCOMMON_API vxUnitSetting* usBesDurchmesser_m();
NETCOMMON_API vxUnitSetting* usBesNormDurchmesser_DN();
NETCOMMON_API vxUnitSetting* usBesWaermestrom_W();
NETCOMMON_API vxUnitSetting* usBesAusstosszeit_s();
NETCOMMON_API vxUnitSetting* usBesFixtureUnit_eins();
