#pragma once
// The Qt backend of the platform's UI hooks: message boxes as QMessageBox, the quit request as a
// queued exit of the event loop, the display mode of the primary screen, and the folder chooser
// as the Qt folder dialog. Install it once a QApplication exists.
#include <QImage>
#include <QString>

namespace talvek::qt {

void InstallBackend();
void RemoveBackend();

// CP1250 text for Qt and back.
QString FromAnsi(const std::string& text);
std::string ToAnsi(const QString& text);

// A bitmap resource of the program (a Windows bitmap linked in), as an image; null when missing.
QImage BitmapResource(unsigned id);

}  // namespace talvek::qt
