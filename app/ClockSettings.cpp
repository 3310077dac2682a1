#include "app/ClockSettings.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <cmath>
#include <tuple>

namespace app {
namespace {

const QString kFileName = QStringLiteral("clock.json");
// Marks a file as this program's; a file without it is someone else's.
const QString kFormat = QStringLiteral("qingchuan-clock clock");
constexpr int kVersion = 1;
// Far more than any layout of monitors takes; a larger file is not ours.
constexpr qint64 kMaxBytes = 64 * 1024;

QString NameOf(Face face)
{
    return face == Face::Square ? QStringLiteral("square") : QStringLiteral("round");
}

// A JSON number that is a whole number of pixels.
std::optional<int> Pixels(const QJsonValue& v)
{
    if (!v.isDouble()) return std::nullopt;
    const double d = v.toDouble();
    if (d != std::floor(d) || std::abs(d) > 1e6) return std::nullopt;
    return static_cast<int>(d);
}

QJsonObject RectToJson(const QRect& r)
{
    return {{QStringLiteral("x"), r.x()},
            {QStringLiteral("y"), r.y()},
            {QStringLiteral("width"), r.width()},
            {QStringLiteral("height"), r.height()}};
}

std::optional<QRect> RectFromJson(const QJsonValue& value)
{
    const QJsonObject o = value.toObject();
    const auto x = Pixels(o.value(QStringLiteral("x")));
    const auto y = Pixels(o.value(QStringLiteral("y")));
    const auto w = Pixels(o.value(QStringLiteral("width")));
    const auto h = Pixels(o.value(QStringLiteral("height")));
    if (!value.isObject() || !x || !y || !w || !h || *w <= 0 || *h <= 0) return std::nullopt;
    return QRect(*x, *y, *w, *h);
}

QJsonObject PlaceToJson(const KeptPlace& place)
{
    QJsonArray monitors;
    for (const QRect& m : place.monitors) monitors.append(RectToJson(m));
    return {{QStringLiteral("x"), place.topLeft.x()},
            {QStringLiteral("y"), place.topLeft.y()},
            {QStringLiteral("monitors"), monitors}};
}

// False when the value is there but is not a place.
bool PlaceFromJson(const QJsonValue& value, std::optional<KeptPlace>& place)
{
    if (value.isUndefined()) return true;
    const QJsonObject o = value.toObject();
    const auto x = Pixels(o.value(QStringLiteral("x")));
    const auto y = Pixels(o.value(QStringLiteral("y")));
    const QJsonValue monitors = o.value(QStringLiteral("monitors"));
    if (!value.isObject() || !x || !y || !monitors.isArray()) return false;
    KeptPlace kept{{*x, *y}, {}};
    for (const QJsonValue& m : monitors.toArray()) {
        const auto rect = RectFromJson(m);
        if (!rect) return false;
        kept.monitors.push_back(*rect);
    }
    if (kept.monitors.empty()) return false;
    place = std::move(kept);
    return true;
}

bool SameMonitors(std::vector<QRect> a, std::vector<QRect> b)
{
    const auto before = [](const QRect& l, const QRect& r) {
        return std::tuple(l.x(), l.y(), l.width(), l.height()) < std::tuple(r.x(), r.y(), r.width(), r.height());
    };
    std::sort(a.begin(), a.end(), before);
    std::sort(b.begin(), b.end(), before);
    return a == b;
}

}  // namespace

QByteArray ClockToJson(const KeptClock& kept)
{
    QJsonObject root{
        {QStringLiteral("format"), kFormat},
        {QStringLiteral("version"), kVersion},
        {QStringLiteral("face"), NameOf(kept.face)},
        {QStringLiteral("hidden"), kept.hidden},
    };
    QJsonObject places;
    if (kept.square) places.insert(NameOf(Face::Square), PlaceToJson(*kept.square));
    if (kept.round) places.insert(NameOf(Face::Round), PlaceToJson(*kept.round));
    if (!places.isEmpty()) root.insert(QStringLiteral("places"), places);
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

std::optional<KeptClock> ClockFromJson(const QByteArray& text)
{
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject()) return std::nullopt;
    const QJsonObject root = doc.object();
    if (root.value(QStringLiteral("format")).toString() != kFormat ||
        Pixels(root.value(QStringLiteral("version"))) != kVersion)
        return std::nullopt;

    KeptClock kept;
    const QJsonValue face = root.value(QStringLiteral("face"));
    if (face == NameOf(Face::Square))
        kept.face = Face::Square;
    else if (face == NameOf(Face::Round))
        kept.face = Face::Round;
    else
        return std::nullopt;
    const QJsonValue hidden = root.value(QStringLiteral("hidden"));
    if (!hidden.isBool()) return std::nullopt;
    kept.hidden = hidden.toBool();

    const QJsonValue places = root.value(QStringLiteral("places"));
    if (places.isUndefined()) return kept;
    if (!places.isObject()) return std::nullopt;
    const QJsonObject byFace = places.toObject();
    for (auto it = byFace.begin(); it != byFace.end(); ++it)
        if (it.key() != NameOf(Face::Square) && it.key() != NameOf(Face::Round)) return std::nullopt;
    if (!PlaceFromJson(byFace.value(NameOf(Face::Square)), kept.square) ||
        !PlaceFromJson(byFace.value(NameOf(Face::Round)), kept.round))
        return std::nullopt;
    return kept;
}

std::optional<QPoint> RestoredPlace(const std::optional<KeptPlace>& kept, const QSize& size,
                                    const std::vector<QRect>& monitors)
{
    if (!kept || !SameMonitors(kept->monitors, monitors)) return std::nullopt;
    const QRect window(kept->topLeft, size);
    for (const QRect& m : monitors)
        if (m.contains(window)) return kept->topLeft;
    return std::nullopt;
}

StartState StartFor(const KeptClock& kept, const std::vector<QRect>& monitors, const QSize& squareSize,
                    const QSize& roundSize)
{
    return {kept.face, kept.hidden, RestoredPlace(kept.square, squareSize, monitors),
            RestoredPlace(kept.round, roundSize, monitors)};
}

ClockSettings::ClockSettings(const QString& folder)
    : KeptStore(folder + QLatin1Char('/') + kFileName, QStringLiteral("时钟设置"),
                {ClockToJson, [](const QByteArray& text, QStringList*) { return ClockFromJson(text); }}, kMaxBytes)
{
}

}  // namespace app
