#pragma once

#include <QString>

class Desktop;

struct Rectangle {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// Pictures of windows cut from the screen with the frames their window manager
// draws, so that they carry their title bars as the operator sees them.
class FramedPictures {
public:
    explicit FramedPictures(const Desktop& desktop);

    // The window with its frame.
    void take(const QString& window, const QString& pngPath);
    // Every visible window of a program (main window, opened list, dialog) in one picture.
    void takeAll(const QString& windowClass, const QString& pngPath);

private:
    Rectangle frameOf(const QString& window) const;
    void cut(const Rectangle& area, const QString& pngPath);

    QString display_;
};
