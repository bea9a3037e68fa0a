/*
 * Holds the lists of assets the generator's output must provide, as function-local statics built
 * on first call, so the returned references stay valid for the program's life. sprites() pairs
 * each sprite name with the fewest frames its sheet may have. The sprite tests take each entry as
 * a parameter, load the sheet by name and count the name in the manifest without regard to case.
 * samples() names every sound, read from sounds/ under its lower-cased name, and loopingSamples()
 * picks out those whose end must run straight into their start. Each list feeds a parameterised
 * suite, so every entry becomes a test of its own.
 */
#include "inventory.h"

namespace inventory {

// minFrames is a lower bound, since the sprite test accepts sheets with more frames. Each name
// becomes a test name with every non-alphanumeric character such as '@' turned into '_', so two
// entries that differ only there, or repeat a name, would clash. The manifest check lower-cases
// names, so entries must also differ by more than case.
const std::vector<SpriteNeed>& sprites() {
  // The 80 given to the two text fonts is the weaker bound, because fonts_test separately needs a
  // frame per listed glyph, at least 97 for those fonts.
  static const std::vector<SpriteNeed> list = {
      // Front end and message window.
      {"sprNone", 1}, {"sprBlack", 2}, {"sprLOADING", 1}, {"sprMenuTytul1", 1}, {"sprMenuM", 6}, {"sprMenuCzerw", 3},
      {"sprMenuLoad", 1}, {"sprMenuIcoLS", 2}, {"sprMenuExit", 1}, {"sprMENUexit_no", 6}, {"sprMENUexit_yes", 6},
      {"sprMenuHistory", 1}, {"sprMenuHistorya", 1}, {"sprMenuDioda", 2}, {"sprCredits1", 2}, {"sprCreditsTxs", 1},
      {"sprMenuOpcje", 1}, {"sprMenuHelp", 1}, {"sprKursor", 1}, {"sprMenuMsg", 1}, {"sprMenuBriefing", 1}, {"sprIcons", 5},
      // Status panel.
      {"sprStatusTable", 2}, {"sprStatusAmmo", 3}, {"sprTabelka", 1}, {"sprTabelkaWA", 1}, {"sprpasekEnergy", 2},
      {"SprGeneratorIcon", 1}, {"SprBramaIcon", 1}, {"SprMnichPodestIcon", 1}, {"sprKeyPrad", 2},
      // Fonts (their glyph counts are checked against the font files).
      {"SprFontsNUM", 11}, {"SprFontsMNUM", 13}, {"SprFontsMenu", 80}, {"SprFontsHistory", 80},
      // Player.
      {"sprObject", 53}, {"sprStatekOgien", 10}, {"sprStatekOgienRot", 25}, {"sprSaverPrad", 2}, {"sprOdlamkiDymek", 2},
      // Shots, explosions, debris.
      {"sprPocisk", 2}, {"sprPociskZiel", 2}, {"sprPociskZielLeft", 2}, {"sprPociskRakieta", 2}, {"sprDymekRakieta", 2},
      {"sprWybuchPocisk", 2}, {"sprWybuchRakieta", 2}, {"sprWybuchBig", 12}, {"sprWybuchNiebieski", 1},
      {"sprPociskDzialko", 12}, {"sprPociskLufa", 1}, {"sprPociskKarabin", 2}, {"sprPociskDzida", 3},
      {"sprPociskPlujka", 2}, {"sprPociskPlujkaLeft", 2}, {"sprPociskPlujka@", 2}, {"sprPociskPlujkaLeft@", 2},
      {"sprBossPocisk", 1}, {"SprOdlamki1", 2}, {"SprOdlamki2", 2}, {"SprOdlamki3", 2}, {"SprOdlamki4", 2},
      {"SprOdlamki5", 2}, {"sprPOdl1", 2}, {"sprPOdl2", 2}, {"sprPOdl3", 2}, {"sprOdlamkiDymek1", 2},
      {"sprOdlamkiDymek2", 2}, {"sprGlut1", 2}, {"sprGlut2", 2},
      // Pick-ups.
      {"sprUpgradeFuel", 2}, {"sprUpgradeEnergy", 2}, {"sprUpgradeAmmo", 2}, {"sprUpgradeAmmo2x", 2}, {"sprUpgradeAmmo2", 2},
      {"sprUpgradeRakieta", 2}, {"sprUpgradeBomb", 2}, {"sprUpgradeFire", 2}, {"sprUpgradeDbl", 2}, {"sprUpgradeTrio", 2},
      {"sprUpgradeFriend", 2}, {"sprUpgradeOtoczka", 2}, {"sprFriend", 6},
      // Mission objects.
      {"sprKey1", 2}, {"sprKey2", 2}, {"sprKey3", 2}, {"sprKeyPodstawa", 1}, {"sprMnich1", 2}, {"sprMnichPod1", 1},
      {"sprMnichZabierany", 1}, {"sprPilot", 2}, {"sprPilotPod", 1}, {"sprPilotZabierany", 1}, {"sprGenerator", 2},
      {"sprSaver", 2}, {"sprSaverKierunek", 8}, {"sprSaverKierunekA", 8}, {"sprBramaKey", 1}, {"sprBramaKeyMask", 3},
      {"sprMnichBrama", 1}, {"SprS_d1", 1}, {"sprMnichBramaMnich1", 5}, {"sprBramaDefault", 1}, {"sprBramaDefaultA", 1},
      {"sprMissionComplete", 2},
      // Guns.
      {"sprDzialkoTank", 41}, {"sprDzialkoTankOrigin", 41}, {"sprDzialkoTank@", 1}, {"sprDzialkoA", 40},
      {"sprDzialkoAOrigin", 40}, {"sprDzialkoPoziome", 5}, {"sprDzialkoPoziomeSzyna", 1}, {"sprDzialkoPoziome@", 1},
      {"sprDzialkoPoziomeLufa@", 1}, {"sprDzialkoKarabin_D", 2}, {"sprDzialkoUp", 10}, {"sprDzialkoUpOrigin", 10},
      {"sprDzialkoUp@", 1}, {"sprDzialkoLianyUp", 36}, {"sprDzialkoLianyUpOrigin", 36}, {"sprDzialkoLianyUp@", 1},
      {"sprDzialkoDown", 8}, {"sprDzialkoDownOrigin", 8}, {"sprDzialkoDown@", 1}, {"sprDzialkoPlujka", 20},
      {"sprDzialkoPlujkaLeft", 20}, {"sprDzialkoPlujka@", 2}, {"sprDzialkoPlujkaLeft@", 2}, {"sprDzialkoDzida0", 2},
      {"sprDzialkoDzida1", 2}, {"sprDzialkoDzida2", 2}, {"sprDzialkoDzida3", 2}, {"sprPradPionD", 2}, {"sprPradPionD2", 2},
      {"sprPradPion", 2}, {"sprPradPoziomD", 2}, {"sprPradPoziomD2", 2}, {"sprPradPoziom", 2},
      // Ships.
      {"sprStatekLufa", 23}, {"sprStatekUfo", 11}, {"sprStatekNaprawiacz", 61}, {"sprStatekNaprawiacz@", 1},
      {"sprStatekNaprawiaczA2", 11}, {"sprStatekMucha", 11}, {"sprStatekMuchaCzerwona", 11}, {"sprStatekKolec", 17},
      {"sprStatekWiertolet", 21}, {"sprStatekSmierdziel", 33}, {"sprSmierdzMaterjalizacja", 13}, {"sprStatekPila", 2},
      {"sprStatekPila@", 1}, {"sprStatekBaczek1", 10}, {"sprStatekABaczek1", 11}, {"sprAsteroid", 2}, {"sprAsteroid2", 2},
      {"sprStatekKula", 2}, {"sprStatekNadlatywacz21", 2}, {"sprStatekNadlatywacz22", 2}, {"sprStatekNadlatywacz23", 2},
      {"sprStatekNadlatywacz24", 2}, {"sprStatekNadlatywacz25", 2},
      // Barriers and hazards.
      {"sprZaporaSkala", 1}, {"sprZaporaSwiderDN", 2}, {"sprZaporaSwiderDN2", 2}, {"sprZaporaSwiderUP", 2},
      {"sprZaporaSwiderUP2", 2}, {"sprZaporaGlowa", 2}, {"sprZaporaGlowaDn", 2}, {"sprZaporaOszczepDn", 1},
      {"sprZaporaOszczepDnPod", 1}, {"sprZaporaOszczepKolec", 1}, {"sprScianaLiana", 11}, {"sprScianaLianaGuz", 2},
      {"sprScianaLianaTlo", 1}, {"sprScianaLianaNad", 1}, {"sprScianaLianaNad2", 1}, {"sprGrzyb", 2}, {"sprGrzyb@", 2},
      {"sprPilaBig", 2}, {"sprWulkan", 1},
      // Boss.
      {"sprBoss", 2}, {"sprBossDzialko", 36}, {"sprBossDzialkoOrigin", 36},
  };
  // The same object is returned on every call.
  return list;
}

// Sample names are used verbatim as test names, so they may hold only letters, digits and
// underscores, as every entry here does. Files are found under the lower-cased name, so
// sMenu_Select is read as smenu_select.wav.
const std::vector<std::string>& samples() {
  static const std::vector<std::string> list = {
      "sMenu_Select", "sMenu_accept", "okno01", "pisanie_maszyny", "comp_5min", "comp_10sec", "comp_3sec",
      "comp_upg_time_out", "comp_upg_longshot", "comp_upg_doubleshot", "comp_upg_tripleshot", "upgrade1", "upgrade2",
      "statek_start", "statek_uderza", "alarm", "no_ammo", "strzal_statku", "rocket_fire", "ship_killed", "aaa",
      "uderzenie", "pocisk_uderza", "rocket_deth", "strzal1", "strzal_normal", "strzal_plazma", "prad_strzal",
      "plujka_strzal", "plujka_s", "plujka_death", "strzal_cave", "prad", "naprawiacz_rand", "alarm_kula", "zakl_kamien",
      "explozja_statku", "key_in", "mnich1", "mnich2", "mnich3", "saver", "wylot_z_mapy", "mission_complete",
      "friend_activated", "friend", "pila", "wiertolet", "wiertolet2", "kamienie", "kamienne_wiertla", "pila_big",
      "wlot_statkow"};
  return list;
}

// Every name here also appears in samples(), so each looping sample passes the general length and
// level checks as well as the seam check of its own suite.
const std::vector<std::string>& loopingSamples() {
  static const std::vector<std::string> list = {"pila", "pila_big", "wiertolet", "wiertolet2", "kamienne_wiertla",
                                                "friend", "kamienie", "wlot_statkow"};
  return list;
}

}  // namespace inventory
