#pragma once
// The program's window set.
#include "platform/Application.h"

// Creates the nine windows in their fixed order; the first, the square clock
// window, becomes the main window. The windows are reachable as Form1 to Form9.
void CreateForms(plat::TApplication& application);
