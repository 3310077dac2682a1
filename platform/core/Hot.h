#pragma once
// Marks a function that runs on every second of the clock. GCC places such
// functions side by side, apart from the rest of the program: a tick comes
// after a second of sleep, when little of the program is still in the
// caches, and then touches a few pages of code instead of many.
#define PLAT_EVERY_SECOND [[gnu::hot]]
