#pragma once
// The clock as the user left it, kept from one run to the next: the face in
// use, whether it was hidden, and where each clock window was dragged, with
// the monitors it was on. A small JSON file, clock.json, beside jobs.json in
// the user's state folder; and the rule that turns what was kept into where
// and how the clock starts on the monitors of this run.
#include <QByteArray>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <optional>
#include <vector>

#include "app/Face.h"
#include "platform/services/KeptStore.h"

namespace app {

// Where a clock window was dropped after a drag: its top-left corner, and the
// geometry of every monitor at that moment.
struct KeptPlace {
    QPoint topLeft;
    std::vector<QRect> monitors;

    bool operator==(const KeptPlace&) const = default;
};

struct KeptClock {
    Face face = Face::Square;
    bool hidden = false;
    // Each window's place once it was dragged; none while it never was.
    std::optional<KeptPlace> square;
    std::optional<KeptPlace> round;

    bool operator==(const KeptClock&) const = default;
};

// The file's text for `kept`.
QByteArray ClockToJson(const KeptClock& kept);
// What the file's text keeps; nothing when it is not a whole file of this
// program's (junk, cut short, another program's, a value of the wrong kind).
std::optional<KeptClock> ClockFromJson(const QByteArray& text);

// Where and how the clock starts.
struct StartState {
    Face face = Face::Square;
    bool hidden = false;
    // Each window's top-left corner; none: the lower right of the primary
    // monitor's work area.
    std::optional<QPoint> square;
    std::optional<QPoint> round;

    bool operator==(const StartState&) const = default;
};

// A kept place is used again when the monitors are the same as then (in any
// order) and a window of `size` there lies wholly on one of them.
std::optional<QPoint> RestoredPlace(const std::optional<KeptPlace>& kept, const QSize& size,
                                    const std::vector<QRect>& monitors);
// The start for what was kept, on `monitors`, with windows of the given sizes.
StartState StartFor(const KeptClock& kept, const std::vector<QRect>& monitors, const QSize& squareSize,
                    const QSize& roundSize);

// clock.json in the state folder, which is made when first written to.
class ClockSettings : public plat::KeptStore<KeptClock> {
public:
    explicit ClockSettings(const QString& folder);
};

}  // namespace app
