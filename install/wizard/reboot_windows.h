#pragma once
// The wizard's restart when shared files wait for one: the box "Trwa zamykanie systemu..."
// (dialog 146) is shown while the waiting file operations are done. The machine itself is never
// restarted.
class QWidget;

constexpr unsigned kRestartDialog = 146;

void RebootWindows(QWidget* owner, unsigned dialogId);
