#pragma once

#include "toolkit/qt/toolkit.h"

// The toolkit of the test program; one per process, as Qt allows.
tk::qt::QtToolkit& TestToolkit();
