#include "graphics/clip.h"
