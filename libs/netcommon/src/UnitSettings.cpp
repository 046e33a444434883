// The unit settings of every quantity and label value, as library statics in table order.
#include "netcommon/UnitSettings.h"

#include <corebase/Units.h>

// Static objects of the library: built in table order at load, destroyed in
// reverse order at unload. Key, display name, base unit, target unit, format,
// precision, text check, value callback, flag.
namespace {

vxUnitSetting s_usFliessDruck_Pa(L"usFliessDruck_Pa", L"Flie\u00dfdruck", 19001, 19002, 0, 1, nullptr, nullptr, true);
vxUnitSetting s_usDruckVerlust_Pa(L"usDruckVerlust_Pa", L"Druckverlust", 19001, 19002, 0, 1, nullptr, nullptr, true);
vxUnitSetting s_usVersorgungsDruck_Pa(L"usVersorgungsDruck_Pa", L"Versorgungsdruck", 19001, 19002, 0, 1, nullptr,
                                      nullptr, true);
vxUnitSetting s_usOeffnungsdruck_Pa(L"usOeffnungsdruck_Pa", L"\u00d6ffnungsdruck", 19001, 19002, 0, 1, nullptr, nullptr,
                                    true);
vxUnitSetting s_usDruck_bar(L"usDruck_bar", L"Druck", 19006, 19006, 0, 1, nullptr, nullptr, true);
vxUnitSetting s_usVolumenStrom_m3s(L"usVolumenStrom_m3s", L"Durchfl\u00fcsse (Verbraucher, ...)", 15002, 15003, 0, 2,
                                   nullptr, nullptr, true);
vxUnitSetting s_usVolumenStrom_ls(L"usVolumenStrom_ls", L"Durchfl\u00fcsse (Flie\u00dfweg, ...)", 15003, 15003, 0, 2,
                                  nullptr, nullptr, true);
vxUnitSetting s_usVolumenStrom_m3h2(L"usVolumenStrom_m3h2", L"Durchfl\u00fcsse (Ventile, Pumpen, ...)", 15001, 15005, 0,
                                    1, nullptr, nullptr, true);
vxUnitSetting s_usDurchflusskoeffizient_m3h(L"usDurchflusskoeffizient_m3h", L"Durchflusskoeffizient", 15001, 15001, 0,
                                            2, nullptr, nullptr, true);
vxUnitSetting s_usMassenstrom_kgs(L"usMassenstrom_kgs", L"Massenstrom", 16003, 16001, 0, 1, nullptr, nullptr, true);
vxUnitSetting s_usSpuelMenge_l(L"usSpuelMenge_l", L"Sp\u00fclmenge", 3003, 3003, 0, 1, nullptr, nullptr, true);
vxUnitSetting s_usSpeicherVolumen_l(L"usSpeicherVolumen_l", L"Speichervolumen", 3003, 3003, 0, 1, nullptr, nullptr,
                                    true);
vxUnitSetting s_usLeitungsVolumen_m3(L"usLeitungsVolumen_m3", L"Leitungsvolumen", 3001, 3003, 0, 1, nullptr, nullptr,
                                     true);
vxUnitSetting s_usTemperatur_K(L"usTemperatur_K", L"tech. Temperaturen, ...", 5001, 5002, 0, 1, nullptr, nullptr, true);
vxUnitSetting s_usTemperatur_DegC(L"usTemperatur_DegC", L"Umgebungstemperaturen, ...", 5002, 5002, 0, 1, nullptr,
                                  nullptr, true);
vxUnitSetting s_usTemperaturDifferenz_K(L"usTemperaturDifferenz_K", L"Temperaturdifferenz", 6001, 6001, 0, 1, nullptr,
                                        nullptr, true);
vxUnitSetting s_usLeistung_W(L"usLeistung_W", L"Leistung", 7001, 7001, 0, 1, nullptr, nullptr, true);
vxUnitSetting s_usEnergie_kWh(L"usEnergie_kWh", L"Energie", 27007, 27007, 0, 1, nullptr, nullptr, true);
vxUnitSetting s_usLeitungslaenge_m(L"usLeitungslaenge_m", L"Leitungsl\u00e4nge", 1001, 1001, 0, 2, nullptr, nullptr,
                                   true);
vxUnitSetting s_usLeitungshoehe_m(L"usLeitungshoehe_m", L"Leitungsh\u00f6he", 1001, 1001, 0, 2, nullptr, nullptr, true);
vxUnitSetting s_usGeschosshoehe_mm(L"usGeschosshoehe_mm", L"Geschossh\u00f6he", 1004, 1004, 0, 0, nullptr, nullptr,
                                   true);
vxUnitSetting s_usPumpenFoerderHoehe_m(L"usPumpenFoerderHoehe_m", L"Pumpenf\u00f6rderh\u00f6he", 1001, 1001, 0, 2,
                                       nullptr, nullptr, true);
vxUnitSetting s_usSuchradius_mm(L"usSuchradius_mm", L"Suchradius", 1004, 1004, 0, 1, nullptr, nullptr, true);
vxUnitSetting s_usRohrrauigkeit_mm(L"usRohrrauigkeit_mm", L"Rohrrauigkeit", 1004, 1004, 0, 4, nullptr, nullptr, true);
vxUnitSetting s_usRohrdurchmesser_mm(L"usRohrdurchmesser_mm", L"Rohrdurchmesser", 1004, 1004, 0, 1, nullptr, nullptr,
                                     true);
vxUnitSetting s_usDaemstaerke_mm(L"usDaemstaerke_mm", L"D\u00e4mmst\u00e4rke", 1004, 1004, 0, 1, nullptr, nullptr,
                                 true);
vxUnitSetting s_usGeschwindigkeit_ms(L"usGeschwindigkeit_ms", L"Flie\u00dfgeschwindigkeit", 21001, 21001, 0, 2, nullptr,
                                     nullptr, true);
vxUnitSetting s_usNormDurchmesser_DN(L"usNormDurchmesser_DN", L"Nennweite", 81001, 81001, 0, 0, nullptr, nullptr, true);
vxUnitSetting s_usLambda(L"usLambda", L"W\u00e4rmeleitf\u00e4higkeit", 9001, 9001, 0, 4, nullptr, nullptr, true);
vxUnitSetting s_usAusstosszeit_s(L"usAusstosszeit_s", L"Aussto\u00dfzeit", 12001, 12001, 0, 1, nullptr, nullptr, true);
vxUnitSetting s_usZeitverlaufTempEntwicklung_h(L"usZeitverlaufTempEntwicklung_h", L"Zeitverlauf", 12003, 12003, 0, 1,
                                               nullptr, nullptr, true);
vxUnitSetting s_usBesDiffDruck_Pa(L"usBesDiffDruck_Pa", L"Beschrifter: Differenzdruck", 19001, 19001, 0, 0, nullptr,
                                  nullptr, true);
vxUnitSetting s_usBesDruckVerlustPipe_Pa(L"usBesDruckVerlustPipe_Pa", L"Beschrifter: Druckverlust Rohr", 19001, 19001,
                                         0, 0, nullptr, nullptr, true);
vxUnitSetting s_usBesDruckVerlustTot_Pa(L"usBesDruckVerlustTot_Pa", L"Beschrifter: Druckverlust gesamt", 19001, 19001,
                                        0, 0, nullptr, nullptr, true);
vxUnitSetting s_usBesDruckVerlustValve_Pa(L"usBesDruckVerlustValve_Pa", L"Beschrifter: Druckverlust Armatur", 19001,
                                          19001, 0, 0, nullptr, nullptr, true);
vxUnitSetting s_usBesDruckVerlustZeta_Pa(L"usBesDruckVerlustZeta_Pa", L"Beschrifter: Druckverlust Einzelwiderstand",
                                         19001, 19001, 0, 0, nullptr, nullptr, true);
vxUnitSetting s_usBesDruckVerlustMax_Pa(L"usBesDruckVerlustMax_Pa", L"Beschrifter: Druckverlust max.", 19001, 19001, 0,
                                        0, nullptr, nullptr, true);
vxUnitSetting s_usBesDruckVerlustTrans_Pa(L"usBesDruckVerlustTrans_Pa", L"Beschrifter: Druckverlust durchgang", 19001,
                                          19001, 0, 0, nullptr, nullptr, true);
vxUnitSetting s_usBesFliessdruckMin_Pa(L"usBesFliessdruckMin_Pa", L"Beschrifter: Flie\u00dfdruck min.", 19001, 19001, 0,
                                       0, nullptr, nullptr, true);
vxUnitSetting s_usBesVersorgungsdruck_Pa(L"usBesVersorgungsdruck_Pa", L"Beschrifter: Versorgungsdruck", 19001, 19001, 0,
                                         0, nullptr, nullptr, true);
vxUnitSetting s_usBesVordruck_Bar(L"usBesVordruck_Bar", L"Beschrifter: Vordruck", 19006, 19006, 0, 0, nullptr, nullptr,
                                  true);
vxUnitSetting s_usBesRWert_PaM(L"usBesRWert_PaM", L"Beschrifter: Rohrreibungsdruckverlust", 18001, 18001, 0, 2, nullptr,
                               nullptr, true);
vxUnitSetting s_usBesFliessGeschwindigkeit(L"usBesFliessGeschwindigkeit", L"Beschrifter: Flie\u00dfgeschwindigkeit",
                                           21001, 21001, 0, 2, nullptr, nullptr, true);
vxUnitSetting s_usBesLaenge_m(L"usBesLaenge_m", L"Beschrifter: L\u00e4nge", 1001, 1001, 0, 1, nullptr, nullptr, true);
vxUnitSetting s_usBesHaltedruckhoehe_m(L"usBesHaltedruckhoehe_m", L"Beschrifter: Haltedruckh\u00f6he Anlage", 1001,
                                       1001, 0, 1, nullptr, nullptr, true);
vxUnitSetting s_usBesHoehe_m(L"usBesHoehe_m", L"Beschrifter: H\u00f6he", 1001, 1001, 0, 1, nullptr, nullptr, true);
vxUnitSetting s_usBesVolumenstrom_m3s(L"usBesVolumenstrom_m3s", L"Beschrifter: Volumenstrom", 15002, 15001, 0, 2,
                                      nullptr, nullptr, true);
vxUnitSetting s_usBesVolumenstromDesign_m3s(L"usBesVolumenstromDesign_m3s",
                                            L"Beschrifter: Volumenstrom (Nenngr\u00f6\u00dfe)", 15002, 15001, 0, 1,
                                            nullptr, nullptr, true);
vxUnitSetting s_usBesVolumenstromKalt_m3s(L"usBesVolumenstromKalt_m3s", L"Beschrifter: Durchfluss kalt", 15002, 15003,
                                          0, 2, nullptr, nullptr, true);
vxUnitSetting s_usBesVolumenstromWarm_m3s(L"usBesVolumenstromWarm_m3s", L"Beschrifter: Durchfluss warm", 15002, 15003,
                                          0, 2, nullptr, nullptr, true);
vxUnitSetting s_usBesVolumenstromMax_m3s(L"usBesVolumenstromMax_m3s", L"Beschrifter: Spitzendurchfluss", 15002, 15003,
                                         0, 2, nullptr, nullptr, true);
vxUnitSetting s_usBesVolumenstromMaxCon_m3s(L"usBesVolumenstromMaxCon_m3s",
                                            L"Beschrifter: Spitzen- und Dauerdurchfluss", 15002, 15003, 0, 2, nullptr,
                                            nullptr, true);
vxUnitSetting s_usBesVolumenstromSum_m3s(L"usBesVolumenstromSum_m3s", L"Beschrifter: Summendurchfluss", 15002, 15003, 0,
                                         2, nullptr, nullptr, true);
vxUnitSetting s_usBesVolumenstromSumC_m3s(L"usBesVolumenstromSumC_m3s", L"Beschrifter: Summendurchfluss kalt", 15002,
                                          15003, 0, 2, nullptr, nullptr, true);
vxUnitSetting s_usBesVolumenstromSumH_m3s(L"usBesVolumenstromSumH_m3s", L"Beschrifter: Summendurchfluss warm", 15002,
                                          15003, 0, 2, nullptr, nullptr, true);
vxUnitSetting s_usBesDauerdurchfluss_m3s(L"usBesDauerdurchfluss_m3s", L"Beschrifter: Dauerdurchfluss", 15002, 15003, 0,
                                         2, nullptr, nullptr, true);
vxUnitSetting s_usBesDauerdurchflussK_m3s(L"usBesDauerdurchflussK_m3s", L"Beschrifter: Dauerdurchfluss kalt", 15002,
                                          15003, 0, 2, nullptr, nullptr, true);
vxUnitSetting s_usBesDauerdurchflussW_m3s(L"usBesDauerdurchflussW_m3s", L"Beschrifter: Dauerdurchfluss warm", 15002,
                                          15003, 0, 2, nullptr, nullptr, true);
vxUnitSetting s_usBesVolumenstromLoesch_m3s(L"usBesVolumenstromLoesch_m3s", L"Beschrifter: Durchfluss L\u00f6schwasser",
                                            15002, 15003, 0, 2, nullptr, nullptr, true);
vxUnitSetting s_usBesVolumenstromPumpe_m3s(L"usBesVolumenstromPumpe_m3s", L"Beschrifter: Volumenstrom Pumpe", 15002,
                                           15001, 0, 2, nullptr, nullptr, true);
vxUnitSetting s_usBesMassenstrom_kgs(L"usBesMassenstrom_kgs", L"Beschrifter: Massenstrom (Zirkulation)", 16003, 16001,
                                     0, 1, nullptr, nullptr, true);
vxUnitSetting s_usBesVolumenAusdehnung_l(L"usBesVolumenAusdehnung_l", L"Beschrifter: Ausdehnungsvolumen", 3003, 3003, 0,
                                         0, nullptr, nullptr, true);
vxUnitSetting s_usBesVolumen_m3(L"usBesVolumen_m3", L"Beschrifter: Leitungsvolumen", 3001, 3001, 0, 0, nullptr, nullptr,
                                true);
vxUnitSetting s_usBesTemperatur_K(L"usBesTemperatur_K", L"Beschrifter: Temperatur", 5001, 5002, 0, 1, nullptr, nullptr,
                                  true);
vxUnitSetting s_usBesKvWert_m3h(L"usBesKvWert_m3h", L"Beschrifter: Kv-Wert", 15001, 15001, 0, 3, nullptr, nullptr,
                                true);
vxUnitSetting s_usBesDurchmesser_m(L"usBesDurchmesser_m", L"Beschrifter: Durchmesser", 1001, 1004, 0, 1, nullptr,
                                   nullptr, true);
vxUnitSetting s_usBesNormDurchmesser_DN(L"usBesNormDurchmesser_DN", L"Beschrifter: Nennweite", 81001, 81001, 0, 0,
                                        nullptr, nullptr, true);
vxUnitSetting s_usBesWaermestrom_W(L"usBesWaermestrom_W", L"Beschrifter: W\u00e4rmestrom", 7001, 7001, 0, 0, nullptr,
                                   nullptr, true);
vxUnitSetting s_usBesAusstosszeit_s(L"usBesAusstosszeit_s", L"Beschrifter: Aussto\u00dfzeit", 12001, 12001, 0, 1,
                                    nullptr, nullptr, true);
vxUnitSetting s_usBesFixtureUnit_eins(L"usBesFixtureUnit_eins", L"Beschrifter: Durchflusseinheit", 1000003, 1000003, 0,
                                      1, nullptr, nullptr, true);

}  // namespace

