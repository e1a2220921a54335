// Must not build: the engine sees the presentation server's interfaces, never the tool's model.
#include "office/server/Application.h"

// What its layer may not see:
#include "model/w_PowerPointUnit.h"
