#pragma once
// The windowed runs of the program: the install wizard and the uninstall dialog.

int RunInstallWizard(int argc, char** argv);
int RunUninstallDialog(int argc, char** argv);
