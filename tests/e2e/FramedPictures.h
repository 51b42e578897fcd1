#pragma once

#include <QProcess>
#include <QString>

class Desktop;

struct Rectangle {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// A window manager (openbox) on a desktop, so that windows carry their title
// bars as the operator sees them, and pictures of windows cut from the screen
// with their frames.
class FramedPictures {
public:
    explicit FramedPictures(const Desktop& desktop);
    ~FramedPictures();
    FramedPictures(const FramedPictures&) = delete;
    FramedPictures& operator=(const FramedPictures&) = delete;

    // The window with its frame.
    void take(const QString& window, const QString& pngPath);
    // Every visible window of a program (main window, opened list, dialog) in one picture.
    void takeAll(const QString& windowClass, const QString& pngPath);

private:
    Rectangle frameOf(const QString& window) const;
    void cut(const Rectangle& area, const QString& pngPath);

    QString display_;
    QProcess manager_;
};
