#pragma once

// Pictures of the program, compiled into the static library `clock_assets`
// from assets.qrc and reachable under the prefix ":/assets":
//
//   :/assets/titlebar.png   light-blue shaded strip behind the dialog titles
//   :/assets/close.png      close-button glyph, 22 x 23
//   :/assets/warning.png    the reminder window's 32 x 32 warning icon
//   :/assets/clock.png      application icon, 128 x 128
//   :/assets/clock-16.png ... clock-128.png   the same icon drawn per size
//
// Resources compiled into a static library are not registered by linking
// alone: the linker drops their object file unless something refers to it.
// Call InitClockAssets() once at start, before the first ":/assets/..." path
// is used (calling it again does no harm).
//
// The sounds call.wav and wake.wav are not resources: the build copies them
// next to the program and installs them beside it, where it looks for them.

void InitClockAssets();

// The application icon with every drawn size, for the windows and the tray.
class QIcon;
QIcon ClockAppIcon();
