#include "graphics/tgraph2.h"
