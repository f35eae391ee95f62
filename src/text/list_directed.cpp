#include "text/list_directed.h"
