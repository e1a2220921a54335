// Must build: what the engine may see, so that the probes beside it fail for their includes alone.
#include "office/server/Application.h"
#include "powerpoint/PowerPoint2003.h"
