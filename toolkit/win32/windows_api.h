#pragma once

// The Windows headers, included in one place. The build defines UNICODE,
// NOMINMAX, WIN32_LEAN_AND_MEAN and the target version for every user.
#include <windows.h>

#include <commctrl.h>  // needs windows.h first
