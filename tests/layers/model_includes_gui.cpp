// The model must not reach up into the windows: this must not compile.
#include "gui/Unit1.h"
