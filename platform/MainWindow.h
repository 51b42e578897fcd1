#pragma once

class QWidget;

// The application's main window. Message dialogs and the error box are modal to
// it and open centred over it, whichever window happens to be active (none is
// right after a dialog has closed). Without one they open unowned.
void SetMainWindow(QWidget* window);
QWidget* MainWindow();
