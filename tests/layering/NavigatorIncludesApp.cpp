// Must not build: the program's windows depend on the navigator, not the other way round.
#include "navigator/w_framPresentationView.h"

// What its layer may not see:
#include "app/w_Modules.h"
