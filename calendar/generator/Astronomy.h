#pragma once
// The moments that define the Chinese calendar: true new moons and the
// Sun's arrival at each multiple of 15 degrees of apparent longitude. The
// Sun comes from VSOP87 and the Moon from ELP2000-82B (both through libnova),
// with nutation, aberration and precession to the true equinox of date.
//
// Moments are Julian days. The theories run on Terrestrial Time (TT);
// civil time is Universal Time (UT) = TT - delta T, and the calendar's
// days are those of Beijing time, UT + 8 hours.
namespace calgen {

// TT - UT in seconds for a decimal year, from the polynomials of Espenak and
// Meeus (NASA's Five Millennium Canon of Solar Eclipses), valid 1860-2150.
// Past about 2025 the figure is a forecast: by 2100 its uncertainty reaches
// about a minute.
double DeltaTSeconds(double decimalYear);

// Decimal year of a Julian day (for delta T).
double DecimalYear(double jd);

// Apparent geocentric ecliptic longitude, degrees 0-360, at a TT Julian day.
double SunApparentLongitude(double jdTT);
double MoonApparentLongitude(double jdTT);

// Julian day (UT) of the true new moon nearest to jdUT (within a week).
double NewMoonNear(double jdUT);

// Julian day (UT) when the Sun's apparent longitude reaches `degrees`,
// the first such moment within about 20 days after jdUT - 10.
double SunReachesLongitude(double degrees, double jdUT);

// The Beijing civil day (as a Julian day number, the day beginning at
// midnight) of a UT moment, and the minutes of that moment after Beijing
// midnight.
long BeijingDayNumber(double jdUT);
double MinutesAfterBeijingMidnight(double jdUT);

// Julian day (UT, 0h) of a Gregorian date, and back.
double JulianDay(int year, int month, int day);
void GregorianDate(long dayNumber, int& year, int& month, int& day);

}  // namespace calgen
