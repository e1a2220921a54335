// Must not build: the template reader is the tool's logic, which sees no header of the engine,
// not even its XML helpers.
#include "persistence/w_XMLPersistent.h"

// What its layer may not see:
#include "office/xml/Names.h"
