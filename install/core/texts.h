/*
 * Holds the wizard and uninstaller captions and maps an error type to the error page's message.
 */
#pragma once
// The installer's texts that more than one place shows (UTF-8 here; CP1250 at the engine's
// message box).

inline constexpr char kWizardCaption[] = "Instalacja Storm Reach";
inline constexpr char kUninstallCaption[] = "Odinstalowanie Storm Reach";

// The error page's message for an error type.
inline const char* ErrorMessage(int errorType) {
  // Types 1 to 5 speak, in order, of a damaged or dirty disc, too little disk space, a failed disk
  // write, too little memory and shared files incompatible with the system. Any other value, 0
  // included, gets the unexpected-problem message.
  switch (errorType) {
    case 1:
      return "Płytka z grą może być zniszczona lub brudna. Sprawdź płytkę i spróbuj jeszcze raz";
    case 2:
      return "Na twoim dysku nie ma wystarczająco dużo miejsca aby zainstalować Storm Reach. "
             "Cofnij się 'Back' i wybierz inne miejsce docelowe dla instalacji, albo zwolnij "
             "miejsce na dysku.";
    case 3:
      return "Instalator nie może zapisać danych na dysk. Sprawdź dysk przy pomocyprogramu "
             "SCANDISK. Jeżeli problemy ustąpią spróbuj ponownie zainstalować Storm Reach.";
    case 4:
      return "Zostało zbyt mało pamięci operacyjnej aby pomyślnie zakończyć instalację. Zamknij "
             "wszystkie inne aplikacje i spróbuj zaisntalować Storm Reach ponownie.";
    case 5:
      return "Instalator nie może zainstalować dzielonych plików do foldera systemowego Windows "
             "ponieważ są one niekompatybilne z innymi zbiorami systemu. Upewnij się że "
             "instalujesz odpowiednią wersję Storm Reach.";
    default:
      return "Wystąpił nieoczekiwany problem. Mozliwe że jest to błąd w programie instalującym";
  }
}
