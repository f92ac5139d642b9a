#include "graphics/qt_canvas.h"
