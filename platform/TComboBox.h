#pragma once

#include <QComboBox>
#include <functional>

// A list whose OnDropDown runs each time it is about to open, and whose opened
// list can be given a smallest width (what CB_SETDROPPEDWIDTH does). The list
// opens below the box as a plain scrolling list, never as a menu laid over the
// box; it is as wide as the dropped width or as the box, whichever is wider, and
// longer rows are clipped at its edge, neither elided nor widened to. Text typed
// into an editable box never changes the rows.
class TComboBox : public QComboBox {
public:
    explicit TComboBox(QWidget* parent = nullptr);
    std::function<void(QObject* Sender)> OnDropDown;

    void SetDroppedWidth(int width) { droppedWidth_ = width; }
    int DroppedWidth() const { return droppedWidth_; }

    void showPopup() override;

private:
    int droppedWidth_ = 0;
};