vxUnitSetting* usFliessDruck_Pa() { return &s_usFliessDruck_Pa; }
vxUnitSetting* usDruckVerlust_Pa() { return &s_usDruckVerlust_Pa; }
vxUnitSetting* usVersorgungsDruck_Pa() { return &s_usVersorgungsDruck_Pa; }
vxUnitSetting* usOeffnungsdruck_Pa() { return &s_usOeffnungsdruck_Pa; }
vxUnitSetting* usDruck_bar() { return &s_usDruck_bar; }
vxUnitSetting* usVolumenStrom_m3s() { return &s_usVolumenStrom_m3s; }
vxUnitSetting* usVolumenStrom_ls() { return &s_usVolumenStrom_ls; }
vxUnitSetting* usVolumenStrom_m3h2() { return &s_usVolumenStrom_m3h2; }
vxUnitSetting* usDurchflusskoeffizient_m3h() { return &s_usDurchflusskoeffizient_m3h; }
vxUnitSetting* usMassenstrom_kgs() { return &s_usMassenstrom_kgs; }
vxUnitSetting* usSpuelMenge_l() { return &s_usSpuelMenge_l; }
vxUnitSetting* usSpeicherVolumen_l() { return &s_usSpeicherVolumen_l; }
vxUnitSetting* usLeitungsVolumen_m3() { return &s_usLeitungsVolumen_m3; }
vxUnitSetting* usTemperatur_K() { return &s_usTemperatur_K; }
vxUnitSetting* usTemperatur_DegC() { return &s_usTemperatur_DegC; }
vxUnitSetting* usTemperaturDifferenz_K() { return &s_usTemperaturDifferenz_K; }
vxUnitSetting* usLeistung_W() { return &s_usLeistung_W; }
vxUnitSetting* usEnergie_kWh() { return &s_usEnergie_kWh; }
vxUnitSetting* usLeitungslaenge_m() { return &s_usLeitungslaenge_m; }
vxUnitSetting* usLeitungshoehe_m() { return &s_usLeitungshoehe_m; }
vxUnitSetting* usGeschosshoehe_mm() { return &s_usGeschosshoehe_mm; }
vxUnitSetting* usPumpenFoerderHoehe_m() { return &s_usPumpenFoerderHoehe_m; }
vxUnitSetting* usSuchradius_mm() { return &s_usSuchradius_mm; }
vxUnitSetting* usRohrrauigkeit_mm() { return &s_usRohrrauigkeit_mm; }
vxUnitSetting* usRohrdurchmesser_mm() { return &s_usRohrdurchmesser_mm; }
vxUnitSetting* usDaemstaerke_mm() { return &s_usDaemstaerke_mm; }
vxUnitSetting* usGeschwindigkeit_ms() { return &s_usGeschwindigkeit_ms; }
vxUnitSetting* usNormDurchmesser_DN() { return &s_usNormDurchmesser_DN; }
vxUnitSetting* usLambda() { return &s_usLambda; }
vxUnitSetting* usAusstosszeit_s() { return &s_usAusstosszeit_s; }
vxUnitSetting* usZeitverlaufTempEntwicklung_h() { return &s_usZeitverlaufTempEntwicklung_h; }
vxUnitSetting* usBesDiffDruck_Pa() { return &s_usBesDiffDruck_Pa; }
vxUnitSetting* usBesDruckVerlustPipe_Pa() { return &s_usBesDruckVerlustPipe_Pa; }
vxUnitSetting* usBesDruckVerlustTot_Pa() { return &s_usBesDruckVerlustTot_Pa; }
vxUnitSetting* usBesDruckVerlustValve_Pa() { return &s_usBesDruckVerlustValve_Pa; }
vxUnitSetting* usBesDruckVerlustZeta_Pa() { return &s_usBesDruckVerlustZeta_Pa; }
vxUnitSetting* usBesDruckVerlustMax_Pa() { return &s_usBesDruckVerlustMax_Pa; }
vxUnitSetting* usBesDruckVerlustTrans_Pa() { return &s_usBesDruckVerlustTrans_Pa; }
vxUnitSetting* usBesFliessdruckMin_Pa() { return &s_usBesFliessdruckMin_Pa; }
vxUnitSetting* usBesVersorgungsdruck_Pa() { return &s_usBesVersorgungsdruck_Pa; }
vxUnitSetting* usBesVordruck_Bar() { return &s_usBesVordruck_Bar; }
vxUnitSetting* usBesRWert_PaM() { return &s_usBesRWert_PaM; }
vxUnitSetting* usBesFliessGeschwindigkeit() { return &s_usBesFliessGeschwindigkeit; }
vxUnitSetting* usBesLaenge_m() { return &s_usBesLaenge_m; }
vxUnitSetting* usBesHaltedruckhoehe_m() { return &s_usBesHaltedruckhoehe_m; }
vxUnitSetting* usBesHoehe_m() { return &s_usBesHoehe_m; }
vxUnitSetting* usBesVolumenstrom_m3s() { return &s_usBesVolumenstrom_m3s; }
vxUnitSetting* usBesVolumenstromDesign_m3s() { return &s_usBesVolumenstromDesign_m3s; }
vxUnitSetting* usBesVolumenstromKalt_m3s() { return &s_usBesVolumenstromKalt_m3s; }
vxUnitSetting* usBesVolumenstromWarm_m3s() { return &s_usBesVolumenstromWarm_m3s; }
vxUnitSetting* usBesVolumenstromMax_m3s() { return &s_usBesVolumenstromMax_m3s; }
vxUnitSetting* usBesVolumenstromMaxCon_m3s() { return &s_usBesVolumenstromMaxCon_m3s; }
vxUnitSetting* usBesVolumenstromSum_m3s() { return &s_usBesVolumenstromSum_m3s; }
vxUnitSetting* usBesVolumenstromSumC_m3s() { return &s_usBesVolumenstromSumC_m3s; }
vxUnitSetting* usBesVolumenstromSumH_m3s() { return &s_usBesVolumenstromSumH_m3s; }
vxUnitSetting* usBesDauerdurchfluss_m3s() { return &s_usBesDauerdurchfluss_m3s; }
vxUnitSetting* usBesDauerdurchflussK_m3s() { return &s_usBesDauerdurchflussK_m3s; }
vxUnitSetting* usBesDauerdurchflussW_m3s() { return &s_usBesDauerdurchflussW_m3s; }
vxUnitSetting* usBesVolumenstromLoesch_m3s() { return &s_usBesVolumenstromLoesch_m3s; }
vxUnitSetting* usBesVolumenstromPumpe_m3s() { return &s_usBesVolumenstromPumpe_m3s; }
vxUnitSetting* usBesMassenstrom_kgs() { return &s_usBesMassenstrom_kgs; }
vxUnitSetting* usBesVolumenAusdehnung_l() { return &s_usBesVolumenAusdehnung_l; }
vxUnitSetting* usBesVolumen_m3() { return &s_usBesVolumen_m3; }
vxUnitSetting* usBesTemperatur_K() { return &s_usBesTemperatur_K; }
vxUnitSetting* usBesKvWert_m3h() { return &s_usBesKvWert_m3h; }
vxUnitSetting* usBesDurchmesser_m() { return &s_usBesDurchmesser_m; }
vxUnitSetting* usBesNormDurchmesser_DN() { return &s_usBesNormDurchmesser_DN; }
vxUnitSetting* usBesWaermestrom_W() { return &s_usBesWaermestrom_W; }
vxUnitSetting* usBesAusstosszeit_s() { return &s_usBesAusstosszeit_s; }
vxUnitSetting* usBesFixtureUnit_eins() { return &s_usBesFixtureUnit_eins; }
