#include "text/record_io.h"
