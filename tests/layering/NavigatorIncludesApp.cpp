// Must not build: the program's windows depend on the navigator, not the other way round.
#include "navigator/w_framPresentationView.h"
#include "app/w_Modules.h"
