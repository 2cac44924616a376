// The windows must not reach up into the application object: this must not compile.
#include "app/Application.h"
