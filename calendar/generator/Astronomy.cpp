#include "calendar/generator/Astronomy.h"

#include <libnova/lunar.h>
#include <libnova/nutation.h>
#include <libnova/solar.h>

#include <cmath>

namespace calgen {
namespace {

constexpr double kJ2000 = 2451545.0;
constexpr double kSynodicMonth = 29.530588861;
constexpr double kSecondsPerDay = 86400.0;
// Light takes about 1.28 s from the Moon; in that time it moves on by about
// 0.7 arc seconds, which its apparent place lags behind the geometric one.
constexpr double kKmPerLightSecond = 299792.458;
constexpr double kMoonMeanDegreesPerDay = 13.176396;

// Angle folded into (-180, 180].
double Wrap180(double degrees)
{
    double a = std::fmod(degrees, 360.0);
    if (a <= -180.0) a += 360.0;
    if (a > 180.0) a -= 360.0;
    return a;
}

double Squared(double x)
{
    return x * x;
}

constexpr double kPi = 3.14159265358979323846;
constexpr double kRadiansPerDegree = kPi / 180.0;
constexpr double kDegreesPerArcsecond = 1.0 / 3600.0;

// Ecliptic longitude and latitude, degrees.
struct Ecliptic {
    double lng;
    double lat;
};

// Precession of ecliptic coordinates from the ecliptic and equinox of J2000
// to those of date (Meeus, Astronomical Algorithms, ch. 21, eq. 21.5 and
// 21.7 with the starting epoch J2000).
Ecliptic PrecessFromJ2000(Ecliptic j2000, double jdTT)
{
    const double t = (jdTT - kJ2000) / 36525.0;
    const double eta = (47.0029 * t - 0.03302 * t * t + 0.000060 * t * t * t) * kDegreesPerArcsecond;
    const double pi = 174.876384 + (-869.8089 * t + 0.03536 * t * t) * kDegreesPerArcsecond;
    const double p = (5029.0966 * t + 1.11113 * t * t - 0.000006 * t * t * t) * kDegreesPerArcsecond;
    const double e = eta * kRadiansPerDegree;
    const double lat = j2000.lat * kRadiansPerDegree;
    const double diff = (pi - j2000.lng) * kRadiansPerDegree;
    const double a = std::cos(e) * std::cos(lat) * std::sin(diff) - std::sin(e) * std::sin(lat);
    const double b = std::cos(lat) * std::cos(diff);
    const double c = std::cos(e) * std::sin(lat) + std::sin(e) * std::cos(lat) * std::sin(diff);
    return {p + pi - std::atan2(a, b) / kRadiansPerDegree, std::asin(c) / kRadiansPerDegree};
}

double Normalized(double degrees)
{
    const double a = std::fmod(degrees, 360.0);
    return a < 0 ? a + 360.0 : a;
}

double TT(double jdUT)
{
    return jdUT + DeltaTSeconds(DecimalYear(jdUT)) / kSecondsPerDay;
}

double UT(double jdTT)
{
    // delta T changes by well under a second a day: one step back is exact
    // to microseconds.
    const double first = jdTT - DeltaTSeconds(DecimalYear(jdTT)) / kSecondsPerDay;
    return jdTT - DeltaTSeconds(DecimalYear(first)) / kSecondsPerDay;
}

}  // namespace

double DeltaTSeconds(double y)
{
    if (y < 1900) {
        const double t = y - 1860;
        return 7.62 + 0.5737 * t - 0.251754 * t * t + 0.01680668 * std::pow(t, 3) - 0.0004473624 * std::pow(t, 4) +
               std::pow(t, 5) / 233174;
    }
    if (y < 1920) {
        const double t = y - 1900;
        return -2.79 + 1.494119 * t - 0.0598939 * t * t + 0.0061966 * std::pow(t, 3) - 0.000197 * std::pow(t, 4);
    }
    if (y < 1941) {
        const double t = y - 1920;
        return 21.20 + 0.84493 * t - 0.076100 * t * t + 0.0020936 * std::pow(t, 3);
    }
    if (y < 1961) {
        const double t = y - 1950;
        return 29.07 + 0.407 * t - t * t / 233 + std::pow(t, 3) / 2547;
    }
    if (y < 1986) {
        const double t = y - 1975;
        return 45.45 + 1.067 * t - t * t / 260 - std::pow(t, 3) / 718;
    }
    if (y < 2005) {
        const double t = y - 2000;
        return 63.86 + 0.3345 * t - 0.060374 * t * t + 0.0017275 * std::pow(t, 3) + 0.000651814 * std::pow(t, 4) +
               0.00002373599 * std::pow(t, 5);
    }
    if (y < 2050) {
        const double t = y - 2000;
        return 62.92 + 0.32217 * t + 0.005589 * t * t;
    }
    return -20 + 32 * Squared((y - 1820) / 100) - 0.5628 * (2150 - y);
}

double DecimalYear(double jd)
{
    // Julian years from J2000.0 are close enough for delta T.
    return 2000.0 + (jd - kJ2000) / 365.25;
}

double SunApparentLongitude(double jdTT)
{
    // libnova's VSOP87 gives the Sun's geometric place in the ecliptic and
    // equinox of J2000. Its own apparent longitude is not used: libnova 0.16
    // divides the aberration by 360 where 3600 is meant.
    ln_helio_posn sun{};
    ln_get_solar_geom_coords(jdTT, &sun);
    const Ecliptic ofDate = PrecessFromJ2000({sun.L, sun.B}, jdTT);
    ln_nutation nutation{};
    ln_get_nutation(jdTT, &nutation);
    const double aberration = 20.4898 * kDegreesPerArcsecond / sun.R;
    return Normalized(ofDate.lng + nutation.longitude - aberration);
}

double MoonApparentLongitude(double jdTT)
{
    // ELP2000-82B, in the ecliptic and equinox of J2000 as well.
    ln_rect_posn moon{};
    ln_get_lunar_geo_posn(jdTT, &moon, 0);
    const Ecliptic j2000{std::atan2(moon.Y, moon.X) / kRadiansPerDegree,
                         std::atan2(moon.Z, std::hypot(moon.X, moon.Y)) / kRadiansPerDegree};
    const Ecliptic ofDate = PrecessFromJ2000(j2000, jdTT);
    ln_nutation nutation{};
    ln_get_nutation(jdTT, &nutation);
    const double distanceKm = std::sqrt(moon.X * moon.X + moon.Y * moon.Y + moon.Z * moon.Z);
    const double lightDays = distanceKm / kKmPerLightSecond / kSecondsPerDay;
    return Normalized(ofDate.lng + nutation.longitude - kMoonMeanDegreesPerDay * lightDays);
}

double NewMoonNear(double jdUT)
{
    // Elongation of the Moon from the Sun, in (-180, 180]; it grows by about
    // 12.2 degrees a day. A first step at that mean rate, then secant steps,
    // which reach a hundredth of a second in three or four more evaluations
    // of the lunar theory (its full series is what costs the time).
    const auto elongation = [](double t) { return Wrap180(MoonApparentLongitude(t) - SunApparentLongitude(t)); };
    double t0 = TT(jdUT);
    double f0 = elongation(t0);
    double t1 = t0 - f0 / (360.0 / kSynodicMonth);
    for (int i = 0; i < 20; ++i) {
        const double f1 = elongation(t1);
        if (f1 == f0) break;
        const double t2 = t1 - f1 * (t1 - t0) / (f1 - f0);
        t0 = t1;
        f0 = f1;
        t1 = t2;
        if (std::fabs(t1 - t0) < 1e-7) break;
    }
    return UT(t1);
}

double SunReachesLongitude(double degrees, double jdUT)
{
    double t = TT(jdUT);
    const double rate = 360.0 / 365.2422;
    for (int i = 0; i < 20; ++i) {
        const double step = -Wrap180(SunApparentLongitude(t) - degrees) / rate;
        t += step;
        if (std::fabs(step) < 1e-8) break;
    }
    return UT(t);
}

long BeijingDayNumber(double jdUT)
{
    return static_cast<long>(std::floor(jdUT + 0.5 + 8.0 / 24.0));
}

double MinutesAfterBeijingMidnight(double jdUT)
{
    const double local = jdUT + 0.5 + 8.0 / 24.0;
    return (local - std::floor(local)) * 1440.0;
}

double JulianDay(int year, int month, int day)
{
    // Meeus, Astronomical Algorithms, ch. 7, for the Gregorian calendar.
    if (month <= 2) {
        year -= 1;
        month += 12;
    }
    const int a = year / 100;
    const int b = 2 - a + a / 4;
    return std::floor(365.25 * (year + 4716)) + std::floor(30.6001 * (month + 1)) + day + b - 1524.5;
}

void GregorianDate(long dayNumber, int& year, int& month, int& day)
{
    // Meeus, ch. 7, from a Julian day number (noon of the date).
    const long z = dayNumber;
    const long alpha = static_cast<long>((z - 1867216.25) / 36524.25);
    const long a = z + 1 + alpha - alpha / 4;
    const long b = a + 1524;
    const long c = static_cast<long>((b - 122.1) / 365.25);
    const long d = static_cast<long>(365.25 * c);
    const long e = static_cast<long>((b - d) / 30.6001);
    day = static_cast<int>(b - d - static_cast<long>(30.6001 * e));
    month = static_cast<int>(e < 14 ? e - 1 : e - 13);
    year = static_cast<int>(month > 2 ? c - 4716 : c - 4715);
}

}  // namespace calgen
