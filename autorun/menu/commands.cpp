/*
 * Stateless helpers for the menu's commands: matching a button label to a command, building a
 * started program's command line, choosing the game's volume search path, and turning a DirectX
 * set-up result into its message. The app calls them from its command handler.
 */
#include "commands.h"

#include <cstring>
#include <utility>

#include "talvek/plat/proc.h"
#include "talvek/plat/text.h"
#include "talvek/strings.h"

namespace autorun {
namespace {

// Lengths are compared first, then each character folded for ASCII case, so "BUTTON.Play" matches
// "button.play".
bool SameAscii(const std::string& a, const char* b) {
  if (a.size() != std::strlen(b)) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (plat::text::FoldAscii(a[i]) != plat::text::FoldAscii(b[i])) return false;
  return true;
}

// Adds '/' unless the folder already ends in '/' or '\'; an empty folder stays empty, so no lone
// '/' appears.
std::string WithSeparator(std::string folder) {
  if (!folder.empty() && folder.back() != '/' && folder.back() != '\\') folder += '/';
  return folder;
}

// One argument in double quotes, inner quotes doubled (the tokenizer reads them back as one).
std::string Quoted(const std::string& text) {
  std::string out = "\"";
  // E.g. a"b becomes "a""b".
  for (char ch : text) out += ch == '"' ? std::string("\"\"") : std::string(1, ch);
  return out + "\"";
}

}  // namespace

Command CommandOf(const std::string& label) {
  static const std::pair<const char*, Command> kLabels[] = {
      {"button.exit", Command::Exit},         {"button.ordering", Command::Ordering},
      {"button.home", Command::Home},         {"button.readme", Command::Readme},
      {"button.license", Command::License},   {"button.directx", Command::DirectX},
      {"button.play", Command::Play},         {"button.install", Command::Install},
      {"button.uninstall", Command::Uninstall}, {"button.trouble", Command::Trouble}};
  // Linear search over the ten labels; any other label, the empty one included, gives None.
  for (const auto& [text, command] : kLabels)
    if (SameAscii(label, text)) return command;
  return Command::None;
}

std::string ProgramCommandLine(const char* folder, const std::string& command,
                               const char* searchPath) {
  std::vector<std::string> words = plat::proc::SplitCommandLine(command);
  // An empty word list gives an empty command line.
  if (words.empty()) return std::string();
  // The program's path keeps its name and extension: the folder is joined in front of it.
  std::string program = folder ? WithSeparator(folder) + words[0] : words[0];
  // The program path is joined alone so it gets its own quoting; the remaining words follow after
  // one blank.
  std::string line = plat::proc::JoinCommandLine({program});
  words.erase(words.begin());
  if (!words.empty()) line += " " + plat::proc::JoinCommandLine(words);
  // E.g. the search path "*.VOL" adds the quoted argument "File\SearchPath=*.VOL".
  if (searchPath) line += " " + Quoted(std::string("File\\SearchPath=") + searchPath);
  return line;
}

std::string PlaySearchPath(LONG installMode, const std::string& currentFolder) {
  // Mode 2 gives only the pattern; any other mode adds the current folder's "*.VOL" path after a
  // ';'.
  if (installMode == 2) return "*.VOL";
  char path[MAX_PATH];
  std::string folder = WithSeparator(currentFolder);
  vqeStrMakePath(path, folder.c_str(), folder.c_str(), "*.VOL", "*.VOL");
  return std::string("*.VOL;") + path;
}

std::string DirectXResultText(int result, bool& asksRestart) {
  static const char* const kFailed = "Błąd instalacji DirectX!\n";
  // Cleared first, so only case 1 leaves it true.
  asksRestart = false;
  // Negative results are failures or aborts; -10 and any value not listed get the unknown-error
  // text.
  switch (result) {
    case 0: return "Instalacja DirectX zakończona pomyślnie.";
    case 1:
      asksRestart = true;
      return "Instalacja DirectX zakończona pomyślnie.\nMusisz zamknąć Windows i uruchomić "
             "ponownie aby zaktywować DirectX.\n\nCzy chcesz zamknąć system teraz?\n";
    case -1: return std::string(kFailed) + "Wersja twojego systemu nie jest obsługiwana przez DirectX.";
    case -2: return std::string(kFailed) + "Jeden z plików źródłowych nie może być odnaleziony.";
    case -3: return std::string(kFailed) + "Rozmiar jednego z plików jest niepoprawny albo nie da się go sprawdzić.";
    case -4: return std::string(kFailed) + "Data jednego z plików jest niepoprawna albo nie da się go sprawdzić.";
    case -5: return std::string(kFailed) + "Wersja jednego z plików jest niepoprawna albo nie da się go sprawdzić.";
    case -6: return std::string(kFailed) + "Zbyt mało miejsca na dysku.";
    case -7: return std::string(kFailed) + "Nie można odnaleźć wymaganego plik INF.";
    case -8: return std::string(kFailed) + "Nie można odnaleźć foldera roboczego.";
    case -9:
      return "Wewnętrzny błąd instalacji DirectX!\nZamknij system i uruchom go ponownie, a "
             "następnie\nspróbuj jeszcze raz zainstalować DirectX.";
    case -11: return std::string(kFailed) + "Twój system operacyjny nie jest obsługiwany przez DirectX.";
    case -12:
      return "Instalacja DirectX została przerwana. To może powodować problemy w przyszłości.\n"
             "Przeprowadź pełną instalację DirectX tak szybko jak to jest możliwe.";
    case -13:
      return std::string(kFailed) +
             "Steroniki DirectX dla windows NT można zainstalować lub zaktualizować\ntylko "
             "instalując nową wersję systemu albo Service Pack.";
    default:
      return "Wystąpił nieznany błąd podczas instalacji DirectX!\nZamknij system i uruchom go "
             "ponownie, a następnie\nspróbuj jeszcze raz zainstalować DirectX.";
  }
}

}  // namespace autorun
