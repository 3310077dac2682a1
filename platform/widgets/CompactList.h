#pragma once
// An editable drop-down list for short entries such as the hour, minute and
// second of the scheduling dialogs: a slim arrow button and thin margins, so
// that a list 36 pixels wide shows two digits whole in its box, and a
// dropped-down list at least as wide as its longest entry.
#include <QComboBox>

namespace plat {

class CompactList : public QComboBox {
    Q_OBJECT
public:
    explicit CompactList(QWidget* parent);

    // The width of the arrow button at the right end of the box.
    static constexpr int kArrowWidth = 11;

    void showPopup() override;

private:
    // Widens the dropped-down list to its longest entry, beside a scroll bar
    // when not every entry fits in it.
    void FitListToEntries();
};

}  // namespace plat
